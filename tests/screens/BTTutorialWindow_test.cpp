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
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIWidget.h"
#include "tests/ui/text/TextTestFont.h"
#include "ui/widgets/CTweenResetter.h"

using namespace QuorvEngine;
using Step = BrimorData::TimelineEvents::eBTTutorialStep;

namespace {

// Wires the three windows that take part in a step by hand: the tutorial reads the spoken line
// from the subtitle window and the answers from the dialogue window's backtalk buttons. Tests call
// the tutorial's Update themselves, so a wait ends in a frame the test chooses.
class BTTutorialWindowTest : public GraphFixture
{
protected:
    // The base comes first because it provides the engine and the game master used below. Each
    // window's root is off while its component is added and its labels are assigned, and goes on
    // only afterwards, so anything the component does on activation finds its fields filled.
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
        // Four buttons, of which the tests use three: the tutorial waits for [1] to appear, and
        // takes the marked words of [3] and [0] for its callouts.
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
        // The order matters, as callouts work in groups of three: 0 to 2 belong to the word in the
        // subtitle, 3 to 5 to the word in choice [3], and 6 to 8 to the word in choice [0].
        for (size_t i = 0; i < BTTutorialWindow::c_calloutCount; ++i)
            m_tutorial->m_callouts.emplace_back(Child(root, "Callout" + std::to_string(i))->AddComponent<OmbrelUiLabel>());
        root->SetActive(true);
    }

    // Restart lifts a pause that an unfinished step still holds on the game master, so it has to
    // run while the master and the windows exist. The base, which provides them, goes last.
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

    // Tests the tutorial's own bit among the pause causes, so a pause held for another reason does
    // not count.
    bool TutorialPaused() const
    {
        return (m_master->pauseCauses() & GameMaster::ePauseCause::kTutorial) != GameMaster::ePauseCause::kNone;
    }

    // One frame of the window; the continue input is not pressed in these tests, the prompt's click is.
    void Frame() { m_tutorial->Update(); }

    // Clicks the prompt as a player would. A step that waits for the voice needs a Frame before
    // this, since the prompt is refused while a wait is pending. The ASSERT leaves only this
    // helper, so after a failure the calling test goes on without the click.
    void Continue()
    {
        m_tutorial->SetAcceptingInput(true);
        ASSERT_TRUE(m_tutorial->CanTriggerBottomRightLabel());
        m_tutorial->ClickBottomRightLabel();
    }

    // Handed to the state manager by address, so it is a member and lasts for the whole test
    // instead of ending with SetUp.
    StoryExport m_export;
    CWindowManager* m_windows = nullptr;
    SubtitleWindow* m_subtitles = nullptr;
    DialogWindow* m_dialog = nullptr;
    BTTutorialWindow* m_tutorial = nullptr;
};

// The names over the challenge show while the dialogue window's backtalk widgets do, and fade with
// its fading widget.
TEST_F(BTTutorialWindowTest, TheNameGroupShowsWithTheBacktalkWidgetsAndTakesTheFadingWidgetsAlpha)
{
    Entity* backtalk = Child(m_dialog->entity(), "Backtalk");
    m_dialog->m_btParent = Ref<Entity>(backtalk);
    m_dialog->m_fadingWidget = Ref<QuorvEngine::UIWidget>(backtalk->AddComponent<QuorvEngine::UIWidget>());
    auto* names = Child(m_tutorial->entity(), "Names")->AddComponent<QuorvEngine::UIWidget>();
    m_tutorial->m_nameAlphaWidget = Ref<QuorvEngine::UIWidget>(names);
    // Both windows show during the challenge.
    m_dialog->entity()->SetActive(true);
    m_tutorial->entity()->SetActive(true);
    // Two different values show that the alpha is copied again in each frame and not just once
    // when the names appear.
    for (const float alpha : {0.25f, 0.75f})
    {
        m_dialog->m_fadingWidget->SetAlpha(alpha);
        Frame();
        EXPECT_TRUE(names->entity()->activeSelf());
        EXPECT_FLOAT_EQ(names->alpha(), alpha);
    }
    // Only the parent entity is switched off. The fading widget's alpha is still 0.75, so the
    // names must hide because of the entity's state, not because of the alpha.
    backtalk->SetActive(false);
    Frame();
    EXPECT_FALSE(names->entity()->activeSelf());
}

// A request is taken when its step comes after the current one and its flag is not set; from
// kCute, asking for kCute, kBedtime or kStarted changes nothing. End steps skip the order check.
// InTutorial is false both before the first step and on an end step, so it can't tell these two
// apart.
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
    // The prompt's width limit depends on the kind of step: "Continue" uses the limit that leaves
    // room for the icon, while "Choose now." in a choice step uses the one without it.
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

    // Puts the current step back to kNone, so that order can't be what refuses the next request
    // and only the flag is left to do it.
    m_tutorial->Restart();
    m_master->m_gameStateManager->GetCurrentModel()->SetFlag("BTTUTORIAL_kDescription", true);
    m_tutorial->ShowStep(Step::kDescription);
    EXPECT_EQ(m_tutorial->CurrentStep(), Step::kNone);
}

// Follows one reminder through its life. Showing it keeps the subtitle up and starts the wait for
// the voice; the first frame without a voice ends the wait and pauses the game; continue sets the
// flag, moves to kE2Done, lifts the pause and lets the subtitle go.
TEST_F(BTTutorialWindowTest, ReminderWaitsForNoVoiceThenSetsItsFlagOnContinueAndIsNeverShownAgain)
{
    GameStateModel* model = m_master->m_gameStateManager->GetCurrentModel();
    ASSERT_NE(model, nullptr);
    m_tutorial->ShowStep(Step::kE2Reminder);
    EXPECT_TRUE(m_tutorial->m_waitingOnVoice);
    EXPECT_TRUE(m_subtitles->m_keepSubtitleUp);
    // With input accepted, the pending wait is the one thing left that can refuse the prompt.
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

    // Restart resets the step but leaves the flag in the game state, so the second request is
    // refused and the step stays kNone.
    m_tutorial->Restart();
    m_tutorial->ShowStep(Step::kE2Reminder);
    EXPECT_EQ(m_tutorial->CurrentStep(), Step::kNone);
}

// Walks from a step that ends on continue into one that ends on a pick. The pause is taken once,
// in the first step, and has to hold across the change until the choice step ends, or the game
// would run on while the player is still choosing.
TEST_F(BTTutorialWindowTest, ContinueInBedtimeShowsTheChoiceStepAtOnceStillPausedAndWaitsForChoiceOne)
{
    // The line must be set before the step is shown: ShowStep itself reads it, and the callouts
    // are checked below without a frame in between. The tutorial's subtitle copies the whole line
    // with its marks, while the callouts take just the marked word.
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
    // Choice [1] carries no marks because it serves only to end the wait. The marked words in [3]
    // and [0] become the texts of callouts 3 to 5 and 6 to 8.
    m_dialog->m_btChoiceUI->m_choices[0]->m_label->SetText("Mend your own [*]net[/*].");
    m_dialog->m_btChoiceUI->m_choices[1]->m_label->SetText("Nets are for fish.");
    m_dialog->m_btChoiceUI->m_choices[3]->m_label->SetText("Your [*]knots[/*] slip.");
    ChoiceUI* one = m_dialog->m_btChoiceUI->m_choices[1].get();
    ASSERT_EQ(m_tutorial->m_choice.get(), one);
    // Text alone does not end the wait; the button must also be active. The wait would otherwise
    // end, and the callouts be placed, over buttons the player can't see yet.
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

    // A language change re-places the choice callouts on the new texts in the next frame.
    m_dialog->m_btChoiceUI->m_choices[3]->m_label->SetText("Deine [*]Knoten[/*] rutschen.");
    m_dialog->m_btChoiceUI->m_choices[0]->m_label->SetText("Flick dein eigenes [*]Netz[/*].");
    // Only raises a flag. The callouts are read again in the following Frame, which also clears
    // the flag, so the buttons' new texts have to be in place by then.
    m_tutorial->LanguageChanged();
    Frame();
    EXPECT_FALSE(m_tutorial->m_languageChanged);
    EXPECT_EQ(m_tutorial->m_callouts[4]->text(), "Knoten");
    EXPECT_EQ(m_tutorial->m_callouts[7]->text(), "Netz");

    m_tutorial->SetAcceptingInput(true);
    EXPECT_FALSE(m_tutorial->CanTriggerBottomRightLabel()) << "a choice step ends on a pick, not on continue";
    // Stands in for the player's pick. Ending the step drops the pause carried over from kBedtime
    // and empties the choice callouts.
    m_tutorial->EndStep();
    EXPECT_FALSE(TutorialPaused());
    EXPECT_FALSE(m_tutorial->m_showingStep);
    EXPECT_EQ(m_tutorial->m_callouts[3]->text(), "");
}

// These steps leave the game running and slow the points timer instead of pausing. Ending one must
// put the backtalk manager's own drain rate back, or the rest of the challenge would run on the
// tutorial's slow value.
TEST_F(BTTutorialWindowTest, TheTimerStepsRunTheSlowTimerAndGiveTheDrainRateBack)
{
    BacktalkManager* backtalk = m_master->m_backtalkManager.get();
    for (Step step : {Step::kCuteChoices, Step::kPlayground}) {
        // Each round starts from no step, so the order check can't refuse the second one because
        // of what the first left behind.
        m_tutorial->Restart();
        // Gives the timer the rate expected back at the end, so the round begins and ends on the
        // same value with the slow one in between.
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
    // Recording covers the Restart call alone, so its entries start at index 0. The recorder is
    // given this vector's address and must be uninstalled before the vector goes out of scope.
    std::vector<std::string> calls;
    CallRecorder::Install(&calls);
    m_tutorial->Restart();
    CallRecorder::Install(nullptr);
    EXPECT_EQ(m_tutorial->CurrentStep(), Step::kNone);
    EXPECT_FALSE(TutorialPaused());
    EXPECT_FALSE(m_tutorial->m_waitingOnChoices);
    EXPECT_EQ(m_tutorial->m_topLabel->text(), "");
    // Guards the two indexed reads below; more calls may follow them without failing the test.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "BTTutorialWindow.Restart");
    EXPECT_EQ(calls[1], "BTTutorialWindow.StepDone kBedtimeChoices resetting");
    EXPECT_EQ(m_graph->NextNode(), nullptr) << "a reset never moves the graph";
}

// The size is set through the subtitle window, yet it must reach the tutorial's labels within the
// same call, as no Frame runs before the checks. Callouts 0 to 2 sit on the subtitle and follow
// it: setting 2 gives font size 52 and setting 0 gives 35. Callouts on the buttons do not follow.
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

// The opening choice is picked and its animation still runs when the first step appears. The step
// takes over the animation's finish so the story can't move on behind the tutorial, and continue
// then delivers the pick that was held.
TEST_F(BTTutorialWindowTest, TheFirstStepHoldsTheOpeningPickUntilContinueThenCarriesItOnOnce)
{
    Entity* dialogRoot = m_dialog->entity();
    // Off again while the ordinary choice list and its button are added, as in SetUp, and back on
    // once the tween and its group are linked.
    dialogRoot->SetActive(false);
    m_dialog->m_choiceUI = Child(dialogRoot, "Ordinary")->AddComponent<ChoiceSelectionUI>();
    auto* first = Child(dialogRoot, "Opening")->AddComponent<ChoiceUI>();
    Entity* tweenEntity = Child(first->entity(), "Chosen");
    auto* scale = tweenEntity->AddComponent<TweenScale>();
    auto* group = tweenEntity->AddComponent<CTweensResetter>();
    group->m_tweens = {Ref<UITweener>(scale)};
    first->m_chosenTween = Ref<CTweensResetter>(group);
    m_dialog->m_choiceUI->m_choices[0] = Ref<ChoiceUI>(first);
    dialogRoot->SetActive(true);
    int carried = 0;
    first->m_tweenFinished = [&](eInteractMenu) { ++carried; };
    first->m_waitingForTween = true; // picked, its chosen animation playing

    m_tutorial->ShowStep(Step::kStarted);
    EXPECT_TRUE(TutorialPaused());
    EXPECT_TRUE(first->ChosenTweenHeld());
    EventDelegate::Execute(scale->onFinished); // the animation ends while the step shows
    EXPECT_EQ(carried, 0) << "the pick waits for the player to read the step";

    Continue();
    EXPECT_FALSE(TutorialPaused());
    EXPECT_FALSE(first->ChosenTweenHeld());
    EXPECT_EQ(carried, 1);
    ASSERT_EQ(scale->onFinished.size(), 1u) << "the finish callback is back, once";
    // A second run of the animation shows that the callback works again after the hold. The count
    // goes from 1 to 2, so the held finish was delivered once and the new one once.
    first->m_waitingForTween = true;
    EventDelegate::Execute(scale->onFinished);
    EXPECT_EQ(carried, 2);
}

// The expected position is built from the label's own measurements, so it does not depend on exact
// glyph sizes. The three subtitle callouts share one position, and each tween must start there,
// because a tween with its old start would pull the callout away from the word when it plays.
TEST_F(BTTutorialWindowTest, ACalloutSitsOnItsWordsWrappedLineAboveTheBaseAndItsTweensTravelFromThere)
{
    BrimorTest::TextTestFont font;
    OmbrelUiLabel* speech = m_subtitles->m_speech.get();
    Entity* holder = Child(m_subtitles->entity(), "Holder");
    // Offsets add up from the label through its parents and stop below the window: x = 10 + 5 = 15
    // and y = 20 + 5 = 25. The window's own 500 is large enough to show at once if it were
    // counted.
    holder->transform()->SetLocalPosition(Vector3(10.0f, 20.0f, 0.0f));
    m_subtitles->entity()->transform()->SetLocalPosition(Vector3(500.0f, 500.0f, 0.0f)); // the window itself is not counted
    speech->transform()->SetParent(holder->transform(), false);
    speech->SetPivot(UIWidget::Pivot::BottomLeft);
    speech->transform()->SetLocalPosition(Vector3(5.0f, 5.0f, 0.0f));
    speech->SetBitmapFont(const_cast<UIFont*>(font.font()));
    speech->SetFontSize(10);
    speech->SetOverflowMethod(OmbrelUiLabel::Overflow::ResizeHeight);
    speech->SetWidth(35);
    speech->SetText("aaa [*]net[/*] ccc"); // wraps to three lines, the word on the second

    std::vector<TweenPosition*> moves;
    for (size_t i = 0; i < 3; ++i) {
        Entity* callout = m_tutorial->m_callouts[i]->entity();
        auto* move = callout->AddComponent<TweenPosition>();
        auto* group = callout->AddComponent<CTweensResetter>();
        group->m_tweens = {Ref<UITweener>(move)};
        // Has an effect in the first round only; later rounds ask for the size it already has, so
        // the groups stored before stay in place. It must come before the indexed write below.
        m_tutorial->m_calloutTweens.resize(BTTutorialWindow::c_calloutCount);
        m_tutorial->m_calloutTweens[i] = Ref<CTweensResetter>(group);
        moves.push_back(move);
    }
    m_tutorial->ShowStep(Step::kBedtime);

    // Measured on the line without its marks, because those are not printed and would change the
    // size.
    const float height = speech->CalculatePrintedSize("aaa net ccc").y;
    const float word = speech->CalculatePrintedSize("net").x;
    ASSERT_GT(height, 0.0f);
    // Bottom-left pivot: the line is the word alone (nothing after it), so x = W / 2; line 2 of 3 sits
    // H / 3 above the base.
    const Vector3 expected(15.0f + word * 0.5f, 25.0f + height / 3.0f, 1.0f);
    for (size_t i = 0; i < 3; ++i) {
        const Vector3 at = m_tutorial->m_callouts[i]->transform()->localPosition();
        EXPECT_FLOAT_EQ(at.x, expected.x) << i;
        EXPECT_FLOAT_EQ(at.y, expected.y) << i;
        EXPECT_FLOAT_EQ(moves[i]->from.y, expected.y) << i;
        // The tween rises 48 units from the callout's place and keeps its x, so the movement is
        // purely vertical.
        EXPECT_FLOAT_EQ(moves[i]->to.y, expected.y + 48.0f) << i;
        EXPECT_FLOAT_EQ(moves[i]->to.x, expected.x) << i;
    }
}

// The word's middle, measured from the line's left end, is 100 - 30 - 20 / 2 = 60. A left pivot
// uses this as it is, a centred one takes off half the line (60 - 50 = 10) and a right one the
// whole line (60 - 100 = -40). For a bottom pivot the height is 60 * 1 / 3 = 20.
TEST(BTTutorialCallout, TheWordsOffsetFollowsTheLabelsPivot)
{
    using Pivot = UIWidget::Pivot;
    struct Case
    {
        Pivot pivot;
        float x;
        float y;
    };
    // A line 100 wide, 30 after a word 20 wide, a text 60 high on line k = 1 of n = 3.
    for (const Case& c : {Case{Pivot::TopLeft, 60.0f, -60.0f}, Case{Pivot::Left, 60.0f, -30.0f}, Case{Pivot::BottomLeft, 60.0f, 20.0f},
                          Case{Pivot::Top, 10.0f, -60.0f}, Case{Pivot::Center, 10.0f, -30.0f}, Case{Pivot::Bottom, 10.0f, 20.0f},
                          Case{Pivot::TopRight, -40.0f, -60.0f}, Case{Pivot::Right, -40.0f, -30.0f}, Case{Pivot::BottomRight, -40.0f, 20.0f}}) {
        const Vector3 offset = BTTutorialWindow::CalloutOffset(c.pivot, 100.0f, 30.0f, 20.0f, 60.0f, 3, 1);
        EXPECT_FLOAT_EQ(offset.x, c.x) << static_cast<int>(c.pivot);
        EXPECT_FLOAT_EQ(offset.y, c.y) << static_cast<int>(c.pivot);
        EXPECT_FLOAT_EQ(offset.z, 1.0f);
    }
    // A value outside the enum must still give a defined result. Only the sum of the three parts
    // is checked, so this does not pin down each of them.
    const Vector3 unknown = BTTutorialWindow::CalloutOffset(static_cast<Pivot>(42), 100.0f, 30.0f, 20.0f, 60.0f, 3, 1);
    EXPECT_FLOAT_EQ(unknown.x + unknown.y + unknown.z, 3.0f);
    // A bottom pivot on a text of no lines never divides by zero.
    EXPECT_FLOAT_EQ(BTTutorialWindow::CalloutOffset(Pivot::Bottom, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0).y, 0.0f);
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
    // The flag is the prefix followed by the step's enum name, so renaming a step also changes the
    // flag under which its completion is stored.
    EXPECT_EQ(BTTutorialWindow::FlagName(BrimorData::TimelineEvents::eBTTutorialStep::kE3Reminder), "BTTUTORIAL_kE3Reminder");
}

} // namespace
