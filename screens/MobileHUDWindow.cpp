/*
 * Keeps the touch HUD in step with the game mode and the player's taps. GameModeChanged sets the
 * buttons and movement controls once per change, while Update polls the mode each frame to fade
 * the HUD and, in free roam, to swap the controls for the exit button. Both work through
 * m_buttonSlideBarHidden, since an open side bar keeps the HUD visible in cutscene-like modes.
 * OnClick only leaves a flag for Update to consume. The button handlers pass the request on, and
 * most of them then move the side bar.
 */
#include "screens/MobileHUDWindow.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UITweener.h"
#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"
#include "game/catalogue/GameDataManager.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "screens/BurnerSMSWindow.h"
#include "screens/FreeRoamWindow.h"
#include "screens/ObjectiveReminder.h"
#include "story/FreeroamObject.h"
#include "story/GraphManager.h"
#include "story/Sequence.h"
#include "timeline/Timeline.h"
#include "ui/hub/BrimorUI.h"
#include "ui/widgets/ButtonTweener.h"
#include "ui/widgets/FallthroughUI.h"
#include "ui/widgets/FreeroamControlsUI.h"
#include "ui/widgets/MobileHudUI.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(MobileHUDWindow, "MobileHUDWindow", COverlayWindow)
{
    type.Field("m_freeroamControls", &MobileHUDWindow::m_freeroamControls);
    type.Field("m_mobileHudUI", &MobileHUDWindow::m_mobileHudUI);
    type.Field("m_buttonSlideBarTweens", &MobileHUDWindow::m_buttonSlideBarTweens);
    type.Field("m_exitButton", &MobileHUDWindow::m_exitButton);
    type.Field("m_TweenVisibility", &MobileHUDWindow::m_TweenVisibility);
    type.Field("m_secondsTillFade", &MobileHUDWindow::m_secondsTillFade);
    type.Message("JournalButtonClicked", &MobileHUDWindow::JournalButtonClicked);
    type.Message("PauseButtonClicked", &MobileHUDWindow::PauseButtonClicked);
    type.Message("SkipButtonClicked", &MobileHUDWindow::SkipButtonClicked);
    type.Message("ObjectiveReminderButtonClicker", &MobileHUDWindow::ObjectiveReminderButtonClicker);
    type.Message("ToggleButtonSlideBar", &MobileHUDWindow::ToggleButtonSlideBar);
    type.Message("LeaveObjectiveReminder", &MobileHUDWindow::LeaveObjectiveReminder);
}

namespace {

GameMaster* Master() { return GameMaster::Instance(); }

// Gives kNone while the game master or its mode manager is missing, which sends Update to its
// default case.
eGameMode CurrentMode()
{
    const GameMaster* master = Master();
    return master != nullptr && master->m_gameModeManager ? master->m_gameModeManager->CurrentMode() : eGameMode::kNone;
}

void ShowControls(FreeroamControlsUI* controls, bool shown)
{
    // Acts only on a real change, so Update can call this every frame without repeating SetActive.
    if (controls != nullptr && controls->entity()->activeSelf() != shown)
        controls->entity()->SetActive(shown);
}

void Note(const char* what)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record(what);
}

}  // namespace

// ------------------------------------------------------------------------------------------ lifecycle

void MobileHUDWindow::OnEnable()
{
    COverlayWindow::OnEnable();
    // Every enable starts from the same state, with the bar folded and the exit button hidden,
    // whatever was showing when the window was last disabled.
    ResetButtonSlideBar();
    SetExitButtonShown(false);
    if (FallthroughUI* fallthrough = FallthroughUI::Instance())
        fallthrough->RegisterFallthroughTarget(this);
}

void MobileHUDWindow::OnDisable()
{
    // Undoes the registration made in OnEnable, so taps are asked for only while the window is
    // enabled.
    if (FallthroughUI* fallthrough = FallthroughUI::Instance())
        fallthrough->UnregisterFallthroughTarget(this);
    COverlayWindow::OnDisable();
}

// ------------------------------------------------------------------------------------------ side bar

void MobileHUDWindow::ResetButtonSlideBar()
{
    Note("MobileHUDWindow.ResetButtonSlideBar");
    for (const auto& tween : m_buttonSlideBarTweens)
        if (QuorvEngine::UITweener* t = tween.get())
        {
            // Play(true) alone would slide the bar over time, as RetractSlideBar does. Setting the
            // factor to 1 and sampling there puts each tween at its retracted end at once.
            t->Play(true);
            t->SetTweenFactor(1.0f);
            t->Sample(1.0f, true);
        }
    m_buttonSlideBarHidden = true;
}

void MobileHUDWindow::RetractSlideBar()
{
    for (const auto& tween : m_buttonSlideBarTweens)
        if (QuorvEngine::UITweener* t = tween.get())
            t->Play(true);
    m_buttonSlideBarHidden = true;
}

void MobileHUDWindow::ExpandSlideBar()
{
    // The background tween is adjusted before the tweens start, not while they are already
    // playing.
    if (MobileHudUI* row = m_mobileHudUI.get())
        row->AdjustBackgroundTweenToFit();
    for (const auto& tween : m_buttonSlideBarTweens)
        if (QuorvEngine::UITweener* t = tween.get())
            t->Play(false);
    m_buttonSlideBarHidden = false;
}

void MobileHUDWindow::ToggleButtonSlideBar()
{
    if (m_buttonSlideBarHidden)
        ExpandSlideBar();
    else
        RetractSlideBar();
    CommonTools::Output::Msg(m_buttonSlideBarHidden ? "MobileHUDWindow: side bar retracted" : "MobileHUDWindow: side bar expanded");
}

// ------------------------------------------------------------------------------------------ modes

void MobileHUDWindow::GameModeChanged(eGameMode mode)
{
    m_mode = mode;
    if (CallRecorder::IsRecording())
        CallRecorder::Record("MobileHUDWindow.GameModeChanged " + QuorvEngine::EnumValueName(mode));
    const GameMaster* master = Master();
    // Without a graph manager skipping counts as enabled. The reminder is the other way round: it
    // is not shown without game data, nor in episode 4.
    const bool skipEnabled = master == nullptr || !master->m_graphManager || master->m_graphManager->CanSkip();
    const bool reminderShown = master != nullptr && master->m_gameDataManager && master->m_gameDataManager->currentEpisodeNumber() != 4;
    const FreeRoamWindow* freeRoam = CWindowManager::Find<FreeRoamWindow>();
    const bool burnerShown = freeRoam != nullptr && freeRoam->m_shouldShowBurner;

    // Enabled and shown are separate answers: the mode decides the first, the game's state the
    // second. In a dialog of episode 2 the reminder button is passed as active but not enabled, so
    // it keeps its place in the row.
    bool burnerEnabled = true;
    bool reminderEnabled = true;
    switch (mode)
    {
    case eGameMode::kDialog:
    case eGameMode::kCutscene:
        ShowControls(m_freeroamControls.get(), false);
        reminderEnabled = false;
        break;
    case eGameMode::kCustomization:
    case eGameMode::kPosterView:
        ShowControls(m_freeroamControls.get(), true);
        RetractSlideBar();
        burnerEnabled = false;
        reminderEnabled = false;
        break;
    case eGameMode::kFreeRoam:
    {
        ShowControls(m_freeroamControls.get(), true);
        const auto* area = master != nullptr && master->m_graphManager ? master->m_graphManager->GetCurrentMode<PlotloomData::FreeroamObject>() : nullptr;
        // Only an area marked as free look turns the reminder off; when no free-roam object is
        // found it stays enabled.
        reminderEnabled = area == nullptr || !area->isFreeLook;
        break;
    }
    // Other modes leave the movement controls as the previous mode set them.
    default: break;
    }

    MobileHudUI* row = m_mobileHudUI.get();
    if (row == nullptr)
        return;
    const bool collector = master != nullptr && master->m_gameModeManager && master->m_gameModeManager->collectableMode;
    row->ToggleButtonsEnabled(true, true, reminderEnabled, skipEnabled, burnerEnabled);
    row->ToggleButtonsActive(true, true, reminderShown, collector, burnerShown);
    row->SwapSprite(reminderShown);
}

// ------------------------------------------------------------------------------------------ frame

bool MobileHUDWindow::Visible() const
{
    // Reads the direction, not the progress: the answer changes as soon as a fade starts, before
    // it has finished. A HUD without a tween counts as visible.
    const QuorvEngine::UITweener* tween = m_TweenVisibility.get();
    return tween == nullptr || tween->direction() == QuorvEngine::UITweener::Direction::Forward;
}

void MobileHUDWindow::Fade(bool in)
{
    QuorvEngine::UITweener* tween = m_TweenVisibility.get();
    if (tween == nullptr)
        return;
    const bool forward = tween->direction() == QuorvEngine::UITweener::Direction::Forward;
    // Update asks for a fade every frame, so a tween already heading the right way is left alone
    // while it runs or once it has arrived. A forward tween that is disabled at factor 0 passes
    // this test and is played.
    if (forward == in && (tween->enabled() || tween->tweenFactor() == (in ? 1.0f : 0.0f)))
        return;
    CommonTools::Output::Msg(in ? "MobileHUDWindow: HUD fades in" : "MobileHUDWindow: HUD fades out");
    tween->Play(in);
}

void MobileHUDWindow::SetExitButtonShown(bool shown)
{
    ButtonTweener* button = m_exitButton.get();
    if (button != nullptr && button->entity()->activeSelf() != shown)
        button->entity()->SetActive(shown);
}

void MobileHUDWindow::Update()
{
    const eGameMode mode = CurrentMode();
    if (m_TweenVisibility)
    {
        switch (mode)
        {
        case eGameMode::kDialog:
        case eGameMode::kCustomization:
        case eGameMode::kCutscene:
        case eGameMode::kVideo:
            // An open bar counts as a tap in every frame, so the countdown starts only once the
            // bar is folded. With the last tap at 20 seconds and the default delay of 5, the fade
            // out starts just after 25.
            if (!m_FallthroughInputDetected && m_buttonSlideBarHidden)
            {
                if (QuorvEngine::Time::time() - m_previousTapTime > m_secondsTillFade)
                    Fade(false);
            }
            else
            {
                // The flag is cleared only here. A tap made in another mode therefore stays
                // pending and shows the HUD when one of these modes begins.
                m_FallthroughInputDetected = false;
                m_previousTapTime = QuorvEngine::Time::time();
                Fade(true);
            }
            break;
        case eGameMode::kPosterView: Fade(false); break;
        default:
        {
            const GameMaster* master = Master();
            BurnerSMSWindow* burner = master != nullptr && master->m_brimorUI ? master->m_brimorUI->BurnerWindow() : nullptr;
            // An open burner window takes the HUD's place: the bar folds and the HUD fades out
            // until that window is inactive or disabled.
            if (burner != nullptr && burner->entity()->activeInHierarchy() && burner->enabled())
            {
                // Tested first so the retracting tweens are started once and not on every frame.
                if (!m_buttonSlideBarHidden)
                    RetractSlideBar();
                Fade(false);
            }
            else
                Fade(true);
            break;
        }
        }
    }
    // Outside the tween test, so it also works for a HUD without a fade. Exactly one of controls
    // and exit button is asked for, which overrides the controls GameModeChanged showed if the
    // reminder is open.
    if (mode == eGameMode::kFreeRoam)
    {
        const bool inReminder = ObjectiveReminder::m_inObjectiveReminder;
        ShowControls(m_freeroamControls.get(), !inReminder);
        SetExitButtonShown(inReminder);
    }
}

void MobileHUDWindow::OnClick() { m_FallthroughInputDetected = true; }

// ------------------------------------------------------------------------------------------ buttons

void MobileHUDWindow::JournalButtonClicked()
{
    GameMaster* master = Master();
    if (master == nullptr)
        return;
    if (master->m_brimorUI)
        master->m_brimorUI->OpenJournal({});
    // Folds the bar at once, even if there was no UI to open the journal.
    ResetButtonSlideBar();
}

void MobileHUDWindow::PauseButtonClicked()
{
    CWindowManager* windows = CWindowManager::Singleton();
    if (windows == nullptr)
        return;
    windows->OpenWindow("PauseWindow", false);
    ResetButtonSlideBar();
}

void MobileHUDWindow::SkipButtonClicked()
{
    GameMaster* master = Master();
    if (master != nullptr && master->m_graphManager)
        master->m_graphManager->SkipPressed();
}

void MobileHUDWindow::ObjectiveReminderButtonClicker()
{
    if (ObjectiveReminder::m_inObjectiveReminder)
        ObjectiveReminder::ExitObjectiveReminder();
    else
        ObjectiveReminder::EnterObjectiveReminder();
    // The state is read again after the call, so the message tells the result and not the request.
    CommonTools::Output::Msg(ObjectiveReminder::m_inObjectiveReminder ? "MobileHUDWindow: objective reminder asked for"
                                                                       : "MobileHUDWindow: objective reminder dismissed");
    // Toggles instead of folding: an open bar slides shut, but a folded one would slide out.
    ToggleButtonSlideBar();
}

void MobileHUDWindow::LeaveObjectiveReminder()
{
    ObjectiveReminder::ExitObjectiveReminder();
    CommonTools::Output::Msg("MobileHUDWindow: objective reminder left by its exit button");
    ResetButtonSlideBar();
}
