/*
 * Runs the tutorial one lesson at a time. NextLesson closes off the current lesson and starts a
 * MessageTimer coroutine for the next; once enough time has counted, the coroutine shows the
 * message through TutorialUI. Meanwhile Update checks every frame whether the player has done what
 * the lesson asks, and moves on or closes the window. ModeChange and TutorialTrigger feed the same
 * state from outside, through flags such as m_interactTriggerHit and m_pastFence. OnOpen has to
 * run first, since it hooks the tween's end to ResetAlpha and loads the lesson number that the log
 * and analytics use.
 */
#include "screens/TutorialWindow.h"

#include <algorithm>

#include <fmt/format.h>

#include "actors/CharAnimSet.h"
#include "actors/CharController.h"
#include "camera/FollowCamera.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UITweener.h"
#include "foundation/output/Output.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "online/AnalyticFunctions.h"
#include "screens/ConsequenceWindow.h"
#include "screens/MobileHUDWindow.h"
#include "screens/ObjectiveReminder.h"
#include "screens/TelescopePuzzle.h"
#include "screens/TutorialUI.h"
#include "story/GameStateManager.h"
#include "story/GameStateModel.h"
#include "story/GraphManager.h"
#include "story/SceneExitGraphObject.h"
#include "ui/input/InputManager.h"
#include "ui/text/OmbrelDynamicUILabel.h"
#include "ui/widgets/CTweenResetter.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_ENUM(TutorialWindow::eCurrentLesson, "TutorialWindow+eCurrentLesson")
{
    type
        .Add("kWalk", TutorialWindow::eCurrentLesson::kWalk)
        .Add("kCamera", TutorialWindow::eCurrentLesson::kCamera)
        .Add("kRun", TutorialWindow::eCurrentLesson::kRun)
        .Add("kInteract", TutorialWindow::eCurrentLesson::kInteract)
        .Add("kObjective", TutorialWindow::eCurrentLesson::kObjective)
        .Add("kCloseWindow", TutorialWindow::eCurrentLesson::kCloseWindow)
        .Add("kCustomizationCamera", TutorialWindow::eCurrentLesson::kCustomizationCamera)
        .Add("kCustomizationInteract", TutorialWindow::eCurrentLesson::kCustomizationInteract)
        .Add("kTelescope", TutorialWindow::eCurrentLesson::kTelescope);
}

// Update adds one to the underlying value to get the episode number that EpisodeEvaluation and
// CustomizationEvaluation compare, so kE1 to kE3 have to keep the values 0 to 2.
QUORV_REGISTER_ENUM(TutorialWindow::eCurrentEpisode, "TutorialWindow+eCurrentEpisode")
{
    type
        .Add("kE1", TutorialWindow::eCurrentEpisode::kE1)
        .Add("kE2", TutorialWindow::eCurrentEpisode::kE2)
        .Add("kE3", TutorialWindow::eCurrentEpisode::kE3)
        .Add("kE4", TutorialWindow::eCurrentEpisode::kE4);
}

QUORV_REGISTER_TYPE(TutorialWindow, "TutorialWindow", COverlayWindow)
{
    type.Field("m_tutorialUI", &TutorialWindow::m_tutorialUI);
    type.Field("m_tweenReseter", &TutorialWindow::m_tweenReseter);
    type.Field("m_walkTimer", &TutorialWindow::m_walkTimer);
    type.Field("m_cameraTimer", &TutorialWindow::m_cameraTimer);
    type.Field("m_runTimer", &TutorialWindow::m_runTimer);
    type.Field("m_interactTimer", &TutorialWindow::m_interactTimer);
    type.Field("m_objectiveReminderTimer", &TutorialWindow::m_objectiveReminderTimer);
    type.Field("m_CustomizationCameraTimer", &TutorialWindow::m_CustomizationCameraTimer);
    type.Field("m_CustomizationInteractTimer", &TutorialWindow::m_CustomizationInteractTimer);
    type.Field("m_telescopeTime", &TutorialWindow::m_telescopeTime);
    // OnOpen binds the tween's onFinished to this method by the string "ResetAlpha", so the name
    // here and the one there have to change together.
    type.Message("ResetAlpha", &TutorialWindow::ResetAlpha);
}

QUORV_REGISTER_ENUM(TutorialTrigger::eTriggerType, "TutorialTrigger+eTriggerType")
{
    type.Add("kRun", TutorialTrigger::eTriggerType::kRun).Add("kInteract", TutorialTrigger::eTriggerType::kInteract);
}

QUORV_REGISTER_TYPE(TutorialTrigger, "TutorialTrigger", QuorvEngine::Component)
{
    type.Field("m_triggerType", &TutorialTrigger::m_triggerType);
}

namespace {

using Lesson = TutorialWindow::eCurrentLesson;
using Episode = TutorialWindow::eCurrentEpisode;

GameMaster* Master() { return GameMaster::Instance(); }

// Gives null when there is no GameMaster as well as when it has no input manager, so callers need
// one null test.
const InputManager* Input()
{
    const GameMaster* master = Master();
    return master != nullptr ? master->m_inputManager.get() : nullptr;
}

// True once the slot's animation has played beyond the given share of its length: with 0.65 and a
// 2 second clip, from just after 1.3 seconds. The slot is validated before it is used as an index,
// and a missing character or state gives false.
bool AnimPast(const CharController* character, int32_t slot, float share)
{
    if (character == nullptr || !character->IsAnimValid(slot))
        return false;
    const QuorvEngine::AnimationState* state = character->m_animStates[static_cast<size_t>(slot)];
    return state != nullptr && state->time > share * state->length();
}

}  // namespace

// ------------------------------------------------------------------------------------------ story calls

void TutorialWindow::SetTutorial(eCurrentLesson lesson, eCurrentEpisode episode)
{
    // The episode goes in before NextLesson, because the MessageTimer started there reads it to
    // decide which frames count.
    m_currentEpisode = episode;
    NextLesson(lesson);
}

// A latch: the first argument is not read, and a call marks an interaction that stays pending
// until an evaluation method consumes it and clears the flag. The look flag is kept for
// ModeChange, which does not treat a look as the interaction that gets the player past the fence.
void TutorialWindow::SetInteracting(bool /*interacting*/, bool lookVerb)
{
    m_interacting = true;
    m_lookSequence = lookVerb;
}

// These texts go to the log and to analytics; the label's own text is built by TutorialUI. Lessons
// without a case, such as the customization ones, report an empty context.
std::string_view TutorialWindow::LessonContext(eCurrentLesson lesson)
{
    switch (lesson)
    {
    case Lesson::kWalk: return "Tap anywhere to move";
    case Lesson::kCamera: return "Swipe to look around";
    case Lesson::kRun: return "Double tap to move quickly";
    case Lesson::kInteract: return "Look at an object and tap on the name of an action to interact with it.";
    case Lesson::kObjective: return "Tap or swipe left to open the menu, Tap <symbol> to show objective";
    case Lesson::kTelescope: return "Swipe to move the telescope.";
    default: return {};
    }
}

// Returns a pointer so that "no delay of its own" (null) stays distinct from a delay of zero,
// which shows the message without waiting.
const float* TutorialWindow::DelayOf(eCurrentLesson lesson) const
{
    switch (lesson)
    {
    case Lesson::kWalk: return &m_walkTimer;
    case Lesson::kCamera: return &m_cameraTimer;
    case Lesson::kRun: return &m_runTimer;
    case Lesson::kInteract: return &m_interactTimer;
    case Lesson::kObjective: return &m_objectiveReminderTimer;
    case Lesson::kCustomizationCamera: return &m_CustomizationCameraTimer;
    case Lesson::kCustomizationInteract: return &m_CustomizationInteractTimer;
    case Lesson::kTelescope: return &m_telescopeTime;
    default: return nullptr;
    }
}

// The single path from one lesson to the next, apart from Invalid. It reports the lesson being
// left, so m_currentLesson, the number and the step timer must still hold the old values until the
// analytics call is done. Passing the current lesson again is allowed and restarts its delay, as
// ModeChange does for kWalk.
void TutorialWindow::NextLesson(eCurrentLesson next)
{
    // The old coroutine has to stop before StartTimer overwrites m_lastRoutine, or its handle
    // would be lost and it could no longer be stopped.
    StopTimer();
    if (m_messageShowing)
        HideMessage();
    const std::string_view context = LessonContext(m_currentLesson);
    // Update already accumulates milliseconds, so this just drops the fraction: 2500.7 is reported
    // as 2500.
    const int32_t duration = static_cast<int32_t>(m_tutorialStepTimer);
    CommonTools::Output::Msg(fmt::format("TutorialWindow: tutorial {} {} done (\"{}\", {} ms), next {}", m_tutorialNumber,
                                         QuorvEngine::EnumValueName(m_currentLesson), context, duration, QuorvEngine::EnumValueName(next)));
    AnalyticFunctions::LogTutorial(m_tutorialNumber, context, duration);
    m_currentLesson = next;
    ++m_tutorialNumber;
    m_tutorialStepTimer = 0.0f;
    // Closing has no delay and no message. The number is saved after the increment, so the next
    // opening carries on from it: opened at 1, three calls ending with kCloseWindow store 4. The
    // window itself is closed elsewhere, for instance by EpisodeEvaluation once the label's alpha
    // is zero.
    if (next == Lesson::kCloseWindow)
    {
        if (GameStateManager* states = GameMaster::States())
            states->SetFloatValue(c_tutorialStepKey, static_cast<float>(m_tutorialNumber));
        return;
    }
    // The grey area stays on until ObjectiveCheck sees the swipe menu open; OnOpen also switches
    // it off.
    if (next == Lesson::kObjective)
        if (const TutorialUI* ui = m_tutorialUI.get(); ui != nullptr && ui->m_greyArea)
            ui->m_greyArea->SetActive(true);
    // A lesson outside the table keeps the delay it had.
    if (const float* delay = DelayOf(next))
        m_displayMessageAfter = *delay;
    StartTimer();
}

// The lesson is passed by value, so the coroutine can later tell whether it still belongs to the
// current one. With an inactive entity no timer starts and the lesson gets no message from this
// call.
void TutorialWindow::StartTimer()
{
    if (!entity()->activeInHierarchy())
        return;
    m_lastRoutine = StartCoroutine(MessageTimer(m_currentLesson));
}

void TutorialWindow::StopTimer()
{
    if (m_lastRoutine.id != 0)
        StopCoroutine(m_lastRoutine);
    m_lastRoutine = {};
}

// Counts time only in frames where the lesson's condition holds, then shows the message. The count
// pauses rather than restarts: with a delay of 3 seconds, 2 seconds of free roam, a long cutscene
// and 1 more second of free roam bring the message up.
QuorvEngine::Routine TutorialWindow::MessageTimer(eCurrentLesson lesson)
{
    float counted = 0.0f;
    while (counted < m_displayMessageAfter)
    {
        const bool freeRoam = Mode() == eGameMode::kFreeRoam;
        bool counts = freeRoam;
        // By default just free roam counts. kRun also waits until the previous message has gone.
        // kInteract in kE1 needs the trigger area reached as well, while in later episodes it
        // counts in any mode. The customization and telescope lessons count in every mode, being
        // played outside free roam.
        switch (lesson)
        {
        case Lesson::kRun: counts = freeRoam && !m_messageShowing; break;
        case Lesson::kInteract: counts = m_currentEpisode != Episode::kE1 || (m_interactTriggerHit && freeRoam); break;
        case Lesson::kCustomizationCamera:
        case Lesson::kCustomizationInteract:
        case Lesson::kTelescope: counts = true; break;
        default: break;
        }
        if (counts)
            counted += QuorvEngine::Time::deltaTime();
        if (lesson == Lesson::kTelescope)
            co_await QuorvEngine::NextFrame{};
        else
            co_await QuorvEngine::WaitForEndOfFrame{};
    }
    // Invalid changes the lesson without stopping this routine, so the lesson is compared again
    // before anything is shown.
    if (m_currentLesson == lesson)
        SetandShowTutorialMessage();
    // The handle is kept for one more frame after the message, so a StopTimer in between still
    // finds this routine and ends it before it can clear a newer handle.
    co_await QuorvEngine::NextFrame{};
    m_lastRoutine = {};
}

// ------------------------------------------------------------------------------------------ message

float TutorialWindow::LabelAlpha() const
{
    // A missing UI or label reads as alpha zero, that is as fully hidden, so the tests that wait
    // for the label to vanish before closing still pass.
    const TutorialUI* ui = m_tutorialUI.get();
    const OmbrelDynamicUILabel* label = ui != nullptr ? ui->m_uiButtonLabel.get() : nullptr;
    return label != nullptr ? label->alpha() : 0.0f;
}

void TutorialWindow::SetLabelAlpha(float alpha)
{
    TutorialUI* ui = m_tutorialUI.get();
    if (OmbrelDynamicUILabel* label = ui != nullptr ? ui->m_uiButtonLabel.get() : nullptr; label != nullptr && label->alpha() != alpha)
        label->SetAlpha(alpha);
}

void TutorialWindow::RewindTween()
{
    if (CTweenResetter* tween = m_tweenReseter.get())
        tween->ResetTweenIfChangingEnabled(false);
}

// Alpha is set to full before the UI is activated, since ResetAlpha left it at zero after the
// previous message. The reminder step starts at 0, and ObjectiveCheck raises it when the menu
// opens.
void TutorialWindow::SetandShowTutorialMessage()
{
    SetLabelAlpha(1.0f);
    ShowWindow();
    m_messageShowing = true;
    RewindTween();
    if (TutorialUI* ui = m_tutorialUI.get())
        ui->SetMessage(m_currentLesson, m_currentEpisode, 0);
}

// With a tween, the label is cleared when the tween finishes and calls ResetAlpha;
// m_messageShowing stays true until then, which also holds back the kRun delay. Without a tween
// nothing would make that call, so it is made here directly.
void TutorialWindow::HideMessage()
{
    if (CTweenResetter* tween = m_tweenReseter.get(); tween != nullptr && tween->m_tween)
        tween->ResetTweenIfChangingEnabled(true);
    else
        ResetAlpha();
}

// Ends a message, whether called by the finished tween or directly. The tween is turned off before
// the alpha is written. Zero is written exactly, which matters because Update and
// EpisodeEvaluation compare LabelAlpha() with 0.0f before they close the window.
void TutorialWindow::ResetAlpha()
{
    CTweenResetter* resetter = m_tweenReseter.get();
    QuorvEngine::UITweener* tween = resetter != nullptr ? resetter->m_tween.get() : nullptr;
    if (tween != nullptr)
    {
        CTweenResetter::SetDirection(tween, true);
        tween->SetEnabled(false);
    }
    SetLabelAlpha(0.0f);
    m_messageShowing = false;
    RewindTween();
}

void TutorialWindow::ShowWindow()
{
    if (TutorialUI* ui = m_tutorialUI.get(); ui != nullptr && !ui->entity()->activeSelf())
        ui->entity()->SetActive(true);
    RewindTween();
}

// Deactivates the TutorialUI's entity but leaves the lesson, its timer and m_messageShowing alone,
// so ShowWindow can bring the same message back.
void TutorialWindow::HideWindow()
{
    if (TutorialUI* ui = m_tutorialUI.get(); ui != nullptr && ui->entity()->activeSelf())
        ui->entity()->SetActive(false);
}

// ------------------------------------------------------------------------------------------ lifecycle

void TutorialWindow::OnEnable()
{
    // m_modeRegistered records that the registration really took place, so OnDisable unregisters
    // only what was registered here.
    if (GameMaster* master = Master(); master != nullptr && master->m_gameModeManager)
    {
        master->m_gameModeManager->RegisterOnModeChanged(this, &TutorialWindow::ModeChange);
        m_modeRegistered = true;
    }
    HideWindow();
    COverlayWindow::OnEnable();
}

void TutorialWindow::OnDisable()
{
    // GameMaster and its mode manager are looked up again, as either may be gone by the time the
    // window is disabled.
    if (GameMaster* master = Master(); m_modeRegistered && master != nullptr && master->m_gameModeManager)
        master->m_gameModeManager->UnregisterOnModeChanged(this, &TutorialWindow::ModeChange);
    m_modeRegistered = false;
    HideWindow();
    COverlayWindow::OnDisable();
}

// Brings the window to a known state for a new run: partner windows found, tween hooked, label
// hidden and the progress flags of an earlier run cleared. The lesson itself is not chosen here;
// that is up to SetTutorial.
void TutorialWindow::OnOpen()
{
    COverlayWindow::OnOpen();
    m_consequenceWindow = QuorvEngine::Ref<ConsequenceWindow>(CWindowManager::Find<ConsequenceWindow>());
    m_mobileHudWindow = QuorvEngine::Ref<MobileHUDWindow>(CWindowManager::Find<MobileHUDWindow>());
    if (CTweenResetter* resetter = m_tweenReseter.get())
    {
        resetter->Init();
        if (QuorvEngine::UITweener* tween = resetter->m_tween.get())
        {
            // The window can be opened more than once with the same tween, and a second delegate
            // would run ResetAlpha twice per finish. The test looks at the target alone, so any
            // delegate aimed at this window counts as already added.
            const bool added = std::any_of(tween->onFinished.begin(), tween->onFinished.end(),
                                           [this](const QuorvEngine::EventDelegate& d) { return d.target.get() == this; });
            if (!added)
                tween->onFinished.emplace_back(this, "ResetAlpha");
        }
    }
    ResetAlpha();
    m_pastFence = m_interactTriggerHit = m_messageShowing = m_lookSequence = false;
    m_walkInputPressed = m_cameraInputPressed = m_runInputPressed = false;
    m_hiddenByReminder = false;
    if (TutorialUI* ui = m_tutorialUI.get(); ui != nullptr && ui->m_greyArea)
        ui->m_greyArea->SetActive(false);
    const GameStateManager* states = GameMaster::States();
    // Numbering continues from the value NextLesson saved at the last kCloseWindow, or starts at 1
    // when nothing is stored.
    m_tutorialNumber = static_cast<int32_t>(states != nullptr ? states->GetFloatValue(c_tutorialStepKey, 1.0f) : 1.0f);
}

void TutorialWindow::_Close()
{
    // The timer stops first, so no message can come up after the close.
    StopTimer();
    if (TutorialUI* ui = m_tutorialUI.get())
        ui->SetMessage(eCurrentLesson::kCloseWindow, m_currentEpisode, 0);
    CommonTools::Output::Msg("TutorialWindow: closed");
    COverlayWindow::_Close();
}

// ------------------------------------------------------------------------------------------ queries

eGameMode TutorialWindow::Mode() const
{
    // Without a mode manager the result is kNone, which fails the free-roam tests: most lesson
    // delays then stand still and episode 1 is not evaluated.
    const GameMaster* master = Master();
    return master != nullptr && master->m_gameModeManager ? master->m_gameModeManager->CurrentMode() : eGameMode::kNone;
}

// Looked up on first use and again whenever the reference has become empty, so it can still be
// null and callers must test it.
CharController* TutorialWindow::Character()
{
    if (!m_quennaCharController)
        if (GameMaster* master = Master())
            m_quennaCharController = QuorvEngine::Ref<CharController>(master->mainCharacter());
    return m_quennaCharController.get();
}

// Looks at the character's real movement instead of the input, so walking counts whichever control
// started it. The squared length is enough for a comparison with zero.
bool TutorialWindow::WalkPressed() const
{
    const GameMaster* master = Master();
    const CharController* character = master != nullptr ? master->mainCharacter() : nullptr;
    const QuorvEngine::NavMeshAgent* agent = character != nullptr ? character->m_navAgent.get() : nullptr;
    return agent != nullptr && agent->velocity().sqrMagnitude() > 0.0f;
}

// Counts in free roam and customization, the two modes whose lessons ask for camera movement.
// Joystick axes must be held; mouse axes must exceed 0.1, so a jitter of 0.05 does not finish a
// lesson.
bool TutorialWindow::CameraMoved() const
{
    const eGameMode mode = Mode();
    const InputManager* input = Input();
    if (input == nullptr || (mode != eGameMode::kFreeRoam && mode != eGameMode::kCustomization))
        return false;
    auto held = [input](eGameInput game) { return input->GetInputState(game) == eInputState::kHeld; };
    return held(eGameInput::kCameraXJoy) || held(eGameInput::kCameraYJoy) || input->GetAxis(eGameInput::kCameraXMouse) > 0.1f ||
           input->GetAxis(eGameInput::kCameraYMouse) > 0.1f;
}

bool TutorialWindow::RunPressed() const
{
    const GameMaster* master = Master();
    const CharController* character = master != nullptr ? master->mainCharacter() : nullptr;
    return character != nullptr && character->m_navAgentRunning;
}

bool TutorialWindow::IsCustomization() const
{
    return m_currentLesson == Lesson::kCustomizationCamera || m_currentLesson == Lesson::kCustomizationInteract;
}

bool TutorialWindow::SwipeMenuOpen() const
{
    const MobileHUDWindow* hud = m_mobileHudWindow.get();
    return hud != nullptr && hud->SlideBarOpen();
}

// ------------------------------------------------------------------------------------------ frame

void TutorialWindow::Update()
{
    const CWindowManager* windows = CWindowManager::Singleton();
    const ConsequenceWindow* consequence = m_consequenceWindow.get();
    // An open consequence window covers the tutorial only while its top left part is active; the
    // pause window always does. The panel's alpha is changed rather than the label's, because
    // LabelAlpha() decides when the window may close.
    const bool covered = (consequence != nullptr && windows != nullptr && windows->IsWindowOpen(consequence) && consequence->TopLeftActive()) ||
                         (windows != nullptr && windows->IsWindowOpen("PauseWindow"));
    if (QuorvEngine::UIPanel* panel = m_panel.get(); panel != nullptr && panel->alpha() != (covered ? 0.0f : 1.0f))
        panel->SetAlpha(covered ? 0.0f : 1.0f);

    // Runs in every mode and while covered, so the reported duration is the whole time spent on
    // the lesson, in milliseconds.
    m_tutorialStepTimer += QuorvEngine::Time::deltaTime() * 1000.0f;

    // kE4 is tested first, so a customization lesson there also goes to EpisodeEvaluation and ends
    // in Invalid.
    if (m_currentEpisode == Episode::kE4)
        EpisodeEvaluation(4);
    else if (IsCustomization())
        CustomizationEvaluation(static_cast<int32_t>(m_currentEpisode) + 1);
    else
        EpisodeEvaluation(static_cast<int32_t>(m_currentEpisode) + 1);
    // The evaluation may have closed the window, in which case the rest of the frame must not show
    // it or close it again.
    if (!entity()->activeInHierarchy())
        return;

    // Hides the message while the objective reminder holds the camera. m_hiddenByReminder makes
    // each change happen once, and makes sure that only a hide done here is undone here. The
    // objective lesson is left out because it depends on that reminder.
    if (m_currentEpisode != Episode::kE4 && m_currentLesson != Lesson::kObjective && m_currentLesson != Lesson::kCloseWindow &&
        Mode() == eGameMode::kFreeRoam)
    {
        if (ObjectiveReminder::cameraLocked && !m_hiddenByReminder)
        {
            HideWindow();
            m_hiddenByReminder = true;
        }
        else if (!ObjectiveReminder::cameraLocked && m_hiddenByReminder)
        {
            ShowWindow();
            m_hiddenByReminder = false;
        }
    }

    const GameMaster* master = Master();
    // A scene exit node means the scene is about to end, so the tutorial closes whatever the
    // lesson.
    if (master != nullptr && master->m_graphManager &&
        QuorvEngine::AsRegistered<PlotloomData::GraphObjects::SceneExitGraphObject>(master->m_graphManager->CurrentGraphNode()) != nullptr)
    {
        CloseWindow();
        return;
    }
    // Nothing is left to teach once walking, camera and running have been done and the fence is
    // passed; the close still waits for the label to vanish.
    if (m_walkInputPressed && m_cameraInputPressed && m_runInputPressed && m_pastFence && LabelAlpha() == 0.0f)
        CloseWindow();
}

// Sets the lesson directly instead of through NextLesson, so nothing is reported and the number
// stays. The kCloseWindow case closes the window on a later frame, when the label's alpha is zero.
void TutorialWindow::Invalid()
{
    m_currentLesson = Lesson::kCloseWindow;
    CommonTools::Output::ErrorMsg("Invalid tutorial state, closing window");
}

// While the message shows, the text follows the swipe menu: step 0 with the menu shut, step 1 with
// it open. The lesson is finished when the reminder locks the camera, which happens as the
// objective is shown.
void TutorialWindow::ObjectiveCheck()
{
    if (!ObjectiveReminder::InObjectiveReminder() && m_messageShowing)
    {
        const bool open = SwipeMenuOpen();
        TutorialUI* ui = m_tutorialUI.get();
        if (open && ui != nullptr && ui->m_greyArea && ui->m_greyArea->activeSelf())
            ui->m_greyArea->SetActive(false);
        // Rebuilt only when the step changes: the text is the same otherwise.
        const int32_t step = open ? 1 : 0;
        if (ui != nullptr && ui->m_objectiveReminderStep != step)
            ui->SetMessage(m_currentLesson, m_currentEpisode, step);
    }
    if (Character() != nullptr && ObjectiveReminder::cameraLocked)
        NextLesson(Lesson::kCloseWindow);
}

// Takes the episode counted from 1. Episode 1 goes from camera to walk, then to interact, or
// straight to run if the fence is passed. Episode 2 goes from walk to run, and later ones from
// walk to camera to interact. Episode 1 is evaluated in free roam only, as its lessons are also
// driven by ModeChange.
void TutorialWindow::EpisodeEvaluation(int32_t episode)
{
    if (!AcceptingInput() || (episode == 1 && Mode() != eGameMode::kFreeRoam))
        return;
    switch (m_currentLesson)
    {
    case Lesson::kWalk:
        if (WalkPressed())
        {
            if (episode == 1)
                NextLesson(m_pastFence ? Lesson::kRun : Lesson::kInteract);
            else
                NextLesson(episode == 2 ? Lesson::kRun : Lesson::kCamera);
            m_walkInputPressed = true;
        }
        break;
    case Lesson::kCamera:
        // From episode 3 on, a player who already interacts needs no camera hint, so the window
        // closes without waiting for camera movement.
        if (episode >= 3 && m_interacting)
        {
            m_interacting = false;
            CloseWindow();
            return;
        }
        if (CameraMoved())
        {
            NextLesson(episode == 1 ? Lesson::kWalk : Lesson::kInteract);
            m_cameraInputPressed = true;
        }
        break;
    case Lesson::kRun:
        // m_runInputPressed may have been set during an earlier lesson, in which case this one is
        // finished at once.
        if (RunPressed() || m_runInputPressed)
        {
            NextLesson(Lesson::kCloseWindow);
            if (episode == 1)
            {
                m_runInputPressed = true;
                if (AnimPast(Character(), CharAnimSet::kObjectiveLookEnter, 0.65f))
                    NextLesson(Lesson::kCloseWindow);
            }
            else
                m_walkInputPressed = true;
        }
        break;
    case Lesson::kInteract:
        // Episode 1 is left out because there ModeChange ends the lesson, when the game returns to
        // free roam after the interaction.
        if (episode != 1 && m_interacting)
        {
            m_interacting = false;
            CloseWindow();
            return;
        }
        break;
    case Lesson::kObjective:
    {
        const GameMaster* master = Master();
        const FollowCamera* follow = master != nullptr ? master->followCamera() : nullptr;
        if (episode != 1 && follow != nullptr && follow->m_isFreelook)
        {
            if (LabelAlpha() > 0.0f)
                SetLabelAlpha(0.0f);
        }
        else
            ObjectiveCheck();
        break;
    }
    case Lesson::kCloseWindow:
        // NextLesson may have started a fade just before, so closing waits until it has finished.
        if (LabelAlpha() == 0.0f)
        {
            CloseWindow();
            return;
        }
        break;
    case Lesson::kTelescope:
        if (episode != 4)
        {
            Invalid();
            break;
        }
        if (CWindowManager* windows = CWindowManager::Singleton())
            windows->BringToFront(this);
        // The puzzle counts as over when it is inactive and the game is back in free roam; either
        // alone is not enough.
        if (Mode() == eGameMode::kFreeRoam && !TelescopePuzzle::m_puzzelActive)
            NextLesson(Lesson::kCloseWindow);
        break;
    default: Invalid(); break;
    }
    // Remembers running during any episode 1 lesson, so that ModeChange can later skip the run
    // lesson for a player who already does it.
    if (episode == 1)
        if (const InputManager* input = Input();
            input != nullptr && (input->GetInputState(eGameInput::kJog) == eInputState::kHeld || input->GetAxis(eGameInput::kJog) > 0.0f))
            m_runInputPressed = true;
}

// The stored value is the last episode whose customization tutorial was completed, so each episode
// teaches it once. With 1 stored, episode 1 closes at once (1 > 0), while episode 2 still runs (1
// > 1 is false) and stores 2 at its end.
void TutorialWindow::CustomizationEvaluation(int32_t episode)
{
    GameStateManager* states = GameMaster::States();
    const GameStateModel* model = states != nullptr ? states->GetCurrentModel() : nullptr;
    if (model != nullptr && model->HasFloatDictValue(c_CustomizationKey) &&
        model->GetFloatDictValue(c_CustomizationKey, 0.0f) > static_cast<float>(episode - 1))
    {
        NextLesson(Lesson::kCloseWindow);
        CloseWindow();
        return;
    }
    if (m_currentLesson == Lesson::kCustomizationInteract)
    {
        if (m_interacting)
        {
            m_interacting = false;
            NextLesson(Lesson::kCloseWindow);
            CloseWindow();
            // A model can only have come from a non-null states, so this test covers both
            // pointers.
            if (model != nullptr)
                states->SetFloatValue(c_CustomizationKey, static_cast<float>(episode));
        }
    }
    else if (CameraMoved())
        NextLesson(Lesson::kCustomizationInteract);
}

// ------------------------------------------------------------------------------------------ modes

void TutorialWindow::ModeChange(eGameMode newMode, eGameMode /*previousMode*/)
{
    if (Mode() == eGameMode::kMainMenu)
        CloseWindow();
    // Customization has lessons of its own, so the UI stays active here while other modes outside
    // free roam hide it.
    if (newMode == eGameMode::kCustomization)
    {
        RewindTween();
        return;
    }
    if (newMode != eGameMode::kFreeRoam)
    {
        HideWindow();
        return;
    }
    ShowWindow();
    switch (m_currentLesson)
    {
    case Lesson::kWalk:
        // Returning to free roam starts the walk delay afresh. ResetAlpha then clears the label at
        // once instead of letting it fade.
        NextLesson(Lesson::kWalk);
        ResetAlpha();
        break;
    case Lesson::kCamera:
        // Coming back after the trigger area was reached means the fence is passed, unless the
        // interaction was just a look.
        if (m_interactTriggerHit)
        {
            m_pastFence = !m_lookSequence;
            RewindTween();
        }
        break;
    case Lesson::kRun:
    case Lesson::kInteract:
        if (!m_interactTriggerHit)
            break;
        // A look leaves the lesson as it is. A real interaction ends kInteract and leads to kRun,
        // or directly to closing if the player has already run; a kRun lesson closes under the
        // same condition.
        if (m_lookSequence)
            RewindTween();
        else if (m_currentLesson == Lesson::kRun)
        {
            ResetAlpha();
            if (m_runInputPressed)
                NextLesson(Lesson::kCloseWindow);
        }
        else
        {
            ResetAlpha();
            m_pastFence = true;
            NextLesson(m_runInputPressed ? Lesson::kCloseWindow : Lesson::kRun);
        }
        break;
    case Lesson::kObjective: RewindTween(); break;
    case Lesson::kTelescope:
        SetLabelAlpha(1.0f);
        if (CTweenResetter* tween = m_tweenReseter.get())
            tween->ResetTween(false);
        break;
    default: break;
    }
    if (m_currentEpisode != Episode::kE1 && m_currentLesson == Lesson::kRun)
        RewindTween();
}

// ------------------------------------------------------------------------------------------ trigger

void TutorialTrigger::OnTriggerEnter(QuorvEngine::Collider* /*other*/)
{
    // Reaching an interact area sets a flag that lets the kInteract delay count in kE1 and lets
    // ModeChange recognise a finished interaction. The flag holds until OnOpen clears it, so
    // entering again changes nothing, and the log line appears just for the first entry. A kRun
    // trigger only stores the window.
    TutorialWindow* window = CWindowManager::Find<TutorialWindow>();
    m_tutorialWindow = QuorvEngine::Ref<TutorialWindow>(window);
    if (window == nullptr || m_triggerType != eTriggerType::kInteract)
        return;
    if (!window->m_interactTriggerHit)
        CommonTools::Output::Msg("TutorialTrigger: interact area reached");
    window->m_interactTriggerHit = true;
}
