// The free-roam controls tutorial: when a lesson's message shows, what a return to free roam does,
// the saved wardrobe progress, the analytics numbering and the window's closing rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/core/Transform.h"
#include "engine/ui/TweenAlpha.h"
#include "game/master/GameModeManager.h"
#include "screens/TelescopePuzzle.h"
#include "screens/TutorialUI.h"
#include "support/AllocationCounter.h"
#include "screens/TutorialWindow.h"
#include "story/GameStateManager.h"
#include "story/StoryExport.h"
#include "tests/story/GraphFixture.h"
#include "ui/text/OmbrelDynamicUILabel.h"
#include "ui/widgets/CTweenResetter.h"
#include "ui/windows/CWindowManager.h"

using namespace QuorvEngine;
using Lesson = TutorialWindow::eCurrentLesson;
using Episode = TutorialWindow::eCurrentEpisode;

namespace {

// Builds the window, its message label and its fade by hand under a real window manager, with the
// game in free roam. The raw pointers are shortcuts to components owned by their entities, and
// m_export stays a member because the state manager is built from its address.
class TutorialWindowTest : public GraphFixture
{
protected:
    void SetUp() override
    {
        GraphFixture::SetUp();
        m_windows = Entity::Create("UI", m_engine->entryScene())->AddComponent<CWindowManager>();
        m_master->m_gameStateManager->BuildFromStoryExport(&m_export);
        m_master->m_gameStateManager->m_initialDataLoaded = true;

        Entity* root = Entity::Create(std::string(TutorialWindow::c_windowName), m_engine->entryScene());
        // The root stays inactive until the references below are filled, so nothing that runs on
        // activation meets an empty one.
        root->SetActive(false);
        m_window = root->AddComponent<TutorialWindow>();
        Entity* message = Child(root, "Message");
        m_ui = message->AddComponent<TutorialUI>();
        Entity* labelNode = Child(message, "Label");
        m_label = labelNode->AddComponent<OmbrelDynamicUILabel>();
        auto* fade = labelNode->AddComponent<TweenAlpha>();
        // The fade runs from opaque to invisible and starts disabled, so a message stays at full
        // alpha until the window starts its fade-out.
        fade->from = 1;
        fade->to = 0;
        fade->SetDuration(0.5f);
        fade->SetEnabled(false);
        m_ui->m_uiButtonLabel = Ref<OmbrelDynamicUILabel>(m_label);
        m_window->m_tutorialUI = Ref<TutorialUI>(m_ui);
        m_window->m_tweenReseter = Ref<CTweenResetter>(labelNode->AddComponent<CTweenResetter>());
        root->SetActive(true);
        // Free roam is set before the first frame because the lesson delays count there; a test
        // that needs another mode switches afterwards.
        Modes()->SetMode(eGameMode::kFreeRoam);
        Frames(1);
    }

    Entity* Child(Entity* parent, const std::string& name)
    {
        Entity* entity = Entity::Create(name, m_engine->entryScene());
        entity->transform()->SetParent(parent->transform(), false);
        return entity;
    }
    GameModeManager* Modes() { return m_master->m_gameModeManager.get(); }
    // Opens the window before setting the lesson, so SetTutorial acts on an open window. Calling
    // it again on a window that is already open starts the lesson afresh, which several tests rely
    // on.
    void Open(Lesson lesson, Episode episode)
    {
        m_windows->OpenWindow(TutorialWindow::c_windowName, true);
        m_window->SetTutorial(lesson, episode);
    }
    bool Open() const { return m_windows->IsWindowOpen(TutorialWindow::c_windowName); }
    // Turns seconds into whole frames at 30 a second. The added half rounds to the nearest frame,
    // as a product just under a whole number would otherwise lose one: 1.8 s gives 54 frames and
    // 0.4 s gives 12.
    void Seconds(float seconds) { Frames(static_cast<int32_t>(seconds * 30.0f + 0.5f)); }

    StoryExport m_export;
    CWindowManager* m_windows = nullptr;
    TutorialWindow* m_window = nullptr;
    TutorialUI* m_ui = nullptr;
    OmbrelDynamicUILabel* m_label = nullptr;
};

// Brackets each delay from both sides. The run message is absent after 54 frames (1.8 s) and
// present after 66 (2.2 s), around its 2 s; the interact message is absent 4.8 s after the trigger
// and present at 5.2 s.
TEST_F(TutorialWindowTest, AMessageShowsOnlyOnceItsDelayHasCountedUnderItsLessonsRule)
{
    Open(Lesson::kRun, Episode::kE2);
    Seconds(1.8f);
    EXPECT_FALSE(m_window->m_messageShowing);
    Seconds(0.4f);
    EXPECT_TRUE(m_window->m_messageShowing) << "the run lesson's 2 s have counted in free roam";
    EXPECT_EQ(m_label->alpha(), 1.0f);

    // Out of free roam the run lesson's time stands still.
    Open(Lesson::kRun, Episode::kE2);
    // The mode changes right after opening, so none of the 3 s that follow count, although they
    // exceed the 2 s delay.
    Modes()->SetMode(eGameMode::kCutscene);
    Seconds(3);
    EXPECT_FALSE(m_window->m_messageShowing);

    // In episode 1 the interact message waits for the trigger volume, however long it takes.
    Modes()->SetMode(eGameMode::kFreeRoam);
    Open(Lesson::kInteract, Episode::kE1);
    Seconds(6);
    EXPECT_FALSE(m_window->m_messageShowing);
    // The 6 s already waited must not count. If they did, the message would show at once instead
    // of about 5 s after this flag is set.
    m_window->m_interactTriggerHit = true;
    Seconds(4.8f);
    EXPECT_FALSE(m_window->m_messageShowing);
    Seconds(0.4f);
    EXPECT_TRUE(m_window->m_messageShowing);
}

TEST_F(TutorialWindowTest, ChangingLessonBeforeTheDelayStopsTheEarlierMessageAndALessonAbove8KeepsTheDelay)
{
    // Episode 2 needs no trigger volume, so the interact delay counts from the start here.
    Open(Lesson::kInteract, Episode::kE2);
    Seconds(4);
    m_window->NextLesson(Lesson::kRun);
    // By now 5.5 s have passed since the interact lesson began, enough for its timer had it kept
    // running, but only 1.5 s of the run lesson's 2 s.
    Seconds(1.5f);
    EXPECT_FALSE(m_window->m_messageShowing) << "the interact timer was stopped with its lesson";
    // The value 9 is cast in to take the path of a lesson that sets no delay of its own.
    m_window->NextLesson(static_cast<Lesson>(9));
    EXPECT_EQ(m_window->m_displayMessageAfter, 2.0f) << "the run lesson's delay is kept";
}

TEST_F(TutorialWindowTest, BackInFreeRoamAfterTheFenceTheChainRunsOnOrEnds)
{
    // look is the second argument of SetInteracting, and runFlag tells whether the player has
    // already used the run input.
    struct Case
    {
        bool look;
        bool runFlag;
        Lesson expected;
        bool pastFence;
    };
    // An interaction that is no look passes the fence and goes on to the run lesson, or straight
    // to the end if running is already known. A look leaves both the lesson and the fence as they
    // were. The last row expects false after two rows that set m_pastFence, so it also shows that
    // opening resets it.
    const Case cases[] = {
        {false, false, Lesson::kRun, true},
        {false, true, Lesson::kCloseWindow, true},
        {true, false, Lesson::kInteract, false},
    };
    for (const Case& c : cases)
    {
        Open(Lesson::kInteract, Episode::kE1);
        // Both flags are set after Open, so that starting the lesson cannot reset them.
        m_window->m_interactTriggerHit = true;
        m_window->m_runInputPressed = c.runFlag;
        Modes()->SetMode(eGameMode::kCutscene);
        // The interaction is recorded while a cutscene runs. The switch back to free roam then
        // decides the next lesson inside SetMode, with no frame in between.
        m_window->SetInteracting(true, c.look);
        Modes()->SetMode(eGameMode::kFreeRoam);
        EXPECT_EQ(m_window->m_currentLesson, c.expected) << c.look << c.runFlag;
        EXPECT_EQ(m_window->m_pastFence, c.pastFence) << c.look << c.runFlag;
    }
}

TEST_F(TutorialWindowTest, NextLessonReportsTheLessonLeftAndCountsOnFromTheSavedStep)
{
    // Saved before the window opens, because the numbering continues from the stored step. Setting
    // the camera lesson leaves kWalk as tutorial 7 and makes the camera 8; leaving the camera
    // stores 9.
    m_master->m_gameStateManager->SetFloatValue(TutorialWindow::c_tutorialStepKey, 7);
    Open(Lesson::kCamera, Episode::kE1);
    EXPECT_EQ(m_window->m_tutorialNumber, 8);
    Seconds(1);
    m_window->NextLesson(Lesson::kCloseWindow);
    EXPECT_EQ(m_master->m_gameStateManager->GetFloatValue(TutorialWindow::c_tutorialStepKey, 0), 9.0f);
    const auto infos = m_output.Infos();
    EXPECT_NE(std::find(infos.begin(), infos.end(), "TutorialWindow: tutorial 7 kWalk done (\"Tap anywhere to move\", 0 ms), next kCamera"), infos.end());
    EXPECT_NE(std::find_if(infos.begin(), infos.end(),
                           [](const std::string& line) {
                               // Thirty frames of a thirtieth of a second can add up to slightly
                               // less than one second, which whole milliseconds show as 999, so
                               // both readings are accepted.
                               return line == "TutorialWindow: tutorial 8 kCamera done (\"Swipe to look around\", 999 ms), next kCloseWindow" ||
                                      line == "TutorialWindow: tutorial 8 kCamera done (\"Swipe to look around\", 1000 ms), next kCloseWindow";
                           }),
              infos.end()) << "a second in the lesson, in whole milliseconds";
    // One second is longer than the 0.5 s fade, so the message has become invisible and the window
    // may close.
    Seconds(1);
    EXPECT_FALSE(Open()) << "the chain's end closes the window once the message is invisible";
}

TEST_F(TutorialWindowTest, SavedWardrobeProgressClosesTheEarlierEpisodesWardrobeLessonsInTheFirstFrame)
{
    // The stored number is the last episode whose wardrobe tutorial is finished: 2 covers episodes
    // 1 and 2 but not 3.
    m_master->m_gameStateManager->SetFloatValue(TutorialWindow::c_CustomizationKey, 2);
    for (Episode episode : {Episode::kE1, Episode::kE2})
    {
        Open(Lesson::kCustomizationCamera, episode);
        Frames(1);
        EXPECT_FALSE(Open()) << EnumValueName(episode);
    }
    Open(Lesson::kCustomizationCamera, Episode::kE3);
    Frames(1);
    EXPECT_TRUE(Open());
    EXPECT_EQ(m_window->m_currentLesson, Lesson::kCustomizationCamera);

    // Trying an outfit on finishes the episode's wardrobe tutorial and saves it.
    m_window->NextLesson(Lesson::kCustomizationInteract);
    // In this lesson an interaction counts as trying an outfit on. The saved progress then rises
    // from 2 to 3, the number of the episode being played.
    m_window->SetInteracting(true, false);
    Frames(1);
    EXPECT_FALSE(Open());
    EXPECT_EQ(m_master->m_gameStateManager->GetFloatValue(TutorialWindow::c_CustomizationKey, 0), 3.0f);
}

TEST_F(TutorialWindowTest, AnInvalidLessonIsReportedAndTheMainMenuAndBackBehaveAsTheyShould)
{
    // The telescope lesson is not valid in episode 1. The next frame reports the error and falls
    // back to kCloseWindow instead of waiting for a puzzle.
    Open(Lesson::kTelescope, Episode::kE1);
    Frames(1);
    EXPECT_EQ(m_window->m_currentLesson, Lesson::kCloseWindow);
    const auto errors = m_output.Errors();
    EXPECT_NE(std::find(errors.begin(), errors.end(), "Invalid tutorial state, closing window"), errors.end());

    Open(Lesson::kWalk, Episode::kE2);
    m_window->Back();
    EXPECT_TRUE(Open()) << "the back key leaves the tutorial open";
    // No frame runs before the check, so the window must close in answer to the mode change
    // itself.
    Modes()->SetMode(eGameMode::kMainMenu);
    EXPECT_FALSE(Open());
}

// The telescope lesson waits in free roam while a puzzle is unsolved, and ends once none is.
TEST_F(TutorialWindowTest, TheTelescopeLessonEndsOnlyOnceNoPuzzleIsActive)
{
    // This flag is static and outlives the test. The test clears it again below, so later tests do
    // not start with an active puzzle.
    TelescopePuzzle::m_puzzelActive = true;
    Open(Lesson::kTelescope, Episode::kE4);
    Frames(3);
    EXPECT_EQ(m_window->m_currentLesson, Lesson::kTelescope);
    TelescopePuzzle::m_puzzelActive = false;
    Frames(1);
    EXPECT_EQ(m_window->m_currentLesson, Lesson::kCloseWindow);
}

// A trigger volume of kind interact marks the window; a run volume does nothing.
TEST_F(TutorialWindowTest, OnlyAnInteractTriggerMarksTheWindow)
{
    Open(Lesson::kWalk, Episode::kE1);
    auto* trigger = Entity::Create("Area", m_engine->entryScene())->AddComponent<TutorialTrigger>();
    // The run kind goes first because the flag stays set once an interact trigger has raised it.
    trigger->m_triggerType = TutorialTrigger::eTriggerType::kRun;
    trigger->OnTriggerEnter(nullptr);
    EXPECT_FALSE(m_window->m_interactTriggerHit);
    trigger->m_triggerType = TutorialTrigger::eTriggerType::kInteract;
    trigger->OnTriggerEnter(nullptr);
    EXPECT_TRUE(m_window->m_interactTriggerHit);
}

// The message is rebuilt only on its notices: a frame that only watches allocates nothing.
TEST_F(TutorialWindowTest, AWatchingFrameAllocatesNothingWhileAMessageShows)
{
    for (Lesson lesson : {Lesson::kObjective, Lesson::kRun, Lesson::kInteract})
    {
        Open(lesson, Episode::kE1);
        m_window->m_interactTriggerHit = true;
        // Six seconds outlast the longest delay used here, so the message is built and shown
        // before counting starts.
        Seconds(6);
        ASSERT_TRUE(m_window->m_messageShowing) << EnumValueName(lesson);
        BrimorTest::AllocationCounter counter;
        // Update is called directly rather than through engine frames, so allocations made
        // elsewhere in a frame do not enter the count.
        for (int32_t i = 0; i < 10; ++i)
            m_window->Update();
        EXPECT_EQ(counter.count(), 0) << EnumValueName(lesson);
    }
}

}  // namespace
