/*
 * Checks the sample's front-end windows as their asset bundles hold them: first their wiring, then
 * the layout of the episode list and the restart menu once they run. Each test builds its own
 * Engine, then the CUIManager, then loads the atlas bundle ahead of any window bundle. The wiring
 * test inspects fresh copies without stepping a frame. The other two put the copy under the UI
 * root, fetch it through CWindowManager, open it and step the engine before they read positions,
 * texts or active flags.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIPicture.h"
#include "engine/ui/UIRawImage.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIScrollView.h"
#include "foundation/util/SingletonManager.h"
#include "frontend/EpisodeButton.h"
#include "frontend/EpisodeSelectUI.h"
#include "frontend/MainMenuUI.h"
#include "frontend/MainMenuWindow.h"
#include "frontend/SceneSelectionWindow.h"
#include "frontend/SplashScreenWindow.h"
#include "storydata/EpisodeObject.h"
#include "support/ResetGameStatics.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/ButtonTweener.h"
#include "ui/widgets/BottomRightButtons.h"
#include "ui/widgets/ButtonMenu.h"
#include "ui/windows/CUIEventReceiver.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/CWindowManager.h"
#include "tests/support/SampleUIFixture.h"
#include "support/BuildPaths.h"

using namespace QuorvEngine;

namespace {

// The sample's splash in "splashui" and its title, menu and scene-selection windows in "mainmenuui".
class SampleMenuTemplatesTest : public BrimorTest::SampleUIFixture
{
protected:
    // Returns a new copy of the named entity, made without a parent, or null when the bundle has
    // no such asset. Callers assert on the result before they use it. The bundle itself must not
    // be null.
    Entity* Load(AssetBundle* bundle, std::string_view name)
    {
        const auto* original = bundle->LoadAsset<Entity>(name);
        return original != nullptr ? Instantiate(original) : nullptr;
    }
};

}  // namespace

// Reads only what instantiation leaves in the windows' fields, since no window is opened and no
// frame runs. The counts and references therefore come from the bundles and not from code that
// fills them in later. ASSERT guards pointers that later lines follow, because a failed EXPECT
// would carry on into them.
TEST_F(SampleMenuTemplatesTest, TheSplashTitleMenuAndSceneSelectionWindowsComeWired)
{
    Engine engine;
    CUIManager::Create(false);
    const std::string bundles = std::string(BRIMOR_BINARY_DIR) + "/content/StreamingAssets/Bundles/UI/";
    // The menu's sprites and labels name the atlas and font of the UI atlases bundle, which the hub
    // loads first.
    ASSERT_NE(AssetBundle::LoadFromFile(bundles + "uiatlases.bytes"), nullptr);
    AssetBundle* splashBundle = AssetBundle::LoadFromFile(bundles + "splashui.bytes");
    ASSERT_NE(splashBundle, nullptr);
    Entity* splashNode = Load(splashBundle, "SplashScreenWindow");
    ASSERT_NE(splashNode, nullptr);
    const auto* splash = splashNode->GetComponent<SplashScreenWindow>();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->m_splashObjects.size(), 2u);
    for (const auto& panel : splash->m_splashObjects)
        EXPECT_TRUE(panel);

    AssetBundle* menuBundle = AssetBundle::LoadFromFile(bundles + "mainmenuui.bytes");
    ASSERT_NE(menuBundle, nullptr);
    Entity* menuNode = Load(menuBundle, "MainMenuWindow");
    ASSERT_NE(menuNode, nullptr);
    const auto* menu = menuNode->GetComponent<MainMenuWindow>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->m_title && menu->m_titleImage && menu->m_profileLabel && menu->m_titleContinue && menu->m_mainMenu);
    const MainMenuUI* panel = menu->m_mainMenu.get();
    ASSERT_TRUE(panel->m_buttons && panel->m_options);
    EXPECT_EQ(panel->m_buttons->m_buttons.size(), 5u);
    EXPECT_EQ(panel->m_options->m_buttons.size(), 5u);
    EXPECT_TRUE(panel->m_scrollingLabel && panel->m_scrollingPanel && panel->m_scrollingTween && panel->m_saveSlotLabel &&
                panel->m_versionLabel && panel->m_topRightTable);
    // The null test comes first, so an empty entry in the list fails the check instead of being
    // followed to its callback.
    for (const auto& button : panel->m_buttons->m_buttons)
        EXPECT_TRUE(button && button->m_callback.hasMethod());

    Entity* scenesNode = Load(menuBundle, "SceneSelectionWindow");
    ASSERT_NE(scenesNode, nullptr);
    const auto* scenes = scenesNode->GetComponent<SceneSelectionWindow>();
    ASSERT_NE(scenes, nullptr);
    ASSERT_TRUE(scenes->m_episodeSelect && scenes->m_sceneSelect && scenes->m_keyArtBG && scenes->m_episodeTitle &&
                scenes->m_restartSlots && scenes->m_options);
    EXPECT_EQ(scenes->m_restartSlots->m_buttons.size(), 3u);
    EXPECT_EQ(scenes->m_options->m_buttons.size(), 3u);
    const EpisodeSelectUI* list = scenes->m_episodeSelect.get();
    // The left-to-right order matters: centerOnChild is read through m_scrollView, which has to be
    // tested before it.
    ASSERT_TRUE(list->m_buttonMenu && list->m_episodeButtons && list->m_scrollView && list->m_scrollView->centerOnChild);
    EXPECT_EQ(list->m_buttonMenu->m_buttons.size(), 7u);
    EXPECT_EQ(list->m_episodes.size(), 2u);
    EXPECT_EQ(list->m_episodesCenterOnChild.size(), 3u);
    EXPECT_EQ(list->m_episodeButtons->m_allowedDir, ButtonMenu::eMenuDirection::kHorizontal);
    for (const auto& button : list->m_episodes)
        EXPECT_TRUE(button && button->m_buttonKeyArt && button->m_label);
    // Loading and copying the windows must log nothing. On failure the first entry is printed; the
    // conditional keeps front() from being called on an empty log.
    EXPECT_TRUE(m_log.empty()) << (m_log.empty() ? std::string() : m_log.front());
}

// The sample's episode list with the second episode selected, then the first: the carousel brings the
// selected card to the middle, over the status line and the action buttons, so "finish the previous
// episode first" and the install stand under the card they are about, and the left arrow shows while
// the first card lies to the left.
TEST_F(SampleMenuTemplatesTest, TheEpisodeListsStatusAndActionsFollowTheSelectedCard)
{
    Engine engine;
    CUIManager::Create(false);
    const std::string bundles = std::string(BRIMOR_BINARY_DIR) + "/content/StreamingAssets/Bundles/UI/";
    ASSERT_NE(AssetBundle::LoadFromFile(bundles + "uiatlases.bytes"), nullptr);
    AssetBundle* menuBundle = AssetBundle::LoadFromFile(bundles + "mainmenuui.bytes");
    ASSERT_NE(menuBundle, nullptr);
    const auto* original = menuBundle->LoadAsset<Entity>("SceneSelectionWindow");
    ASSERT_NE(original, nullptr);
    // The copy must exist before GetWindow looks it up by name below.
    Instantiate(original, CUIManager::Instance()->m_root->transform());
    CWindowManager* windows = CWindowManager::Singleton();
    auto* scenes = windows->GetWindow<SceneSelectionWindow>(SceneSelectionWindow::c_windowName);
    ASSERT_NE(scenes, nullptr);
    windows->OpenWindow(SceneSelectionWindow::c_windowName, false);
    engine.Step(1.0f / 30.0f);
    EpisodeSelectUI* list = scenes->m_episodeSelect.get();
    // Exactly two cards are required here because the loop below finds the unselected one by
    // flipping the index between 0 and 1.
    ASSERT_TRUE(list != nullptr && list->m_episodes.size() == 2u && list->m_episodeStatus && list->m_leftArrow);
    // SetEpisode receives the addresses of these objects, so they have to stay in place through
    // the steps that follow.
    BrimorData::EpisodeObject episodes[2];
    episodes[0].nodeName = "E1";
    episodes[1].nodeName = "E2";
    // Places across the list, in the list's own units.
    const Transform* frame = list->transform();
    // Turns a widget's world position into the list's local space, so the distances of 20 and 150
    // below do not depend on how the UI root is scaled.
    auto x = [frame](const Component* widget) { return frame->InverseTransformPoint(widget->transform()->position()).x; };
    for (int selected : {1, 0})
    {
        SCOPED_TRACE("episode " + std::to_string(selected + 1) + " selected");
        list->SetEpisode(&episodes[selected]);
        // Positions are read after this single step, so the carousel has to bring the card into
        // place within one frame.
        engine.Step(1.0f / 30.0f);
        const EpisodeButton* card = list->m_episodes[static_cast<size_t>(selected)].get();
        // With selected at 1 this is card 0, and with selected at 0 it is card 1.
        const EpisodeButton* other = list->m_episodes[static_cast<size_t>(1 - selected)].get();
        const ButtonTweener* install = list->m_buttonMenu->m_buttons[EpisodeSelectUI::kInstall].get();
        // A position alone does not show that the button is on view, so that is settled before its
        // place is measured.
        ASSERT_TRUE(install->entity()->activeInHierarchy());
        EXPECT_NEAR(x(list->m_episodeStatus.get()), x(card), 20.0f) << "the status line stands under the selected card";
        // Together with the check above, this needs the cards more than 130 units apart. With the
        // selected card at 0, the status line at 15 and the other card at 140, the gap is 125 and
        // the check fails.
        EXPECT_GT(std::abs(x(list->m_episodeStatus.get()) - x(other)), 150.0f);
        EXPECT_NEAR(x(install), x(card), 150.0f) << "the install button stands under the selected card";
        EXPECT_EQ(list->m_leftArrow->entity()->activeSelf(), selected == 1) << "the left arrow leads back to the first card";
    }
}

// The restart menu of the sample's scene-selection window, as a finished episode's replay opens it:
// the three slots in a column, each with its text, in the picture of the UI camera.
TEST_F(SampleMenuTemplatesTest, TheRestartMenuShowsItsThreeSlots)
{
    const std::string streaming = Application::streamingAssetsPath();
    Application::SetStreamingAssetsPath(std::string(BRIMOR_BINARY_DIR) + "/content/StreamingAssets");
    {
        // The inner block destroys the engine while the sample's path is still set, ahead of the
        // line after the block that puts the old path back.
        Engine engine;
        CUIManager::Create(false);
        const std::string bundles = std::string(BRIMOR_BINARY_DIR) + "/content/StreamingAssets/Bundles/UI/";
        ASSERT_NE(AssetBundle::LoadFromFile(bundles + "uiatlases.bytes"), nullptr);
        AssetBundle* menuBundle = AssetBundle::LoadFromFile(bundles + "mainmenuui.bytes");
        ASSERT_NE(menuBundle, nullptr);
        const auto* original = menuBundle->LoadAsset<Entity>("SceneSelectionWindow");
        ASSERT_NE(original, nullptr);
        Instantiate(original, CUIManager::Instance()->m_root->transform());
        CWindowManager* windows = CWindowManager::Singleton();
        auto* scenes = windows->GetWindow<SceneSelectionWindow>(SceneSelectionWindow::c_windowName);
        ASSERT_NE(scenes, nullptr);
        windows->OpenWindow(SceneSelectionWindow::c_windowName, false);
        engine.Step(1.0f / 30.0f);
        scenes->OpenRestartMenu();
        engine.Step(1.0f / 30.0f);
        ASSERT_TRUE(scenes->m_restartSlots->entity()->activeInHierarchy());
        // Reads the list's own flag and not its parents', so it shows that opening the restart
        // menu switched the episode list itself off.
        EXPECT_FALSE(scenes->m_episodeSelect->entity()->activeSelf());
        std::vector<std::string> texts;
        // Starts above any real position so the first slot passes. Heights of 100, 0 and -100
        // would then pass in turn, while two slots at the same height fail because the comparison
        // is strict.
        float lastY = 1e9f;
        for (const auto& slot : scenes->m_restartSlots->m_buttons)
        {
            ASSERT_TRUE(slot && slot->m_label);
            texts.push_back(slot->m_label->text());
            const float y = slot->transform()->position().y;
            EXPECT_LT(y, lastY) << "one below the other";
            lastY = y;
        }
        // Comparing the whole list also fixes the number of slots and their order, so a missing,
        // extra or swapped slot fails here.
        EXPECT_EQ(texts, (std::vector<std::string>{"Restart in this slot", "Restart in Slot 2", "Restart in Slot 3"}));
        // For people to look at: in the build folder, not left in the temporary one.
        const std::string path = std::string(BRIMOR_BINARY_DIR) + "/scene-selection-restart.png";
        // The camera is dereferenced on the next line, so a missing one must end the test first.
        // Only the success of the write is checked, not what the picture shows.
        ASSERT_NE(CUIManager::s_uiCamera.get(), nullptr);
        EXPECT_TRUE(UIPicture::Write(*CUIManager::s_uiCamera, path)) << path;
    }
    Application::SetStreamingAssetsPath(streaming);
}
