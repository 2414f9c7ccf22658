// The touch HUD: its side bar, the fade in cutscene-like modes, the buttons by episode and area, and
// the objective reminder's button and exit.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UISprite.h"
#include "game/catalogue/GameDataManager.h"
#include "game/master/GameModeManager.h"
#include "screens/MobileHUDWindow.h"
#include "screens/ObjectiveReminder.h"
#include "support/AllocationCounter.h"
#include "storydata/EpisodeObject.h"
#include "story/FreeroamObject.h"
#include "story/GraphManager.h"
#include "tests/story/GraphFixture.h"
#include "ui/widgets/ButtonTweener.h"
#include "ui/widgets/MobileHudUI.h"
#include "ui/windows/CWindowManager.h"

using namespace QuorvEngine;
using Direction = UITweener::Direction;

namespace {

// Builds the HUD by hand under an inactive root: a fade tween, a side bar with its slide tween and
// three buttons, and an exit button. The raw pointers kept here point at components owned by the
// scene's entities, so the fixture never deletes them.
class MobileHUDWindowTest : public GraphFixture
{
protected:
    void SetUp() override
    {
        GraphFixture::SetUp();
        m_windows = Entity::Create("UI", m_engine->entryScene())->AddComponent<CWindowManager>();
        Entity* root = Entity::Create(std::string(MobileHUDWindow::c_windowName), m_engine->entryScene());
        // The root stays inactive until its tweens, row and exit button are all assigned, so the
        // window first becomes active with its references in place. Activating it earlier would
        // let it start with empty ones.
        root->SetActive(false);
        m_hud = root->AddComponent<MobileHUDWindow>();
        m_fade = root->AddComponent<TweenAlpha>();
        m_fade->from = 0;
        m_fade->to = 1;
        m_fade->SetDuration(0.2f);
        m_fade->SetEnabled(false);
        // With from 0 and to 1, a factor of 1 puts the fade at its fully opaque end, and the tween
        // is disabled so that it rests there until the window starts it.
        m_fade->SetTweenFactor(1);
        m_hud->m_TweenVisibility = Ref<UITweener>(m_fade);
        Entity* bar = Child(root, "SideBar");
        m_slide = bar->AddComponent<TweenPosition>();
        // The forward direction is the retract: 780 is the closed position and 623 the open one.
        // Swapping the two ends would turn every direction check in the side bar test round.
        m_slide->from = Vector3(623, 0, 0);
        m_slide->to = Vector3(780, 0, 0);
        m_slide->SetDuration(0.25f);
        m_slide->SetEnabled(false);
        m_hud->m_buttonSlideBarTweens.emplace_back(m_slide);
        m_row = bar->AddComponent<MobileHudUI>();
        m_hud->m_mobileHudUI = Ref<MobileHudUI>(m_row);
        m_row->m_journalSprite = Button(bar, "Journal", m_row->m_journalCollider);
        m_row->m_objectiveReminderSprite = Button(bar, "Objective", m_row->m_objectiveReminderCollider);
        m_row->m_skipSprite = Button(bar, "Skip", m_row->m_skipCollider);
        m_hud->m_exitButton = Ref<ButtonTweener>(Child(root, "Exit")->AddComponent<ButtonTweener>());
        root->SetActive(true);
        m_windows->OpenWindow(MobileHUDWindow::c_windowName, false);
        Frames(1);
    }

    Entity* Child(Entity* parent, const std::string& name)
    {
        Entity* entity = Entity::Create(name, m_engine->entryScene());
        entity->transform()->SetParent(parent->transform(), false);
        return entity;
    }
    // Hands back two things from one node: the sprite as the return value and the collider through
    // the reference parameter, so one call fills both of a button's fields in the row.
    Ref<UISprite> Button(Entity* parent, const std::string& name, Ref<Collider>& collider)
    {
        Entity* node = Child(parent, name);
        collider = Ref<Collider>(node->AddComponent<BoxCollider>());
        return Ref<UISprite>(node->AddComponent<UISprite>());
    }
    GameModeManager* Modes() { return m_master->m_gameModeManager.get(); }
    // Turns seconds into whole frames at 30 a second. The added half rounds to the nearest frame
    // instead of cutting off a product that lands just below a whole number: 4.8 seconds give 144
    // frames and 0.4 seconds give 12.
    void Seconds(float seconds) { Frames(static_cast<int32_t>(seconds * 30.0f + 0.5f)); }

    CWindowManager* m_windows = nullptr;
    MobileHUDWindow* m_hud = nullptr;
    TweenAlpha* m_fade = nullptr;
    TweenPosition* m_slide = nullptr;
    MobileHudUI* m_row = nullptr;
};

TEST_F(MobileHUDWindowTest, TheSideBarStartsRetractedAtItsEndAndToggles)
{
    EXPECT_FALSE(m_hud->SlideBarOpen());
    EXPECT_EQ(m_slide->tweenFactor(), 1.0f) << "reset jumps to the end of the retract";
    m_hud->ToggleButtonSlideBar();
    EXPECT_TRUE(m_hud->SlideBarOpen());
    // Reverse plays from 780 back towards 623, which opens the bar. The flag is already true here
    // although no frame has moved the tween yet.
    EXPECT_EQ(m_slide->direction(), Direction::Reverse);
    m_hud->ToggleButtonSlideBar();
    EXPECT_FALSE(m_hud->SlideBarOpen());
    EXPECT_EQ(m_slide->direction(), Direction::Forward);

    // Without tweens the flag still follows.
    m_hud->m_buttonSlideBarTweens.clear();
    m_hud->ExpandSlideBar();
    EXPECT_TRUE(m_hud->SlideBarOpen());
    m_hud->ResetButtonSlideBar();
    EXPECT_FALSE(m_hud->SlideBarOpen());
}

TEST_F(MobileHUDWindowTest, InACutsceneTheHUDFadesFiveSecondsAfterTheLastTapAndATapBringsItBack)
{
    Modes()->SetMode(eGameMode::kCutscene);
    // The two waits straddle the five second limit: 144 frames end at 4.8 seconds with the HUD
    // still up, and 12 more reach 5.2 seconds, when it must be gone.
    Seconds(4.8f);
    EXPECT_TRUE(m_hud->Visible());
    Seconds(0.4f);
    EXPECT_FALSE(m_hud->Visible());
    m_hud->OnClick();
    Frames(1);
    EXPECT_TRUE(m_hud->Visible());
    // An open side bar keeps it up however long nobody taps.
    m_hud->ExpandSlideBar();
    // Six seconds is longer than the tap limit, so only the open bar can be holding the HUD up at
    // this point.
    Seconds(6);
    EXPECT_TRUE(m_hud->Visible());
    m_hud->RetractSlideBar();
    Modes()->SetMode(eGameMode::kPosterView);
    Frames(1);
    EXPECT_FALSE(m_hud->Visible()) << "poster view always fades it";
    Modes()->SetMode(eGameMode::kFreeRoam);
    Frames(1);
    EXPECT_TRUE(m_hud->Visible());
}

TEST_F(MobileHUDWindowTest, EpisodeFourHidesTheReminderButtonAndAFreeLookAreaDisablesIt)
{
    // The game data manager and the graph manager are given plain pointers to these locals, so
    // each record must outlive its use and be detached before the test body ends.
    BrimorData::EpisodeObject episode;
    episode.nodeName = "E4";
    m_master->m_gameDataManager->currentEpisode = &episode;
    // Called directly, so the row is checked straight after the change of mode without a frame in
    // between.
    m_hud->GameModeChanged(eGameMode::kFreeRoam);
    EXPECT_FALSE(m_row->m_objectiveReminderSprite->entity()->activeSelf());
    EXPECT_EQ(m_row->m_journalSprite->spriteName(), "map");
    EXPECT_FALSE(m_row->m_skipSprite->entity()->activeSelf()) << "skip only in collector mode";

    // A second record is used for E1 instead of renaming the first one, because an episode
    // remembers the number it worked out from its name.
    BrimorData::EpisodeObject first;
    first.nodeName = "E1";
    m_master->m_gameDataManager->currentEpisode = &first;
    PlotloomData::FreeroamObject area;
    area.isFreeLook = true;
    m_graph->SetCurrentMode(&area);
    Modes()->collectableMode = true;
    m_hud->GameModeChanged(eGameMode::kFreeRoam);
    EXPECT_TRUE(m_row->m_objectiveReminderSprite->entity()->activeSelf());
    // Unlike in episode four, the button stays active: it is drawn at a quarter of its opacity,
    // and its collider is switched off so that it takes no taps.
    EXPECT_EQ(m_row->m_objectiveReminderSprite->alpha(), 0.25f);
    EXPECT_FALSE(m_row->m_objectiveReminderCollider->enabled());
    EXPECT_EQ(m_row->m_journalSprite->spriteName(), "icon_mobile_journal");
    EXPECT_TRUE(m_row->m_skipSprite->entity()->activeSelf());
    // The area and both episodes are destroyed when this body returns, which is before TearDown
    // runs, so the pointers to them are cleared here.
    m_graph->SetCurrentMode(nullptr);
    m_master->m_gameDataManager->currentEpisode = nullptr;
}

TEST_F(MobileHUDWindowTest, TheReminderButtonTogglesTheWishAndInFreeRoamSwapsTheStickForTheExitButton)
{
    Modes()->SetMode(eGameMode::kFreeRoam);
    m_hud->ObjectiveReminderButtonClicker();
    // The wish is a static flag that outlives the window. Leaving the reminder further down also
    // puts it back to false for whichever test runs next.
    EXPECT_TRUE(ObjectiveReminder::m_inObjectiveReminder);
    EXPECT_TRUE(m_hud->SlideBarOpen());
    // Update is driven by hand, so the exit button is compared with the wish after exactly one
    // pass of the HUD, with no engine frame in between.
    m_hud->Update();
    EXPECT_TRUE(m_hud->m_exitButton->entity()->activeSelf());
    m_hud->LeaveObjectiveReminder();
    EXPECT_FALSE(ObjectiveReminder::m_inObjectiveReminder);
    EXPECT_FALSE(m_hud->SlideBarOpen());
    m_hud->Update();
    EXPECT_FALSE(m_hud->m_exitButton->entity()->activeSelf());
}

TEST_F(MobileHUDWindowTest, AFreeRoamFrameWithoutTapsAllocatesNothing)
{
    Modes()->SetMode(eGameMode::kFreeRoam);
    // These frames let the change of mode settle and any first-use allocations happen before
    // counting starts.
    Frames(10);
    // Only the ten direct Update calls fall under the counter. Running whole frames instead would
    // also count what the rest of the engine allocates.
    BrimorTest::AllocationCounter counter;
    for (int32_t i = 0; i < 10; ++i)
        m_hud->Update();
    EXPECT_EQ(counter.count(), 0);
}

}  // namespace
