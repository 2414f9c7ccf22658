/*
 * Teaches the player the Backtalk challenge in steps laid over the running dialogue. ShowStep
 * prepares a step and either reveals it at once or opens the window transparent with a wait flag
 * raised; Update watches that flag, reveals the step and, for most steps, pauses the game.
 * StepDone undoes what the step changed, such as the pause, the effect, the held subtitle or the
 * slowed timer, and often moves on through ShowNextStep. The callouts work in threes: 0 to 2 mark
 * a word in the subtitle, 3 to 5 and 6 to 8 words in the choices, and the first of each three is
 * placed while the others copy it.
 */
#include "screens/BTTutorialWindow.h"

#include <array>
#include <utility>

#include "audio/ZaltAudioVoice.h"
#include "camera/BrimorMainCamera.h"
#include "effects/MajorChoiceImageEffect.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UICamera.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "foundation/output/Output.h"
#include "foundation/text/OmbrelLanguage.h"
#include "foundation/util/CallRecorder.h"
#include "game/master/GameMaster.h"
#include "screens/BacktalkManager.h"
#include "screens/DialogWindow.h"
#include "screens/SubtitleWindow.h"
#include "story/DialogChoiceGraphObject.h"
#include "story/GameStateManager.h"
#include "story/GameStateModel.h"
#include "story/GraphManager.h"
#include "ui/input/InputManager.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/text/OmbrelWdgtText.h"
#include "ui/widgets/CTweenResetter.h"
#include "ui/widgets/ChoiceUI.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(BTTutorialWindow, "BTTutorialWindow", COverlayWindow)
{
    type.Field("m_topLabel", &BTTutorialWindow::m_topLabel);
    type.Field("m_topIcon", &BTTutorialWindow::m_topIcon);
    type.Field("m_bottomLabel", &BTTutorialWindow::m_bottomLabel);
    type.Field("m_bottomTable", &BTTutorialWindow::m_bottomTable);
    type.Field("m_callouts", &BTTutorialWindow::m_callouts);
    type.Field("m_calloutTweens", &BTTutorialWindow::m_calloutTweens);
    type.Field("m_timerSprites", &BTTutorialWindow::m_timerSprites);
    type.Field("m_timerTweens", &BTTutorialWindow::m_timerTweens);
    type.Field("m_subtitle", &BTTutorialWindow::m_subtitle);
    type.Field("m_playerLabel", &BTTutorialWindow::m_playerLabel);
    type.Field("m_oppLabel", &BTTutorialWindow::m_oppLabel);
    type.Field("m_timerLabel", &BTTutorialWindow::m_timerLabel);
    type.Field("m_alphaWidget", &BTTutorialWindow::m_alphaWidget);
    type.Field("m_nameAlphaWidget", &BTTutorialWindow::m_nameAlphaWidget);
}

namespace {

using Step = BrimorData::TimelineEvents::eBTTutorialStep;

struct StepText
{
    Step step;
    const char* text;
    const char* key;
};

// The end steps have no row here, so for them ShowStep leaves the top label empty and its icon
// hidden, as ResetUI left them.
constexpr std::array<StepText, 10> c_stepTexts = {{
    {Step::kStarted, "You've started a Backtalk challenge.", "BTTUTORIAL_CODE_START_BT"},
    {Step::kDescription, "In Backtalk, you use argument and insult to get someone to do what you want.", "BTTUTORIAL_CODE_DESCRIPTION"},
    {Step::kBedtime, "To succeed, pay attention to what your opponent says...", "BTTUTORIAL_CODE_PAY_ATTENTION"},
    {Step::kBedtimeChoices, "Then pick a comeback that reflects their words back at them.", "BTTUTORIAL_CODE_COMEBACK"},
    {Step::kCute, "Again, listen to the opponent's words.", "BTTUTORIAL_CODE_LISTEN"},
    {Step::kCuteChoices, "Respond before the timer runs out.", "BTTUTORIAL_CODE_TIMER"},
    {Step::kPlayground,
     "Sometimes the right choices are more difficult to pick out. Here, 'playground' is a good response to 'kid'.",
     "BTTUTORIAL_CODE_RESPONSE"},
    {Step::kFailure,
     "The biker got the upper hand, but don't worry. Quenna's story will just take a slightly different direction.",
     "BTTUTORIAL_CODE_FAIL"},
    {Step::kE2Reminder, "To succeed in Backtalk, listen to your opponent and choose a related comeback.", "BTTUTORIAL_CODE_REMINDER"},
    {Step::kE3Reminder, "To succeed in Backtalk, listen to your opponent and choose a related comeback.", "BTTUTORIAL_CODE_REMINDER"},
}};

// The literal text first; the key's text replaces it where the label's sheet has one.
void SetLabel(OmbrelUiLabel* label, const std::string& text, const std::string& key)
{
    if (label == nullptr)
        return;
    label->SetText(text);
    label->SetTextKey(key);
}

void SetShown(QuorvEngine::Component* component, bool shown)
{
    if (component != nullptr && component->entity() != nullptr)
        component->entity()->SetActive(shown);
}

GameStateModel* CurrentModel()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr && master->m_gameStateManager ? master->m_gameStateManager->GetCurrentModel() : nullptr;
}

// Raises a flag on the table and moves nothing here, so it can be called repeatedly while the
// labels are still changing.
void Relayout(QuorvEngine::UITable* table)
{
    if (table != nullptr)
        table->repositionNow = true;
}

} // namespace

// End steps carry no content: ShowStep lets them past its checks and closes the window, and
// ShowNextStep stops at them.
bool BTTutorialWindow::IsEndStep(eBTTutorialStep step)
{
    return step == Step::kDone || step == Step::kE2Done || step == Step::kE3Done;
}

// The name of the enum value is part of the flag name, so renaming a value makes ShowStep miss
// flags that were set under the old name.
std::string BTTutorialWindow::FlagName(eBTTutorialStep step)
{
    return std::string(c_saveName) + QuorvEngine::EnumValueName(step);
}

std::string BTTutorialWindow::MarkedWord(const std::string& source)
{
    const size_t open = source.find(']');
    const size_t close = source.rfind('[');
    if (open == std::string::npos || close == std::string::npos || close <= open)
        return {};
    return source.substr(open + 1, close - open - 1);
}

std::string BTTutorialWindow::PlainText(std::string source)
{
    for (std::string_view mark : {std::string_view("[/*]"), std::string_view("[*]")})
        for (size_t at = source.find(mark); at != std::string::npos; at = source.find(mark, at))
            source.erase(at, mark.size());
    return source;
}

BacktalkManager* BTTutorialWindow::Backtalk()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_backtalkManager.get() : nullptr;
}

// The numeric range and the end-step test work together: the end steps may lie inside 1 to 13 and
// still do not count as being in the tutorial.
bool BTTutorialWindow::InTutorial() const
{
    const auto value = static_cast<int32_t>(m_currentStep);
    return value >= 1 && value <= 13 && !IsEndStep(m_currentStep);
}

void BTTutorialWindow::Awake()
{
    COverlayWindow::Awake();
    QuorvEngine::UICamera::onSchemeChange.SubscribeOnce(this, &BTTutorialWindow::UpdateControlType);
    OmbrelLanguage::RegisterLanguageChanged(this, &BTTutorialWindow::LanguageChanged);
    Relayout(m_bottomTable.get());
    for (auto& tweens : m_calloutTweens)
        if (tweens)
            tweens->EnableTweens(false);
    for (auto& tweens : m_timerTweens)
        if (tweens)
            tweens->EnableTweens(false);
    // Comes last so that the reset also covers the tweens that were just disabled.
    ResetWindow();
}

void BTTutorialWindow::Start()
{
    if (auto* subtitles = CWindowManager::Find<SubtitleWindow>())
        UpdateSubtitleSize(subtitles);
}

// Both subscriptions made in Awake refer to this object, so they must be gone before it is.
void BTTutorialWindow::OnDestroy()
{
    QuorvEngine::UICamera::onSchemeChange.Unsubscribe(this, &BTTutorialWindow::UpdateControlType);
    OmbrelLanguage::UnregisterLanguageChanged(this, &BTTutorialWindow::LanguageChanged);
}

void BTTutorialWindow::UpdateControlType() { Relayout(m_bottomTable.get()); }

ChoiceUI* BTTutorialWindow::FirstOrdinaryChoice() const
{
    const DialogWindow* dialog = m_dialogWindow.get();
    if (dialog == nullptr || !dialog->m_choiceUI || dialog->m_choiceUI->m_choices.empty())
        return nullptr;
    return dialog->m_choiceUI->m_choices[0].get();
}

// Searches only while a reference is empty. ResetUI, StepDone and Update call it first, so a
// window that appears later is still picked up.
void BTTutorialWindow::FindWindows()
{
    if (!m_subtitleWindow)
        m_subtitleWindow = QuorvEngine::Ref<SubtitleWindow>(CWindowManager::Find<SubtitleWindow>());
    if (!m_dialogWindow)
        m_dialogWindow = QuorvEngine::Ref<DialogWindow>(CWindowManager::Find<DialogWindow>());
}

// Zero keeps an opened window unseen while Update waits for the voice, the choices or the next
// frame; the end of the wait sets it back to one.
void BTTutorialWindow::SetContentAlpha(float alpha)
{
    if (QuorvEngine::UIWidget* widget = m_alphaWidget.get())
        widget->SetAlpha(alpha);
}

void BTTutorialWindow::Pause(bool pause)
{
    if (GameMaster* master = GameMaster::Instance())
        master->PauseGame(pause, GameMaster::ePauseCause::kTutorial, pause);
}

void BTTutorialWindow::StartEffect()
{
    if (MajorChoiceImageEffect* effect = MajorChoiceImageEffect::OnMainCamera())
        effect->StartEffect(ZaltAudioManager::ZaltPlayParams("TutorialPause", "Global", nullptr, ZaltAudioManager::ePriorityLevel::High, 1.0f,
                                                             0, 1.0f, false, "", 0.0f, "", "", nullptr));
}

void BTTutorialWindow::StopEffect()
{
    if (MajorChoiceImageEffect* effect = MajorChoiceImageEffect::OnMainCamera())
        effect->StopEffect();
}

// Looks in the Backtalk set of choices, not in the ordinary one that FirstOrdinaryChoice reads. An
// index past the end gives null, so callers may ask for a button that the current set lacks.
ChoiceUI* BTTutorialWindow::BacktalkChoice(size_t index) const
{
    const DialogWindow* dialog = m_dialogWindow.get();
    if (dialog == nullptr || !dialog->m_btChoiceUI || index >= dialog->m_btChoiceUI->m_choices.size())
        return nullptr;
    return dialog->m_btChoiceUI->m_choices[index].get();
}

void BTTutorialWindow::SetPointsTimer(float duration)
{
    if (BacktalkManager* backtalk = Backtalk())
        backtalk->m_pointsTimer.Init(duration);
}

void BTTutorialWindow::RestoreTimerSprite()
{
    if (DialogWindow* dialog = m_dialogWindow.get(); dialog != nullptr && dialog->m_btTimerSprite)
        dialog->m_btTimerSprite->SetAlpha(1.0f);
}

// Opens a step if it lies ahead of the current one and its flag is not set. The step's case then
// decides between showing at once, waiting, or closing the window. The bottom label is filled last
// because it depends on m_showButton, which that case has just chosen.
void BTTutorialWindow::ShowStep(eBTTutorialStep step)
{
    if (!IsEndStep(step)) {
        // Steps move forward by their numeric value, so asking again for the current or an earlier
        // one does nothing until Restart puts the step back to kNone.
        if (static_cast<int32_t>(m_currentStep) >= static_cast<int32_t>(step))
            return;
        if (const GameStateModel* model = CurrentModel(); model != nullptr && model->GetFlag(FlagName(step)))
            return;
    }
    // Must come before the switch, since it clears the wait flags, the button and the alpha that
    // the cases set anew. False leaves StepDone out: on the way through ShowNextStep the old step
    // has already been finished there, and its clean-up would run twice.
    ResetUI(false);
    m_currentStep = step;
    CommonTools::Output::Msg("BTTutorialWindow: step " + QuorvEngine::EnumValueName(step));
    if (CallRecorder::IsRecording())
        CallRecorder::Record("BTTutorialWindow.ShowStep " + QuorvEngine::EnumValueName(step));
    for (const StepText& entry : c_stepTexts)
        if (entry.step == step) {
            SetLabel(m_topLabel.get(), entry.text, entry.key);
            SetShown(m_topIcon.get(), true);
        }

    switch (step) {
    // The one step that appears without a wait. The ordinary choice the player has just taken is
    // held in its chosen tween until StepDone lets it go.
    case Step::kStarted:
        if (ChoiceUI* first = FirstOrdinaryChoice())
            first->HoldChosenTween(true);
        Pause(true);
        StartEffect();
        m_showingStep = true;
        m_showButton = true;
        OpenWindow(false);
        break;
    case Step::kE2Reminder:
    case Step::kE3Reminder:
        SetShown(m_playerLabel.get(), false);
        SetShown(m_oppLabel.get(), false);
        WaitOnVoice();
        break;
    case Step::kDescription:
        WaitOnVoice();
        break;
    case Step::kBedtime:
    case Step::kCute:
        // Without a subtitle window or speech label the step still runs, just without a callout.
        if (SubtitleWindow* subtitles = m_subtitleWindow.get(); subtitles != nullptr && subtitles->m_speech) {
            OmbrelUiLabel* speech = subtitles->m_speech.get();
            SetupCallout(speech, 0, subtitles->transform());
            // The copy takes the sheet and key along with the text, so it can follow a language
            // change. Its having text is also how UpdateLanguage recognises a subtitle step.
            if (OmbrelUiLabel* copy = m_subtitle.get()) {
                copy->SetText(speech->text());
                copy->SetTextSheet(speech->textSheet());
                copy->SetTextKey(speech->textKey());
                if (copy->transform() != nullptr && speech->transform() != nullptr)
                    copy->transform()->SetLocalPosition(speech->transform()->localPosition());
            }
            DuplicateCallout(0, 1, 2);
        }
        WaitOnVoice();
        break;
    case Step::kBedtimeChoices:
        WaitOnChoices();
        break;
    // The game is not paused for this step or for kPlayground: the player answers against a
    // running timer, which gets a special duration here and its normal one back in StepDone.
    case Step::kCuteChoices:
        SetPointsTimer(c_slowTimerValue);
        SetShown(m_timerLabel.get(), true);
        WaitOnChoices();
        break;
    case Step::kPlayground:
        SetPointsTimer(c_slowTimerValue);
        WaitOnChoices();
        break;
    // Waits for the next Update, which then pauses the game, clears the subtitles and makes the
    // content visible.
    case Step::kFailure:
        m_waitingForUpdate = true;
        SetContentAlpha(0.0f);
        m_showButton = true;
        OpenWindow(false);
        break;
    // The end steps arrive here. ResetUI has already emptied the window, so closing it is all that
    // remains.
    default:
        CloseWindow();
        break;
    }

    // With the button the player confirms and the label reads "Continue"; without it a choice has
    // to be made and the label reads "Choose now." The width limit follows the same switch, since
    // the icon takes room.
    if (OmbrelUiLabel* bottom = m_bottomLabel.get()) {
        bottom->SetMaxWidth(m_showButton ? c_withIconMax : c_withoutIconMax);
        SetLabel(bottom, m_showButton ? "Continue" : "Choose now.", m_showButton ? "BTTUTORIAL_UI_CONTINUE" : "BTTUTORIAL_UI_CHOOSENOW");
    }
    // Hidden for now; Update turns it on again as soon as the dialogue's Backtalk part is active.
    SetShown(m_nameAlphaWidget.get(), false);
    Relayout(m_bottomTable.get());
}

// Opens the step unseen until the line now being spoken has ended. The token and its id are taken
// together because Update needs both to find the voice. The subtitle is held up so that its marked
// word is still there when the step appears; StepDone releases it.
void BTTutorialWindow::WaitOnVoice()
{
    if (SubtitleWindow* subtitles = m_subtitleWindow.get()) {
        m_token = subtitles->GetCurrentVoice();
        m_tokenID = subtitles->GetCurrentVoiceID();
        subtitles->m_keepSubtitleUp = true;
    } else {
        m_token = nullptr;
        m_tokenID = 0;
    }
    m_waitingOnVoice = true;
    SetContentAlpha(0.0f);
    m_showButton = true;
    OpenWindow(false);
}

void BTTutorialWindow::WaitOnChoices()
{
    m_waitingOnChoices = true;
    // The button at index 1 stands for the whole set: Update reveals the step once that one is
    // active, enabled and labelled. If it is absent, the step stays unseen.
    m_choice = QuorvEngine::Ref<ChoiceUI>(BacktalkChoice(1));
    SetContentAlpha(0.0f);
    m_showButton = false;
    OpenWindow(false);
}

// Goes to the next enum value, so the order of the enum is the order of the lesson. A step whose
// flag is set is refused by ShowStep, and the current step then stays.
void BTTutorialWindow::ShowNextStep()
{
    if (m_currentStep == Step::kNone || IsEndStep(m_currentStep))
        return;
    ShowStep(static_cast<eBTTutorialStep>(static_cast<int32_t>(m_currentStep) + 1));
}

// Ends a step whose answer is a pick among the Backtalk choices; during other steps the call has
// no effect.
void BTTutorialWindow::EndStep()
{
    if (m_currentStep == Step::kBedtimeChoices || m_currentStep == Step::kCuteChoices || m_currentStep == Step::kPlayground)
        StepDone(false);
}

// Undoes what the current step changed. With resetting true it cleans up without moving on: no
// next step, no reminder flag and no jump in the graph, so a reset leaves the story where it was.
// m_currentStep is not cleared here; ShowStep or Restart changes it.
void BTTutorialWindow::StepDone(bool resetting)
{
    FindWindows();
    SubtitleWindow* subtitles = m_subtitleWindow.get();
    if (subtitles != nullptr)
        subtitles->m_keepSubtitleUp = false;
    if (!resetting)
        CommonTools::Output::Msg("BTTutorialWindow: step " + QuorvEngine::EnumValueName(m_currentStep) + " done");
    if (CallRecorder::IsRecording())
        CallRecorder::Record("BTTutorialWindow.StepDone " + QuorvEngine::EnumValueName(m_currentStep) + (resetting ? " resetting" : ""));
    auto clearSubtitles = [&] {
        if (subtitles != nullptr)
            subtitles->ClearSubtitles();
        if (OmbrelUiLabel* copy = m_subtitle.get())
            copy->SetText(std::string());
    };
    auto lastRow = [&] {
        Pause(false);
        StopEffect();
        ResetUI(false);
    };
    switch (m_currentStep) {
    case Step::kStarted:
        // Lifts the hold that ShowStep put on the chosen button and reports its tween as finished,
        // so the dialogue can go on from the choice.
        if (ChoiceUI* first = FirstOrdinaryChoice()) {
            first->HoldChosenTween(false);
            first->ChosenTweenFinished();
        }
        Pause(false);
        StopEffect();
        CloseWindow();
        break;
    case Step::kBedtime:
        clearSubtitles();
        if (BacktalkManager* backtalk = Backtalk())
            backtalk->ShowNextChoices();
        // Moving on keeps the pause and the effect, because kBedtimeChoices also runs paused and
        // releases both when it is done. A reset has no such follower and must release them here.
        if (!resetting)
            ShowNextStep();
        else
            lastRow();
        break;
    case Step::kBedtimeChoices:
        // Sends the graph to the next dialogue choice node, if there is one, instead of letting
        // the current node go on.
        if (!resetting) {
            GameMaster* master = GameMaster::Instance();
            if (master != nullptr && master->m_graphManager)
                if (auto* next = GraphManager::GetNextOfType<PlotloomData::GraphObjects::DialogChoiceGraphObject>())
                    master->m_graphManager->SetNextAndExitCurrent(next);
        }
        lastRow();
        break;
    // The pause ends here, unlike after kBedtime, since the step that follows runs against the
    // clock.
    case Step::kCute:
        clearSubtitles();
        Pause(false);
        StopEffect();
        if (resetting)
            ResetUI(false);
        else
            ShowNextStep();
        break;
    case Step::kCuteChoices:
    case Step::kPlayground:
        // Replaces the slow duration from ShowStep with the rate the manager itself gives;
        // otherwise the rest of the challenge would keep the tutorial's timer.
        if (BacktalkManager* backtalk = Backtalk())
            backtalk->m_pointsTimer.Init(backtalk->DrainRate());
        RestoreTimerSprite();
        StopEffect();
        if (m_currentStep == Step::kCuteChoices)
            SetShown(m_timerLabel.get(), false);
        ResetUI(false);
        break;
    case Step::kFailure:
        Pause(false);
        StopEffect();
        if (!resetting)
            ShowNextStep();
        break;
    case Step::kE2Reminder:
    case Step::kE3Reminder:
        Pause(false);
        StopEffect();
        // The flag marks the reminder as seen, and ShowStep refuses it from then on. It is set
        // before moving on and left out on a reset, so an interrupted reminder can come again.
        if (!resetting) {
            if (GameStateModel* model = CurrentModel())
                model->SetFlag(FlagName(m_currentStep), true);
            ShowNextStep();
        }
        break;
    default:
        lastRow();
        break;
    }
    Relayout(m_bottomTable.get());
    // Cleared even when the next step has just been opened above: that step is still waiting, and
    // Update raises the flag when it becomes visible.
    m_showingStep = false;
}

void BTTutorialWindow::Restart()
{
    CallRecorder::Record("BTTutorialWindow.Restart");
    ResetWindow();
    // Must follow ResetWindow. With the step already at kNone, ResetUI would skip StepDone, and a
    // pause or a slowed timer could stay behind.
    m_currentStep = Step::kNone;
}

void BTTutorialWindow::ResetWindow()
{
    COverlayWindow::ResetWindow();
    ResetUI(true);
    SetShown(m_nameAlphaWidget.get(), false);
}

void BTTutorialWindow::ClearCallouts()
{
    for (auto& callout : m_callouts)
        if (callout)
            callout->SetText(std::string());
}

// Puts the widgets and wait flags back to empty. With endStep the current step is first finished
// as a reset; the ResetUI calls inside StepDone pass false, so the two do not call each other
// without end.
void BTTutorialWindow::ResetUI(bool endStep)
{
    FindWindows();
    if (endStep && m_currentStep != Step::kNone)
        StepDone(true);
    m_waitingOnVoice = false;
    m_waitingOnChoices = false;
    m_waitingForUpdate = false;
    m_showButton = false;
    SetContentAlpha(1.0f);
    if (OmbrelUiLabel* top = m_topLabel.get()) {
        top->SetTextKey(std::string());
        top->SetText(std::string());
    }
    SetShown(m_topIcon.get(), false);
    if (OmbrelUiLabel* bottom = m_bottomLabel.get()) {
        bottom->SetTextKey(std::string());
        bottom->SetText(std::string());
    }
    if (OmbrelUiLabel* copy = m_subtitle.get())
        copy->SetText(std::string());
    SetShown(m_timerLabel.get(), false);
    SetShown(m_playerLabel.get(), true);
    SetShown(m_oppLabel.get(), true);
    ClearCallouts();
    for (auto& tweens : m_calloutTweens)
        if (tweens)
            tweens->ResetTweens(false);
    for (auto& tweens : m_timerTweens)
        if (tweens) {
            tweens->ResetTweens(false);
            SetShown(tweens.get(), false);
        }
    RestoreTimerSprite();
    Relayout(m_bottomTable.get());
}

// Lets the subtitle copy and the first three callouts take on the look of the real speech label,
// so that their words cover its words exactly. A window passed in replaces the remembered one.
void BTTutorialWindow::UpdateSubtitleSize(SubtitleWindow* window)
{
    if (window == nullptr)
        return;
    m_subtitleWindow = QuorvEngine::Ref<SubtitleWindow>(window);
    OmbrelUiLabel* speech = window->m_speech.get();
    OmbrelUiLabel* copy = m_subtitle.get();
    if (speech == nullptr || copy == nullptr)
        return;
    if (speech->transform() != nullptr && copy->transform() != nullptr)
        copy->transform()->SetLocalPosition(speech->transform()->localPosition());
    auto copyStyle = [](OmbrelUiLabel* to, const OmbrelUiLabel* from) {
        to->SetFontSize(from->fontSize());
        to->SetFloatSpacingX(from->floatSpacingX());
        to->SetFloatSpacingY(from->floatSpacingY());
        to->SetUseFloatSpacing(from->useFloatSpacing());
        to->SetOutlineWidth(from->outlineWidth());
    };
    copyStyle(copy, speech);
    for (size_t i = 0; i < 3 && i < m_callouts.size(); ++i)
        if (OmbrelUiLabel* callout = m_callouts[i].get())
            copyStyle(callout, copy);
    // New sizes move the marked word, so during a running challenge the callouts are placed again.
    if (BacktalkManager* backtalk = Backtalk(); backtalk != nullptr && backtalk->BacktalkRunning())
        PlaceOnSubtitle();
}

// Offset from the label's position to the marked word, given printed widths. Horizontally it aims
// at the word's middle: with a line of 300, 60 after the word and a word of 40, a left pivot gives
// 300 - 60 - 20 = 220, a centred one 150 - 60 - 20 = 70 and a right one -60 - 20 = -80.
QuorvEngine::Vector3 BTTutorialWindow::CalloutOffset(QuorvEngine::UIWidget::Pivot pivot, float line, float after, float word, float height,
                                                    int32_t lineCount, int32_t lineIndex)
{
    using Pivot = QuorvEngine::UIWidget::Pivot;
    float x = 0.0f;
    switch (pivot) {
    case Pivot::TopLeft:
    case Pivot::Left:
    case Pivot::BottomLeft: x = line - after - word * 0.5f; break;
    case Pivot::Top:
    case Pivot::Center:
    case Pivot::Bottom: x = line * 0.5f - after - word * 0.5f; break;
    case Pivot::TopRight:
    case Pivot::Right:
    case Pivot::BottomRight: x = -after - word * 0.5f; break;
    default: return QuorvEngine::Vector3(1.0f, 1.0f, 1.0f);
    }
    float y = 0.0f;
    switch (pivot) {
    case Pivot::TopLeft:
    case Pivot::Top:
    case Pivot::TopRight: y = -height; break;
    case Pivot::Left:
    case Pivot::Center:
    case Pivot::Right: y = -height * 0.5f; break;
    default: {
        const int32_t n = lineCount < 1 ? 1 : lineCount;
        y = height / static_cast<float>(n) * static_cast<float>(n - 1 - lineIndex);
        break;
    }
    }
    return QuorvEngine::Vector3(x, y, 1.0f);
}

// Puts a callout over the marked word of a label. It finds the word, works out which wrapped line
// holds it, measures that line, and turns the result into a position relative to the given window.
// The callout's position tweens are moved along.
void BTTutorialWindow::SetupCallout(OmbrelUiLabel* label, size_t callout, const QuorvEngine::Transform* window)
{
    if (label == nullptr || callout >= m_callouts.size() || !m_callouts[callout])
        return;
    OmbrelUiLabel* target = m_callouts[callout].get();
    // The marks are looked for in the localised source when the label has a key, and in its own
    // text otherwise.
    std::string source = label->text();
    if (OmbrelLanguage::s_useLocalization && !label->textKey().empty())
        source = OmbrelLanguage::Get(label->textKey(), label->textSheet());
    const std::string word = MarkedWord(source);
    // Set even when empty: a text without a marked word blanks the callout, which CalloutHasText
    // then reports.
    target->SetText(word);
    if (word.empty())
        return;

    const std::string plain = PlainText(source);
    std::string wrapped;
    int32_t lineCount = 0;
    // WrapText is given no label, so the label first loads its own settings into the shared text
    // state. The shared font is let go again afterwards.
    label->UpdateOmbrelWdgtText();
    OmbrelWdgtText::WrapText(plain, wrapped, lineCount, false);
    OmbrelWdgtText::bitmapFont = nullptr;
    std::string line = plain;
    int32_t lineIndex = 0;
    // Looks for the first wrapped line that holds the whole word. For "Time for" and "bed, kid"
    // with the word "bed", the line is "bed, kid", the index 1 and the text after the word ",
    // kid". A single line is used as it is.
    if (lineCount >= 2) {
        std::string_view rest = wrapped;
        std::string_view last;
        bool found = false;
        for (int32_t k = 0; !rest.empty() || k == 0; ++k) {
            const size_t end = rest.find('\n');
            const std::string_view current = rest.substr(0, end);
            last = current;
            if (current.find(word) != std::string_view::npos) {
                line.assign(current);
                lineIndex = k;
                found = true;
                break;
            }
            if (end == std::string_view::npos)
                break;
            rest.remove_prefix(end + 1);
        }
        // A marked phrase split by the wrapping is on no line as a whole; the last line then
        // stands in, and with nothing counted after the word the callout goes to that line's end.
        if (!found)
            line.assign(last);
    }
    const size_t at = line.find(word);
    const std::string after = at == std::string::npos ? std::string() : line.substr(at + word.size());
    const float height = label->CalculatePrintedSize(plain).y;
    const float lineWidth = label->CalculatePrintedSize(line).x;
    const float afterWidth = label->CalculatePrintedSize(after).x;
    const float wordWidth = label->CalculatePrintedSize(word).x;
    const QuorvEngine::Vector3 offset = CalloutOffset(label->pivot(), lineWidth, afterWidth, wordWidth, height, lineCount, lineIndex);

    // Adds up the local positions of the parents below the window, since the callout lives in this
    // window and not in the label's. The climb also ends below the root, or at an anchored widget,
    // whose own position is not added. Scale and rotation are not considered.
    QuorvEngine::Vector3 base = label->transform()->localPosition();
    for (const QuorvEngine::Transform* parent = label->transform()->parent();
         parent != nullptr && parent != window && parent->parent() != nullptr; parent = parent->parent()) {
        const auto* widget = parent->entity()->GetComponent<QuorvEngine::UIWidget>();
        if (widget != nullptr && (widget->isAnchoredHorizontally() || widget->isAnchoredVertically()))
            break;
        base = base + parent->localPosition();
    }
    const QuorvEngine::Vector3 position = base + offset;
    target->transform()->SetLocalPosition(position);
    // A position tween works between its own end points, so both must move too, or playing it
    // would carry the callout back to its old place.
    if (callout < m_calloutTweens.size() && m_calloutTweens[callout])
        for (const auto& tween : m_calloutTweens[callout]->m_tweens)
            if (auto* move = dynamic_cast<QuorvEngine::TweenPosition*>(tween.get())) {
                move->from = position;
                move->to = position + s_tweenPosOffset;
            }
}

// Gives two further callouts the text, position and tween end points of the first. Tweens are
// matched by their place in the list, and only position tweens are copied.
void BTTutorialWindow::DuplicateCallout(size_t from, size_t to, size_t secondTo)
{
    if (from >= m_callouts.size() || !m_callouts[from])
        return;
    OmbrelUiLabel* source = m_callouts[from].get();
    for (size_t target : {to, secondTo})
        if (target < m_callouts.size() && m_callouts[target]) {
            m_callouts[target]->SetText(source->text());
            if (source->transform() != nullptr && m_callouts[target]->transform() != nullptr)
                m_callouts[target]->transform()->SetLocalPosition(source->transform()->localPosition());
        }
    const CTweensResetter* sourceTweens = from < m_calloutTweens.size() ? m_calloutTweens[from].get() : nullptr;
    if (sourceTweens == nullptr)
        return;
    for (size_t i = 0; i < sourceTweens->m_tweens.size(); ++i) {
        const auto* move = dynamic_cast<const QuorvEngine::TweenPosition*>(sourceTweens->m_tweens[i].get());
        if (move == nullptr)
            continue;
        for (size_t target : {to, secondTo}) {
            const CTweensResetter* group = target < m_calloutTweens.size() ? m_calloutTweens[target].get() : nullptr;
            // Sets whose layouts differ are an authoring fault: the tween at that place is left alone.
            if (group == nullptr || i >= group->m_tweens.size())
                continue;
            if (auto* copy = dynamic_cast<QuorvEngine::TweenPosition*>(group->m_tweens[i].get())) {
                copy->from = move->from;
                copy->to = move->to;
            }
        }
    }
}

void BTTutorialWindow::PlaceOnSubtitle()
{
    if (SubtitleWindow* subtitles = m_subtitleWindow.get(); subtitles != nullptr && subtitles->m_speech)
        SetupCallout(subtitles->m_speech.get(), 0, subtitles->transform());
    DuplicateCallout(0, 1, 2);
}

// Without a button at that index the callout keeps its former text and place.
void BTTutorialWindow::PlaceOnChoice(size_t callout, size_t choice)
{
    if (ChoiceUI* button = BacktalkChoice(choice))
        SetupCallout(button->m_label.get(), callout, m_dialogWindow ? m_dialogWindow->transform() : nullptr);
}

bool BTTutorialWindow::CalloutHasText(size_t callout) const
{
    return callout < m_callouts.size() && m_callouts[callout] && !m_callouts[callout]->text().empty();
}

// The button counts only once all waits are over, so a click cannot finish a step the player has
// not seen yet.
bool BTTutorialWindow::CanTriggerBottomRightLabel() const
{
    return !m_waitingOnVoice && !m_waitingOnChoices && !m_waitingForUpdate && AcceptingInput() && m_showButton;
}

void BTTutorialWindow::ClickBottomRightLabel()
{
    if (CanTriggerBottomRightLabel())
        StepDone(false);
}

// Places the visible callouts again for the new language, where the marked word, its width and its
// line may all differ. A filled subtitle copy means a subtitle step; otherwise text in callout 4
// means that choice callouts are showing.
void BTTutorialWindow::UpdateLanguage()
{
    m_languageChanged = false;
    if (m_subtitle && !m_subtitle->text().empty()) {
        PlaceOnSubtitle();
        return;
    }
    if (!CalloutHasText(4))
        return;
    switch (m_currentStep) {
    case Step::kPlayground:
        PlaceOnChoice(3, 3);
        if (CalloutHasText(3))
            DuplicateCallout(3, 4, 5);
        break;
    case Step::kCuteChoices:
    case Step::kBedtimeChoices:
        // The same buttons as when the step was revealed in Update; the two places must be changed
        // together.
        PlaceOnChoice(3, m_currentStep == Step::kCuteChoices ? 0 : 3);
        if (CalloutHasText(3)) {
            PlaceOnChoice(6, m_currentStep == Step::kCuteChoices ? 1 : 0);
            DuplicateCallout(3, 4, 5);
            DuplicateCallout(6, 7, 8);
        }
        break;
    default:
        break;
    }
}

// Drives the window each frame. A pending wait is handled first and returns, so input and end
// conditions are looked at only once the step is visible.
void BTTutorialWindow::Update()
{
    FindWindows();
    DialogWindow* dialog = m_dialogWindow.get();
    // The name labels follow the dialogue's Backtalk part, both in being active and in the alpha
    // of its fading widget.
    if (QuorvEngine::UIWidget* names = m_nameAlphaWidget.get(); names != nullptr && dialog != nullptr) {
        const bool shown = dialog->m_btParent && dialog->m_btParent->activeInHierarchy();
        if (names->entity()->activeInHierarchy() != shown)
            names->entity()->SetActive(shown);
        if (const QuorvEngine::UIWidget* fading = dialog->m_fadingWidget.get())
            names->SetAlpha(fading->alpha());
    }
    if (m_languageChanged)
        UpdateLanguage();

    if (m_waitingForUpdate) {
        m_waitingForUpdate = false;
        Pause(true);
        SetContentAlpha(1.0f);
        StartEffect();
        if (SubtitleWindow* subtitles = m_subtitleWindow.get())
            subtitles->ClearSubtitles();
        m_showingStep = true;
        return;
    }
    if (m_waitingOnVoice) {
        // Without a token there is nothing to wait for, and the step appears at once.
        if (m_token != nullptr && !ZaltAudioVoice::isDonePlaying(m_token->GetVoice(m_tokenID)))
            return;
        m_waitingOnVoice = false;
        Pause(true);
        SetContentAlpha(1.0f);
        for (size_t i = 0; i < 3 && i < m_calloutTweens.size(); ++i)
            if (m_calloutTweens[i])
                m_calloutTweens[i]->ResetTweens(true);
        StartEffect();
        // Lifts this window half a window's depth above the subtitle panel, so the callouts are
        // drawn over the subtitle they mark.
        if (SubtitleWindow* subtitles = m_subtitleWindow.get(); subtitles != nullptr && m_panel && subtitles->m_panel)
            m_panel->SetDepth(subtitles->m_panel->depth() + static_cast<int32_t>(CWindowManager::c_depthPerWindow * 0.5f));
        Relayout(m_bottomTable.get());
        m_showingStep = true;
        return;
    }
    if (m_waitingOnChoices) {
        const ChoiceUI* choice = m_choice.get();
        if (choice == nullptr || !choice->enabled() || !choice->entity()->activeInHierarchy() || choice->LabelEmpty())
            return;
        m_waitingOnChoices = false;
        SetContentAlpha(1.0f);
        if (m_currentStep == Step::kPlayground) {
            PlaceOnChoice(3, 3);
            DuplicateCallout(3, 4, 5);
        } else if (m_currentStep == Step::kCuteChoices || m_currentStep == Step::kBedtimeChoices) {
            // Only this choice step stops the game; the others leave the timer running while the
            // callouts show.
            if (m_currentStep == Step::kBedtimeChoices)
                Pause(true);
            // The buttons with the marked answers: 0 and 1 for kCuteChoices, 3 and 0 for
            // kBedtimeChoices.
            PlaceOnChoice(3, m_currentStep == Step::kCuteChoices ? 0 : 3);
            PlaceOnChoice(6, m_currentStep == Step::kCuteChoices ? 1 : 0);
            if (m_currentStep == Step::kBedtimeChoices)
                StartEffect();
            DuplicateCallout(3, 4, 5);
            DuplicateCallout(6, 7, 8);
        }
        for (size_t i = 3; i < m_calloutTweens.size(); ++i)
            if (m_calloutTweens[i])
                m_calloutTweens[i]->ResetTweens(true);
        Relayout(m_bottomTable.get());
        m_showingStep = true;
        if (dialog != nullptr && m_panel && dialog->m_panel)
            m_panel->SetDepth(dialog->m_panel->depth() + static_cast<int32_t>(CWindowManager::c_depthPerWindow * 0.5f));
        return;
    }

    GameMaster* master = GameMaster::Instance();
    if (AcceptingInput() && m_showButton && master != nullptr && master->m_inputManager &&
        master->m_inputManager->GetInputState(eGameInput::kBTTutorialContinue) == eInputState::kDown) {
        StepDone(false);
        return;
    }
    BacktalkManager* backtalk = Backtalk();
    const bool running = backtalk != nullptr && backtalk->BacktalkRunning();
    // This step has no button; it ends when the challenge itself stops, and the window closes with
    // it.
    if (m_currentStep == Step::kPlayground) {
        if (!running) {
            StepDone(false);
            CloseWindow();
        }
    } else if (m_currentStep == Step::kCuteChoices) {
        // The tutorial's own timer sprites copy the dialogue's timer; with no timer they show
        // empty.
        const float value = dialog != nullptr && dialog->m_btTimer ? dialog->m_btTimer->value() : 0.0f;
        for (auto& sprite : m_timerSprites)
            if (sprite && sprite->fillAmount() != value)
                sprite->SetFillAmount(value);
        if (!running)
            StepDone(false);
    } else {
        const bool btActive = dialog != nullptr && dialog->m_btParent && dialog->m_btParent->activeInHierarchy();
        // From kFailure on the window closes by itself when the Backtalk part is gone, but not
        // while a step is still showing and waiting for the player to continue.
        if (!btActive && static_cast<int32_t>(m_currentStep) >= static_cast<int32_t>(Step::kFailure) && !m_showingStep)
            CloseWindow();
    }
}
