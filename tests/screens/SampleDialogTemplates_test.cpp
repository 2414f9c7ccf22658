/*
 * Checks that two windows packed into the sample's content bundles arrive with their widget
 * references intact, and that one of them works when run. The test loads the atlas bundle and then
 * the window bundle, instantiates both window prefabs and finds the copies through the window
 * manager. It inspects the dialogue window once it is open, then steps the engine through a notice
 * from showing to closing. It needs the built content in the binary directory.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteAnimation.h"
#include "foundation/util/SingletonManager.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "screens/DialogWindow.h"
#include "screens/UIJitter.h"
#include "screens/UserInformWindow.h"
#include "support/ResetGameStatics.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/ButtonTweener.h"
#include "ui/widgets/CTweenResetter.h"
#include "ui/widgets/ChoiceUI.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/CWindowManager.h"
#include "tests/support/SampleUIFixture.h"
#include "support/BuildPaths.h"

using namespace QuorvEngine;

namespace {

// The dialogue and notice windows of the sample's "otherui" bundle, as the content tool packs them.
class SampleDialogTemplatesTest : public BrimorTest::SampleUIFixture
{
};

TEST_F(SampleDialogTemplatesTest, TheDialogueWindowAndTheNoticeComeWired)
{
    // Declared first, so the engine outlives the other locals of the test and exists before any
    // bundle or entity is created.
    Engine engine;
    CUIManager::Create(false);
    // The backtalk widgets' sprites name the atlas of the UI atlases bundle, which the hub loads first.
    ASSERT_NE(AssetBundle::LoadFromFile(std::string(BRIMOR_BINARY_DIR) + "/content/StreamingAssets/Bundles/UI/uiatlases.bytes"), nullptr);
    AssetBundle* bundle = AssetBundle::LoadFromFile(std::string(BRIMOR_BINARY_DIR) + "/content/StreamingAssets/Bundles/UI/otherui.bytes");
    ASSERT_NE(bundle, nullptr);
    for (std::string_view name : {"DialogWindow", "UserInformWindow"})
    {
        const auto* original = bundle->LoadAsset<Entity>(name);
        ASSERT_NE(original, nullptr) << name;
        // The bundle keeps the original as an asset; the checks below look at the copy, which
        // GetWindow finds by window name.
        Instantiate(original);
    }
    CWindowManager* windows = CWindowManager::Singleton();
    ASSERT_NE(windows, nullptr);
    auto* dialog = windows->GetWindow<DialogWindow>(DialogWindow::c_windowName);
    ASSERT_NE(dialog, nullptr);
    // Windows wake when first opened.
    dialog->OpenWindow(false);
    ASSERT_TRUE(windows->IsWindowOpen(DialogWindow::c_windowName));
    EXPECT_EQ(dialog->m_btStarter.size(), 8u);
    EXPECT_EQ(dialog->m_choiceTweens.size(), 4u);
    // Version 3's widgets: hourglass, faces, four pips a side and their tween groups.
    EXPECT_EQ(dialog->m_btVersion, 3);
    EXPECT_TRUE(dialog->m_btParent && dialog->m_backtalkBar && dialog->m_btTimer && dialog->m_btTimerSprite && dialog->m_btTimerSprite2 &&
                dialog->m_btTimerBG && dialog->m_btTimerTween && dialog->m_btGreenTable && dialog->m_btRedTable);
    EXPECT_EQ(dialog->m_btGreenPoints.size(), 4u);
    EXPECT_EQ(dialog->m_btRedTweens.size(), 4u);
    EXPECT_EQ(dialog->m_btTimerSprite->spriteName(), "hourglass_splotch");
    // A sprite can carry the right name while its atlas is absent, so the name check above isn't
    // enough; this one resolves the name to an actual atlas entry.
    ASSERT_NE(dialog->m_btTimerSprite->GetAtlasSprite(), nullptr) << "the hourglass face is in the backtalk atlas";
    // The ordinary choices and the backtalk choices are separate sets of the same shape, four
    // buttons each, and pass through the same checks.
    for (const Ref<ChoiceSelectionUI>& selection : {dialog->m_choiceUI, dialog->m_btChoiceUI})
    {
        ASSERT_TRUE(selection);
        for (int32_t slot = 0; slot < 4; ++slot)
        {
            const ChoiceUI* button = selection->Button(slot);
            ASSERT_NE(button, nullptr) << slot;
            // The controller button's enum value has to equal the slot number, 0 to 3.
            EXPECT_EQ(static_cast<int32_t>(button->m_joyButton), slot);
            EXPECT_TRUE(button->m_label && button->m_controllerBtn && button->m_controllerBtnAnim && button->m_jitter && button->m_underline) << slot;
            EXPECT_TRUE(button->m_chosenTween && button->m_fadeOutTween) << slot;
            EXPECT_FLOAT_EQ(button->m_tweenDuration, 0.4f) << "the chosen tween's length, taken when created";
        }
    }
    auto* notice = windows->GetWindow<UserInformWindow>(UserInformWindow::c_windowName);
    ASSERT_NE(notice, nullptr);
    // These are asserted, not merely expected, because the label is dereferenced further down.
    ASSERT_TRUE(notice->m_displayButton && notice->m_displayButton->m_label && notice->m_tweenResetter);

    // The notice fades in, shows its text and fades out and closes on its time-out.
    UserInformWindow::ShowInformMessage("[SPACE] Leave", 0.5f, nullptr, eGameInput::kZenMomentBack, nullptr);
    // One step is enough for the window to open and take its text; the fade is still running at
    // this point.
    engine.Step(1.0f / 30.0f);
    EXPECT_TRUE(windows->IsWindowOpen(UserInformWindow::c_windowName));
    EXPECT_EQ(notice->m_displayButton->m_label->text(), "[SPACE] Leave");
    // Forty steps of 1/30 s make about 1.33 s, which leaves room for the 0.5 s time-out and the
    // fades. A notice that stays open ends the loop at the limit and fails the next check.
    for (int32_t i = 0; i < 40 && windows->IsWindowOpen(UserInformWindow::c_windowName); ++i)
        engine.Step(1.0f / 30.0f);
    EXPECT_FALSE(windows->IsWindowOpen(UserInformWindow::c_windowName));
    // Comes last so that anything gathered in m_log while loading, opening or closing fails the
    // test, with the first entry printed.
    EXPECT_TRUE(m_log.empty()) << (m_log.empty() ? std::string() : m_log.front());
}

}  // namespace
