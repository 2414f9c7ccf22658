/*
 * Opens the sample's choices window from its built bundles, feeds it a server reply made by hand
 * and reads the percentages from its rows. The texts and the atlases are loaded before the window
 * is created, and the window is opened before the reply arrives. Steps of the engine in between
 * let the window lay itself out and take in the new rates. At the end the UI camera's view is
 * written out as a picture.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPicture.h"
#include "foundation/text/OmbrelLanguage.h"
#include "frontend/ChoicesWindow.h"
#include "online/client/ResponseContext.h"
#include "tests/support/SampleUIFixture.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/BottomRightButtons.h"
#include "ui/widgets/ChoiceUI.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/CWindowManager.h"
#include "support/BuildPaths.h"

using namespace QuorvEngine;

namespace {

// Adds nothing to the sample fixture; it gives the test its suite name.
class SampleChoicesWindowTest : public BrimorTest::SampleUIFixture
{
};

}  // namespace

// The sample's "ChoicesWindow": one episode-1 major panel with the harbour block, whose two rows take
// the stand-in's rates for episode 1 and show them as whole percentages. The picture of the opened
// window is written to the build folder ("choices.png") for people to look at.
TEST_F(SampleChoicesWindowTest, TheHarbourBlockShowsTheStandInsRates)
{
    Engine engine;
    CUIManager::Create(false);
    // The EN sheet's texts of the window, so that the picture reads as the game shows it.
    OmbrelLanguage::LoadCriticalLocalization();
    // A line such as "CHOICES_X = Text" becomes the key CHOICES_X with the value Text; the 3 skips
    // the separator. The split is at the first separator, so a later one stays in the text. A
    // sheet that cannot be opened yields no lines and adds nothing.
    std::ifstream sheet(std::string(BRIMOR_SOURCE_DIR) + "/content/Localization/EN/global.txt");
    for (std::string line; std::getline(sheet, line);)
        if (line.rfind("CHOICES_", 0) == 0 && line.find(" = ") != std::string::npos)
            OmbrelLanguage::AddEntry("global", line.substr(0, line.find(" = ")), line.substr(line.find(" = ") + 3));
    const std::string folder = std::string(BRIMOR_BINARY_DIR) + "/content/StreamingAssets/Bundles/UI/";
    ASSERT_NE(AssetBundle::LoadFromFile(folder + "uiatlases.bytes"), nullptr);
    AssetBundle* bundle = AssetBundle::LoadFromFile(folder + "otherui.bytes");
    ASSERT_NE(bundle, nullptr);
    const auto* original = bundle->LoadAsset<Entity>("ChoicesWindow");
    ASSERT_NE(original, nullptr);
    // The returned copy is not needed, because the window is fetched by name from the window
    // manager, where it has to be known once it exists.
    Instantiate(original);
    CWindowManager* windows = CWindowManager::Singleton();
    auto* window = windows->GetWindow<ChoicesWindow>(ChoicesWindow::c_windowName);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->m_majorChoices.size(), 1u);
    ASSERT_EQ(window->m_minorChoices.size(), 1u);
    ASSERT_TRUE(window->m_options && window->m_episodeTitle && window->m_scrollingLabel);
    EXPECT_EQ(window->m_options->m_buttons.size(), 6u);

    windows->OpenWindow(ChoicesWindow::c_windowName, false);
    engine.Step(1.0f / 30.0f);
    ASSERT_TRUE(windows->IsWindowOpen(ChoicesWindow::c_windowName));
    EXPECT_EQ(window->m_episodeTitle->text(), "Episode 1") << "no catalogue episode names it";
    ASSERT_TRUE(window->m_majorChoices[0]->entity()->activeSelf());

    // The reply goes straight to the handler, so no request is made and the rates are fixed.
    auto reply = std::make_shared<Kelvane::ResponseContext>();
    reply->StatusCode = 200;
    // One rate is a number and the other a string, and both forms have to be read. The values are
    // halves on purpose of rounding: 37.5 becomes 38 and 62.5 becomes 62, to the even neighbour,
    // so the two rows still add up to 100.
    reply->SetBodyRaw(R"({"d":{"results":[{"s_factID":"E1_HARBOUR_ASKED_PELL","f_rate":0.375},{"s_factID":"E1_HARBOUR_WAVED_BACK","f_rate":"0.625"}]}})");
    window->OnGetWorldChoices(reply);
    engine.Step(1.0f / 30.0f);
    const auto& rows = window->m_majorChoices[0]->m_choices[0]->m_options;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->m_percent->text(), "38%");
    EXPECT_EQ(rows[1]->m_percent->text(), "62%");
    EXPECT_TRUE(rows[0]->m_isChosen) << "without a game state the variable reads 0, the first option";
    EXPECT_EQ(rows[1]->m_tag, "E1_HARBOUR_WAVED_BACK");

    // The manager's camera is preferred, with the current one as a fallback when none is set.
    const UICamera* camera = CUIManager::s_uiCamera ? CUIManager::s_uiCamera.get() : UICamera::current();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(UIPicture::Write(*camera, std::string(BRIMOR_BINARY_DIR) + "/choices.png"));
}
