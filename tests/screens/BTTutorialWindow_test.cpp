// The backtalk tutorial: which step requests are taken, what each step waits for, and what finishing
// a step does to the pause, the points timer, the flags and the next step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "foundation/util/CallRecorder.h"
#include "screens/BTTutorialWindow.h"
#include "screens/BacktalkManager.h"
#include "screens/DialogWindow.h"
#include "screens/SubtitleWindow.h"
#include "story/GameStateManager.h"
#include "story/GameStateModel.h"
#include "story/StoryExport.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/story/GraphFixture.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/ChoiceUI.h"
#include "ui/windows/CWindowManager.h"

using namespace QuorvEngine;
using Step = BrimorData::TimelineEvents::eBTTutorialStep;

namespace {

class BTTutorialWindowTest : public GraphFixture
{
protected:
    void SetUp() override
    {
        GraphFixture::SetUp();
        m_windows = Entity::Create("UI", m_engine->entryScene())->AddComponent<CWindowManager>();
        m_master->m_gameStateManager->BuildFromStoryExport(&m_export);
        m_master->m_gameStateManager->m_initialDataLoaded = true;

        Entity* subRoot = Entity::Create(std::string(SubtitleWindow::c_windowName), m_engine->entryScene());
        subRoot->SetActive(false);
        m_subtitles = subRoot->AddComponent<SubtitleWindow>();
        m_subtitles->m_speech = Child(subRoot, "Speech")->AddComponent<OmbrelUiLabel>();
        subRoot->SetActive(true);

        Entity* dialogRoot = Entity::Create(std::string(DialogWindow::c_windowName), m_engine->entryScene());
        dialogRoot->SetActive(false);
        m_dialog = dialogRoot->AddComponent<DialogWindow>();
        m_dialog->m_btChoiceUI = Child(dialogRoot, "BT")->AddComponent<ChoiceSelectionUI>();
        for (size_t i = 0; i < 4; ++i) {
            auto* choice = Child(dialogRoot, "Choice" + std::to_string(i))->AddComponent<ChoiceUI>();
            choice->m_label = Child(choice->entity(), "Label")->AddComponent<OmbrelUiLabel>();
            m_dialog->m_btChoiceUI->m_choices[i] = Ref<ChoiceUI>(choice);
        }
        dialogRoot->SetActive(true);

        Entity* root = Entity::Create(std::string(BTTutorialWindow::c_windowName), m_engine->entryScene());
        root->SetActive(false);
        m_tutorial = root->AddComponent<BTTutorialWindow>();
        m_tutorial->m_topLabel = Child(root, "Top")->AddComponent<OmbrelUiLabel>();
        m_tutorial->m_bottomLabel = Child(root, "Bottom")->AddComponent<OmbrelUiLabel>();
        m_tutorial->m_subtitle = Child(root, "Subtitle")->AddComponent<OmbrelUiLabel>();
        for (size_t i = 0; i < BTTutorialWindow::c_calloutCount; ++i)
            m_tutorial->m_callouts.emplace_back(Child(root, "Callout" + std::to_string(i))->AddComponent<OmbrelUiLabel>());
        root->SetActive(true);
    }

    void TearDown() override
    {
        m_tutorial->Restart();
        m_master->m_backtalkManager->ResetBacktalk();
        GraphFixture::TearDown();
    }

    Entity* Child(Entity* parent, const std::string& name)
    {
        Entity* entity = Entity::Create(name, m_engine->entryScene());
        entity->transform()->SetParent(parent->transform(), false);
        return entity;
    }

    bool TutorialPaused() const
    {
        return (m_master->pauseCauses() & GameMaster::ePauseCause::kTutorial) != GameMaster::ePauseCause::kNone;
    }

    // One frame of the window; the continue input is not pressed in these tests, the prompt's click is.
    void Frame() { m_tutorial->Update(); }

    void Continue()
    {
        m_tutorial->SetAcceptingInput(true);
        ASSERT_TRUE(m_tutorial->CanTriggerBottomRightLabel());
        m_tutorial->ClickBottomRightLabel();
    }

    StoryExport m_export;
    CWindowManager* m_windows = nullptr;
    SubtitleWindow* m_subtitles = nullptr;
    DialogWindow* m_dialog = nullptr;
    BTTutorialWindow* m_tutorial = nullptr;
};

TEST_F(BTTutorialWindowTest, RequestsNotBeyondTheCurrentStepOrFlaggedAreRefusedAndEndStepsAlwaysClose)
{
    m_tutorial->ShowStep(Step::kNone);
    EXPECT_EQ(m_tutorial->CurrentStep(), Step::kNone);
    EXPECT_FALSE(m_tutorial->InTutorial());

    m_tutorial->ShowStep(Step::kCute);
    EXPECT_EQ(m_tutorial->CurrentStep(), Step::kCute);
    EXPECT_TRUE(m_tutorial->InTutorial());
    EXPECT_EQ(m_tutorial->m_topLabel->text(), "Again, listen to the opponent's words.");
    EXPECT_EQ(m_tutorial->m_bottomLabel->text(), "Continue");
    EXPECT_EQ(m_tutorial->m_bottomLabel->maxWidth(), BTTutorialWindow::c_withIconMax);
    for (Step earlier : {Step::kCute, Step::kBedtime, Step::kStarted}) {
        m_tutorial->ShowStep(earlier);
        EXPECT_EQ(m_tutorial->CurrentStep(), Step::kCute) << QuorvEngine::EnumValueName(earlier);
    }
    m_tutorial->ShowNextStep();
    EXPECT_EQ(m_tutorial->CurrentStep(), Step::kCuteChoices);

    // An end step is taken even below the current one, and the next-step request stops there.
    m_tutorial->ShowStep(Step::kDone);
    EXPECT_EQ(m_tutorial->CurrentStep(), Step::kDone);
    EXPECT_FALSE(m_tutorial->InTutorial());
    m_tutorial->ShowNextStep();
    EXPECT_EQ(m_tutorial->CurrentStep(), Step::kDone);

    m_tutorial->Restart();
    m_master->m_gameStateManager->GetCurrentModel()->SetFlag("BTTUTORIAL_kDescription", true);
    m_tutorial->ShowStep(Step::kDescription);
    EXPECT_EQ(m_tutorial->CurrentStep(), Step::kNone);
}

TEST_F(BTTutorialWindowTest, ReminderWaitsForNoVoiceThenSetsItsFlagOnContinueAndIsNeverShownAgain)
{
    GameStateModel* model = m_master->m_gameStateManager->GetCurrentModel();
    ASSERT_NE(model, nullptr);
    m_tutorial->ShowStep(Step::kE2Reminder);
    EXPECT_TRUE(m_tutorial->m_waitingOnVoice);
    EXPECT_TRUE(m_subtitles->m_keepSubtitleUp);
    m_tutorial->SetAcceptingInput(true);
    EXPECT_FALSE(m_tutorial->CanTriggerBottomRightLabel()); // no continue while a wait is pending

    Frame(); // no token: the wait ends in the first frame, paused for the tutorial
    EXPECT_FALSE(m_tutorial->m_waitingOnVoice);
    EXPECT_TRUE(m_tutorial->m_showingStep);
    EXPECT_TRUE(TutorialPaused());

    Continue();
    EXPECT_TRUE(model->GetFlag("BTTUTORIAL_kE2Reminder"));
    EXPECT_EQ(m_tutorial->CurrentStep(), Step::kE2Done);
    EXPECT_FALSE(TutorialPaused());
    EXPECT_FALSE(m_subtitles->m_keepSubtitleUp);

    m_tutorial->Restart();
    m_tutorial->ShowStep(Step::kE2Reminder);
    EXPECT_EQ(m_tutorial->CurrentStep(), Step::kNone);
}

TEST_F(BTTutorialWindowTest, ContinueInBedtimeShowsTheChoiceStepAtOnceStillPausedAndWaitsForChoiceOne)
{
    m_subtitles->m_speech->SetText("Go on, throw me in the [*]net[/*] then.");
    m_tutorial->ShowStep(Step::kBedtime);
    EXPECT_EQ(m_tutorial->m_callouts[0]->text(), "net");
    EXPECT_EQ(m_tutorial->m_callouts[2]->text(), "net");
    EXPECT_EQ(m_tutorial->m_subtitle->text(), "Go on, throw me in the [*]net[/*] then.");
    Frame();
    ASSERT_TRUE(TutorialPaused());

    Continue();
    EXPECT_EQ(m_tutorial->CurrentStep(), Step::kBedtimeChoices);
    EXPECT_TRUE(m_tutorial->m_waitingOnChoices);
    EXPECT_EQ(m_tutorial->m_topLabel->text(), "Then pick a comeback that reflects their words back at them.");
    EXPECT_EQ(m_tutorial->m_bottomLabel->text(), "Choose now.");
    EXPECT_EQ(m_tutorial->m_bottomLabel->maxWidth(), BTTutorialWindow::c_withoutIconMax);
    EXPECT_TRUE(TutorialPaused()) << "the pause runs on into the choice step";
    EXPECT_EQ(m_tutorial->m_subtitle->text(), "");

    Frame(); // choice [1] has no text yet
    EXPECT_TRUE(m_tutorial->m_waitingOnChoices);
    m_dialog->m_btChoiceUI->m_choices[0]->m_label->SetText("Mend your own [*]net[/*].");
    m_dialog->m_btChoiceUI->m_choices[1]->m_label->SetText("Nets are for fish.");
    m_dialog->m_btChoiceUI->m_choices[3]->m_label->SetText("Your [*]knots[/*] slip.");
    ChoiceUI* one = m_dialog->m_btChoiceUI->m_choices[1].get();
    ASSERT_EQ(m_tutorial->m_choice.get(), one);
    one->entity()->SetActive(false);
    Frame(); // the button has text but is not on screen
    EXPECT_TRUE(m_tutorial->m_waitingOnChoices);
    m_dialog->entity()->SetActive(true); // the dialogue window shows the challenge's buttons
    for (auto& choice : m_dialog->m_btChoiceUI->m_choices)
        choice->entity()->SetActive(true);
    Frame();
    EXPECT_FALSE(m_tutorial->m_waitingOnChoices);
    EXPECT_EQ(m_tutorial->m_callouts[3]->text(), "knots");
    EXPECT_EQ(m_tutorial->m_callouts[5]->text(), "knots");
    EXPECT_EQ(m_tutorial->m_callouts[6]->text(), "net");
    EXPECT_EQ(m_tutorial->m_callouts[8]->text(), "net");

    m_tutorial->SetAcceptingInput(true);
    EXPECT_FALSE(m_tutorial->CanTriggerBottomRightLabel()) << "a choice step ends on a pick, not on continue";
    m_tutorial->EndStep();
    EXPECT_FALSE(TutorialPaused());
    EXPECT_FALSE(m_tutorial->m_showingStep);
    EXPECT_EQ(m_tutorial->m_callouts[3]->text(), "");
}

TEST_F(BTTutorialWindowTest, TheTimerStepsRunTheSlowTimerAndGiveTheDrainRateBack)
{
    BacktalkManager* backtalk = m_master->m_backtalkManager.get();
    for (Step step : {Step::kCuteChoices, Step::kPlayground}) {
        m_tutorial->Restart();
        backtalk->m_pointsTimer.Init(backtalk->DrainRate());
        m_tutorial->ShowStep(step);
        EXPECT_FLOAT_EQ(backtalk->m_pointsTimer.TimeSet(), BTTutorialWindow::c_slowTimerValue) << QuorvEngine::EnumValueName(step);
        EXPECT_FALSE(TutorialPaused());
        m_tutorial->EndStep();
        EXPECT_FLOAT_EQ(backtalk->m_pointsTimer.TimeSet(), backtalk->DrainRate()) << QuorvEngine::EnumValueName(step);
    }
}

TEST_F(BTTutorialWindowTest, RestartWhileAChoiceStepShowsUnpausesAndClears)
{
    m_tutorial->ShowStep(Step::kBedtime);
    Frame();
    Continue();
    ASSERT_EQ(m_tutorial->CurrentStep(), Step::kBedtimeChoices);
    std::vector<std::string> calls;
    CallRecorder::Install(&calls);
    m_tutorial->Restart();
    CallRecorder::Install(nullptr);
    EXPECT_EQ(m_tutorial->CurrentStep(), Step::kNone);
    EXPECT_FALSE(TutorialPaused());
    EXPECT_FALSE(m_tutorial->m_waitingOnChoices);
    EXPECT_EQ(m_tutorial->m_topLabel->text(), "");
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "BTTutorialWindow.Restart");
    EXPECT_EQ(calls[1], "BTTutorialWindow.StepDone kBedtimeChoices resetting");
    EXPECT_EQ(m_graph->NextNode(), nullptr) << "a reset never moves the graph";
}

TEST_F(BTTutorialWindowTest, TheSubtitleSizeSettingReachesTheCopyAndTheSubtitleCallouts)
{
    SubtitleWindow::SetSubtitleSize(2);
    EXPECT_EQ(m_tutorial->m_subtitle->fontSize(), 52);
    EXPECT_FLOAT_EQ(m_tutorial->m_subtitle->floatSpacingX(), -0.25f);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(m_tutorial->m_callouts[i]->fontSize(), 52) << i;
    EXPECT_NE(m_tutorial->m_callouts[3]->fontSize(), 52) << "the choice callouts keep their own size";
    SubtitleWindow::SetSubtitleSize(0);
    EXPECT_EQ(m_tutorial->m_callouts[0]->fontSize(), 35);
}

TEST(BTTutorialMarks, TheMarkedWordIsBetweenTheFirstCloseAndTheLastOpenBracket)
{
    struct Case
    {
        const char* line;
        const char* word;
        const char* plain;
    };
    for (const Case& c : {Case{"in the [*]net[/*] with the crabs", "net", "in the net with the crabs"},
                          Case{"[*]two words[/*]", "two words", "two words"},
                          Case{"no marks at all", "", "no marks at all"},
                          Case{"only ] close", "", "only ] close"},
                          Case{"only [ open", "", "only [ open"},
                          Case{"backwards [ then ]", "", "backwards [ then ]"}}) {
        EXPECT_EQ(BTTutorialWindow::MarkedWord(c.line), c.word) << c.line;
        EXPECT_EQ(BTTutorialWindow::PlainText(c.line), c.plain) << c.line;
    }
    EXPECT_EQ(BTTutorialWindow::FlagName(BrimorData::TimelineEvents::eBTTutorialStep::kE3Reminder), "BTTUTORIAL_kE3Reminder");
}

} // namespace
