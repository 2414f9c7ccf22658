/*
 * Checks the scene list inside its window: how an episode's levels become rows, how the row grid
 * scrolls, and what choosing a row does. The fixture builds window, list and one template row by
 * hand, and Scenes fills a test-owned episode that Setup or SetScene then turns into rows.
 * Scrolling shows in two ways: a held arrow moves the grid directly, so GridX is read, while a
 * click or a keyboard highlight starts the position tween, so its target is read. Geometry rests
 * on the 200-unit cells and the 1000-unit key art.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIRawImage.h"
#include "frontend/SceneSelectionUI.h"
#include "frontend/SceneSelectionWindow.h"
#include "frontend/SceneUI.h"
#include "foundation/text/OmbrelLanguage.h"
#include "game/levels/LevelManager.h"
#include "game/master/GameModeManager.h"
#include "storydata/EpisodeObject.h"
#include "storydata/LevelObject.h"
#include "support/AllocationCounter.h"
#include "support/TestPopup.h"
#include "tests/game/master/GameMasterFixture.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/ButtonMenu.h"
#include "ui/widgets/CTweenResetter.h"
#include "ui/windows/CUIEventReceiver.h"
#include "ui/windows/CWindowManager.h"
#include "ui/windows/ModalPopup.h"

using namespace QuorvEngine;

namespace {

// A booted game with the scene-selection window holding the scene list: a template row, a grid of
// 200-unit cells sliding on a position tween, both arrows and the name and description labels.
class SceneSelectionUITest : public GameMasterFixture
{
protected:
    void SetUp() override
    {
        GameMasterFixture::SetUp();
        m_master = Boot();
        ASSERT_NE(m_master, nullptr);
        if (CWindowManager::Singleton() == nullptr)
            Entity::Create("WindowManager", m_engine->entryScene())->AddComponent<CWindowManager>();
        m_popup = BrimorTest::MakePopup(m_engine->entryScene());
        Entity* root = Entity::Create("SceneSelectionWindow", m_engine->entryScene());
        // The window and the scene panel are both inactive while their fields are wired. The
        // window is activated before the panel, so the list wakes inside a window that is already
        // complete.
        root->SetActive(false);
        m_window = root->AddComponent<SceneSelectionWindow>();
        m_window->m_keyArtBG = Child(root, "KeyArt")->AddComponent<UIRawImage>();
        // This width is the visible part of the list in the scroll range: ten rows of 200 in 1000
        // units leave 1000 to scroll, plus a margin of 50.
        m_window->m_keyArtBG->SetDimensions(1000, 500);
        Entity* panel = Child(root, "Scenes");
        panel->SetActive(false);
        m_list = panel->AddComponent<SceneSelectionUI>();
        m_list->m_window = m_window;
        m_list->m_buttonMenu = Child(panel, "Menu")->AddComponent<ButtonMenu>();
        Entity* grid = Child(panel, "Grid");
        m_list->m_sceneGrid = grid->AddComponent<UIGrid>();
        m_list->m_sceneGrid->cellWidth = 200.0f;
        m_tween = grid->AddComponent<TweenPosition>();
        auto* slider = grid->AddComponent<CTweenResetter>();
        slider->m_tween = m_tween;
        m_list->m_sceneSlider = slider;
        m_list->m_leftArrow = Child(panel, "Left")->AddComponent<CUIEventReceiver>();
        m_list->m_rightArrow = Child(panel, "Right")->AddComponent<CUIEventReceiver>();
        m_list->m_sceneTitle = Child(panel, "Title")->AddComponent<OmbrelUiLabel>();
        m_list->m_sceneDescription = Child(panel, "Description")->AddComponent<OmbrelUiLabel>();
        m_list->m_collectableModeDescLabel = Child(panel, "Caption")->AddComponent<OmbrelUiLabel>();
        Entity* row = Child(grid, "Scene");
        auto* scene = row->AddComponent<SceneUI>();
        scene->m_label = Child(row, "Name")->AddComponent<OmbrelUiLabel>();
        scene->m_locationImage = Child(row, "Art")->AddComponent<UIRawImage>();
        scene->m_graffiti = Child(row, "Graffiti");
        scene->m_graffitiProgress = Child(row, "Progress")->AddComponent<OmbrelUiLabel>();
        scene->m_window = m_window;
        m_list->m_scene = scene;
        // Window and list point at each other: the list and its rows reach the window through
        // m_window, and the window passes texture arrivals on to the list through this field.
        m_window->m_sceneSelect = m_list;
        root->SetActive(true);
        panel->SetActive(true);
        m_episode.nodeName = "E1";
        OmbrelLanguage::AddEntry("global", "SCENESELECTION_UI_COLLECTORS_MODE", "Collectors Mode");
        OmbrelLanguage::AddEntry("global", "SCENE_5", "The Ferry Ramp");
    }

    Entity* Child(Entity* parent, const std::string& name)
    {
        Entity* child = Entity::Create(name, m_engine->entryScene());
        child->transform()->SetParent(parent->transform(), false);
        return child;
    }
    // Refills the episode with count bare levels, named E1_S0, E1_S1 and so on, with keys SCENE_0,
    // SCENE_1. The episode holds raw pointers into m_levels, so the old levels die here. Rows from
    // an earlier set-up may still point at them: set the list up again before using its rows.
    void Scenes(int32_t count)
    {
        m_levels.clear();
        m_episode.levels.clear();
        for (int32_t i = 0; i < count; ++i)
        {
            auto level = std::make_unique<BrimorData::LevelObject>();
            level->nodeName = "E1_S" + std::to_string(i);
            level->nameKey = "SCENE_" + std::to_string(i);
            m_episode.levels.push_back(level.get());
            m_levels.push_back(std::move(level));
        }
    }
    bool Shown(const Ref<CUIEventReceiver>& arrow) const { return arrow->entity()->activeSelf(); }

    GameMaster* m_master = nullptr;
    ModalPopup* m_popup = nullptr;
    SceneSelectionWindow* m_window = nullptr;
    SceneSelectionUI* m_list = nullptr;
    TweenPosition* m_tween = nullptr;
    BrimorData::EpisodeObject m_episode;
    std::vector<std::unique_ptr<BrimorData::LevelObject>> m_levels;
};

TEST_F(SceneSelectionUITest, RowsComeFromTheSixteenPooledCopiesNamedInOrder)
{
    Scenes(3);
    m_list->Setup(&m_episode);
    ASSERT_EQ(m_list->m_activeScenes.size(), 3u);
    // Kept as a set because the second set-up has to reuse the same row objects but may hand them
    // out in another order.
    const std::set<SceneUI*> first(m_list->m_activeScenes.begin(), m_list->m_activeScenes.end());
    for (size_t i = 0; i < 3; ++i)
    {
        SceneUI* row = m_list->m_activeScenes[i];
        // The number in the name has two digits, so this prefix fits rows 0 to 9 only; the
        // sixteenth row below is "Scene15".
        EXPECT_EQ(row->entity()->name(), "Scene0" + std::to_string(i));
        EXPECT_EQ(row->CurrentData(), m_levels[i].get());
        EXPECT_FLOAT_EQ(row->transform()->localPosition().x, 200.0f * static_cast<float>(i));
        EXPECT_EQ(row->m_graffitiProgress->text(), "0/0");
        EXPECT_FALSE(row->m_graffiti->activeSelf());
    }
    // Three scenes still leave the full pool under the grid, unused copies included, and setting
    // up again must not add to it.
    EXPECT_EQ(m_list->m_sceneGrid->transform()->childCount(), SceneSelectionUI::c_maxScenes);
    EXPECT_EQ(m_list->m_collectableModeDescLabel->textKey(), "SCENESELECTION_UI_COLLECTORS_MODE");

    // A second set-up takes the same copies again.
    m_list->Setup(&m_episode);
    EXPECT_EQ(std::set<SceneUI*>(m_list->m_activeScenes.begin(), m_list->m_activeScenes.end()), first);
    EXPECT_EQ(m_list->m_sceneGrid->transform()->childCount(), SceneSelectionUI::c_maxScenes);

    // Four more than the pool holds. The list keeps the first sixteen and logs an error naming the
    // episode by its nodeName.
    Scenes(20);
    m_list->Setup(&m_episode);
    EXPECT_EQ(m_list->m_activeScenes.size(), 16u);
    EXPECT_EQ(m_list->m_activeScenes.back()->entity()->name(), "Scene15");
    EXPECT_TRUE(m_output.HasError("SceneSelectionUI: episode E1 has 20 scenes; the list shows the first 16"));

    EXPECT_TRUE(m_list->Back());
    EXPECT_TRUE(m_list->m_activeScenes.empty());
    EXPECT_FALSE(m_list->entity()->activeSelf());
}

// A row whose key art is not in yet draws no card; the art's arrival shows it on the rows of that scene.
TEST_F(SceneSelectionUITest, ARowsKeyArtShowsOnlyOnceItsTextureIsIn)
{
    Scenes(2);
    m_list->Setup(&m_episode);
    ASSERT_EQ(m_list->m_activeScenes.size(), 2u);
    for (const SceneUI* row : m_list->m_activeScenes)
        EXPECT_FALSE(row->m_locationImage->enabled()) << row->entity()->name();
    Texture2D texture;
    // The pointer is set before UpdateTexture, which is told only the level and takes the art from
    // there. Row 0 shows another level, so it stays without a card.
    m_levels[1]->keyArtTexture = &texture;
    m_window->UpdateTexture(m_levels[1].get());
    EXPECT_FALSE(m_list->m_activeScenes[0]->m_locationImage->enabled());
    EXPECT_TRUE(m_list->m_activeScenes[1]->m_locationImage->enabled());
    EXPECT_EQ(m_list->m_activeScenes[1]->m_locationImage->mainTexture(), &texture);
    // Let go with the menus, the art goes and so does the card.
    m_levels[1]->keyArtTexture = nullptr;
    // Setup takes the same pooled row again, so it has to hide the card that the row showed
    // before, not merely leave it alone.
    m_list->Setup(&m_episode);
    EXPECT_FALSE(m_list->m_activeScenes[1]->m_locationImage->enabled());
}

TEST_F(SceneSelectionUITest, ArrowsScrollWithinTheRangeAndAListThatFitsHidesItsRightArrowOnPress)
{
    Scenes(2);
    m_list->Setup(&m_episode);
    // Two rows take 400 of the 1000 units, so there is nothing to scroll, yet the right arrow
    // shows until the first press finds that out.
    EXPECT_TRUE(Shown(m_list->m_rightArrow));
    EXPECT_FALSE(Shown(m_list->m_leftArrow));
    m_list->RightPressed();
    EXPECT_FLOAT_EQ(m_list->GridX(), 0.0f);
    EXPECT_FALSE(Shown(m_list->m_rightArrow));

    Scenes(10);
    m_list->Setup(&m_episode);
    // Ten cells of 200 make 2000; less the 1000 in view and with the margin of 50, the furthest
    // position is -1050. It is negative because the grid moves left.
    EXPECT_FLOAT_EQ(m_list->m_maxOffset, -(2000.0f - 1000.0f + 50.0f));
    m_list->RightPressed();
    EXPECT_FLOAT_EQ(m_list->GridX(), -SceneSelectionUI::c_slideSpeed);
    EXPECT_TRUE(Shown(m_list->m_leftArrow));
    // Far more presses than the range needs, so the grid must stop exactly at the limit and not
    // step past it.
    for (int32_t i = 0; i < 200; ++i)
        m_list->RightPressed();
    EXPECT_FLOAT_EQ(m_list->GridX(), m_list->m_maxOffset);
    // Unlike a held press, a click slides by one whole cell through the tween: from -1050 to -850.
    // The duration grows with the distance, so 200 units take 200 times c_sliderSpeed.
    m_list->LeftClicked();
    EXPECT_TRUE(m_tween->enabled());
    EXPECT_FLOAT_EQ(m_tween->to.x, m_list->m_maxOffset + 200.0f);
    EXPECT_NEAR(m_tween->duration(), 200.0f * SceneSelectionUI::c_sliderSpeed, 1e-5f);
}

TEST_F(SceneSelectionUITest, TheKeyboardSlidesAHiddenRowIntoViewAndTheMouseDoesNot)
{
    Scenes(10);
    m_list->Setup(&m_episode);
    // The view's edges are set by hand, which makes the expected target independent of the screen
    // the test runs on.
    m_list->m_leftOffset = -683.0f;
    m_list->m_rightOffset = 683.0f;
    SceneUI* far = m_list->m_activeScenes[5];  // 900 to 1100 at x 1000
    // Switched off first, so that an enabled tween below can only come from the highlight.
    m_tween->SetEnabled(false);
    m_list->SceneHighlighted(far, true);
    EXPECT_FALSE(m_tween->enabled()) << "the mouse does not slide";
    EXPECT_EQ(m_list->m_sceneTitle->textKey(), "SCENE_5");
    m_list->SceneHighlighted(far, false);
    EXPECT_TRUE(m_tween->enabled());
    // The row's right edge at 1100 is 417 beyond the view's edge at 683; with the margin of 50 the
    // grid slides to -467.
    EXPECT_FLOAT_EQ(m_tween->to.x, (683.0f - 1100.0f) - 50.0f);
    {
        // The counter lives only in this block, so just the three calls are measured. Highlighting
        // and held arrows can repeat often, and they must not allocate.
        BrimorTest::AllocationCounter counter;
        m_list->SceneHighlighted(m_list->m_activeScenes[1], false);
        m_list->LeftPressed();
        m_list->RightPressed();
        EXPECT_EQ(counter.count(), 0);
    }
}

TEST_F(SceneSelectionUITest, AChoiceRightAfterAnUnloadDoesNothingAndAnUnloadableSceneSaysSo)
{
    OmbrelLanguage::s_useLocalization = false;
    Scenes(1);
    m_list->Setup(&m_episode);
    SceneUI* row = m_list->m_activeScenes[0];
    // Three seconds since the exit is still too soon, so the choice is dropped without even a
    // popup. Zero, set below, lets the same row answer.
    m_master->m_levelManager->SecondsFromExitLevel = 3.0f;
    row->Chosen();
    EXPECT_FALSE(m_popup->IsPopupActive());
    m_master->m_levelManager->SecondsFromExitLevel = 0.0f;
    row->Chosen();
    EXPECT_EQ(m_popup->ShownContent().title, "Scene Unavailable");
    EXPECT_EQ(m_popup->ShownContent().message, "This scene is not available yet.");
    m_popup->Button1Clicked();
    // Calls the acceptance directly, without its popup, to show that the handler makes its own
    // check that the scene can load.
    row->CollectorModePopupAccepted();
    EXPECT_FALSE(m_master->m_gameModeManager->collectableMode) << "a scene that cannot load starts nothing";
}

}  // namespace

// Back from a replayed scene the list selects that scene's row, and only it, and shows its name,
// whichever row was selected before.
TEST_F(SceneSelectionUITest, TheReturnFromAReplayedSceneSelectsItsRow)
{
    Scenes(10);
    for (int32_t i = 0; i < 10; ++i)
        OmbrelLanguage::AddEntry("global", "SCENE_" + std::to_string(i), "Scene " + std::to_string(i));
    struct Case
    {
        BrimorData::LevelObject* scene;
        size_t row;
    };
    // Starts in the middle, so a list that merely selects its first row fails at once. The first,
    // the last and another middle row follow, each with a different row selected before it.
    const Case c_cases[] = {{m_levels[5].get(), 5}, {m_levels[0].get(), 0}, {m_levels[9].get(), 9}, {m_levels[3].get(), 3}};
    for (const Case& c : c_cases)
    {
        SCOPED_TRACE(c.scene->nameKey);
        // No Setup comes before this: SetScene has to fill the rows itself before it can select
        // one.
        m_list->SetScene(&m_episode, c.scene);
        ASSERT_EQ(m_list->m_activeScenes.size(), 10u);
        SceneUI* expected = m_list->m_activeScenes[c.row];
        EXPECT_EQ(m_list->m_buttonMenu->SelectedButton(), expected);
        EXPECT_EQ(m_list->m_currentScene, expected);
        EXPECT_EQ(m_list->m_sceneTitle->textKey(), "SCENE_" + std::to_string(c.row));
        EXPECT_TRUE(m_list->m_buttonMenu->m_resetOnEnable) << "a later opening starts on the first row again";
        for (size_t i = 0; i < m_list->m_activeScenes.size(); ++i)
        {
            EXPECT_EQ(m_list->m_activeScenes[i]->Selected(), i == c.row) << i;
        }
    }
}
