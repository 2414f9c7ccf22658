/*
 * Connects game happenings to the windows that show them: mode changes, key presses, story events,
 * user changes and a lost controller end in a window being opened, closed or told something. Init
 * subscribes to the events and opens the first window; after that Update polls the pause, journal
 * and skip inputs that suit the current mode, while ModeChanged closes the old mode's window
 * before it opens the new one's. Windows come in with bundles, so they are looked up when needed
 * and a missing one is skipped. The static fields for free look, the profile label and the menu
 * sounds do not depend on a window being there.
 */
#include "ui/hub/BrimorUI.h"

#include <utility>

#include <fmt/format.h>

#include "audio/ZaltAudioVoice.h"
#include "camera/FollowCamera.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Cursor.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIRoot.h"
#include "foundation/text/OmbrelLanguage.h"
#include "foundation/util/CallRecorder.h"
#include "frontend/MainMenuWindow.h"
#include "frontend/PauseWindow.h"
#include "frontend/SceneSelectionWindow.h"
#include "frontend/SplashScreenWindow.h"
#include "game/catalogue/GameDataManager.h"
#include "game/levels/LevelManager.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "save/GameDataSaveManager.h"
#include "save/OmbrelUserManager.h"
#include "screens/BTTutorialWindow.h"
#include "screens/BacktalkManager.h"
#include "screens/BurnerSMSWindow.h"
#include "screens/ConsequenceWindow.h"
#include "screens/DialogWindow.h"
#include "screens/DiaryTabUI.h"
#include "screens/FreeRoamWindow.h"
#include "screens/ImageOverlayWindow.h"
#include "screens/InventoryWindow.h"
#include "screens/JournalWindow.h"
#include "screens/MobileHUDWindow.h"
#include "screens/SubtitleWindow.h"
#include "story/DialogChoiceGraphObject.h"
#include "story/FreeroamObject.h"
#include "story/GameStateManager.h"
#include "story/GraphManager.h"
#include "story/PostersGraphObject.h"
#include "story/Sequence.h"
#include "storydata/EpisodeObject.h"
#include "storydata/LevelObject.h"
#include "ui/input/InputManager.h"
#include "ui/input/TapNavigation.h"
#include "ui/input/VirtualKeyboard.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/CWindowManager.h"
#include "ui/windows/LoadingWindow.h"
#include "ui/windows/TransitionWindow.h"
#include "ui/windows/UI3DCamera.h"

namespace {

// Null when either the game master or its mode manager is missing, so callers have a single
// pointer to test.
GameModeManager* Modes()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_gameModeManager.get() : nullptr;
}

// Gives -1 when there is no catalogue. The callers' comparisons then treat it like an early
// episode: -1 > 3 is false in OpenJournal, so the journal is used, and -1 < 4 is true in
// LoadLevelUI.
int32_t CurrentEpisodeNumber()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr && master->m_gameDataManager ? master->m_gameDataManager->currentEpisodeNumber() : -1;
}

// Only the kDown state counts as a press, and a missing input manager reads as no press.
bool InputDown(eGameInput input)
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr && master->m_inputManager && master->m_inputManager->GetInputState(input) == eInputState::kDown;
}

// Pairs with TakeInput: a reader asks here first and takes the press once it acts on it, so that
// one key press does not do two things in the same frame.
bool InputTaken(eGameInput input)
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr && master->m_inputManager && master->m_inputManager->InputTaken(input);
}

void TakeInput(eGameInput input)
{
    GameMaster* master = GameMaster::Instance();
    if (master != nullptr && master->m_inputManager)
        master->m_inputManager->TakeInput(input);
}

// The checks that stop the pause and the journal inputs: a window that blocks pause, or a user prompt.
bool PauseInputBlocked()
{
    // Without a window manager only the user prompt can block.
    const CWindowManager* windows = CWindowManager::Singleton();
    return (windows != nullptr && windows->PauseBlocked()) || OmbrelUserManager::BlockingUserForPrompt();
}

// In this mode the idle timer does not open the pause window, the journal key does nothing, and
// LoadLevelUI keeps the main menu's bundle and art loaded.
bool ZenJukeboxMode()
{
    const GameModeManager* modes = Modes();
    return modes != nullptr && modes->zenJukeboxMode;
}

}  // namespace

// The profile display is subscribed here and not in Init, so a user change that comes before Start
// already updates the label. The two callbacks act when their bundle is in, which may be before or
// after Init has run.
BrimorUI::BrimorUI()
{
    CallRecorder::Record("new BrimorUI");
    m_bundles.LoadBundle(c_atlasBundle);
    // The splash asked for before its bundle was in opens once it is.
    m_bundles.LoadBundle(c_splashBundle, {}, [this] {
        // The test itself clears the flag, so one pending request opens the splash at most once.
        // With no request pending the window is not even looked up.
        if (std::exchange(m_splashPending, false) && Window("SplashScreenWindow") != nullptr)
            Open("SplashScreenWindow");
    });
    m_bundles.LoadBundle(c_alwaysLoadedBundle, {}, [this] {
        if (s_announceUIOnFirstStep)
            UISceneLoaded();
    });
    OmbrelUserManager::onUserChanged.Subscribe(this, &BrimorUI::SetupPlayerProfileDisplay);
}

// Takes back the subscriptions made by the constructor and by Init, because they hold a pointer to
// this object. OpenSplashOnGameReady is among them since it may still be waiting for a user. The
// mode callbacks are removed only if the mode manager still exists.
BrimorUI::~BrimorUI()
{
    OmbrelUserManager::onUserChanged.Unsubscribe(this, &BrimorUI::SetupPlayerProfileDisplay);
    OmbrelUserManager::onUserChanged.Unsubscribe(this, &BrimorUI::OpenSplashOnGameReady);
    QuorvEngine::UIRoot::onScreenResize.Unsubscribe(this, &BrimorUI::OnScreenResize);
    if (GameModeManager* modes = Modes())
    {
        modes->UnregisterOnModeChanged(this, &BrimorUI::ModeChanged);
        modes->UnregisterOnModeReEnter(this, &BrimorUI::ModeReEnter);
    }
}

// ---- windows by name ----

CWindow* BrimorUI::Window(std::string_view name)
{
    // A window found here need not be open; IsOpen answers that. OpenSplash reads null as a window
    // that is not there yet.
    const CWindowManager* windows = CWindowManager::Singleton();
    return windows != nullptr ? windows->GetWindow(name) : nullptr;
}

bool BrimorUI::IsOpen(std::string_view name)
{
    const CWindowManager* windows = CWindowManager::Singleton();
    return windows != nullptr && windows->IsWindowOpen(name);
}

// Does nothing without a window manager, so callers need no check of their own.
void BrimorUI::Open(std::string_view name, bool reopen)
{
    if (CWindowManager* windows = CWindowManager::Singleton())
        windows->OpenWindow(name, reopen);
}

void BrimorUI::Close(std::string_view name)
{
    if (CWindowManager* windows = CWindowManager::Singleton())
        windows->CloseWindow(name);
}

// ---- start-up and the frame step ----

void BrimorUI::Start()
{
    CallRecorder::Record("BrimorUI.Start");
    Init();
}

// Runs its body once, since the flag set at the end turns later calls away. There are three ways
// to begin: the tool goes straight to free roam, a valid user or blocked user functions lead to
// the splash, and otherwise a sign-in is requested and the splash waits for the user change.
void BrimorUI::Init()
{
    if (m_initialized)
        return;
    GameMaster* master = GameMaster::Instance();
    if (master != nullptr && master->IsTool())
    {
        Open(FreeRoamWindow::c_windowName);
        // No splash opens in the tool, and it is the splash's hand-over that takes the start-up
        // loading picture down: left up, it would stand in the corner for the whole run.
        if (CWindowManager* windows = CWindowManager::Singleton())
            windows->RemoveLoading();
    }
    else if (OmbrelUserManager::UserFunctionsBlocked() || OmbrelUserManager::HasValidUser())
    {
        OpenSplash();
    }
    else
    {
        // Subscribed before the request, so a user change raised during the request itself is not
        // missed.
        OmbrelUserManager::onUserChanged.SubscribeOnce(this, &BrimorUI::OpenSplashOnGameReady);
        OmbrelUserManager::RequestSignIn(false, false);
    }
    QuorvEngine::UIRoot::onScreenResize.Subscribe(this, &BrimorUI::OnScreenResize);
    if (GameModeManager* modes = Modes())
    {
        modes->RegisterOnModeChanged(this, &BrimorUI::ModeChanged);
        modes->RegisterOnModeReEnter(this, &BrimorUI::ModeReEnter);
    }
    InitSoundParams();
    // Has to follow the registration above: ModeChanged is what opens the free-roam window, and it
    // would miss a mode set earlier.
    if (master != nullptr && master->IsQuorvWalkTestWorld() && master->m_gameModeManager)
        master->m_gameModeManager->SetMode(eGameMode::kFreeRoam);
    m_autoPauseTimer.Init(c_autoPauseTime);
    LoadMainMenuUI();
    m_initialized = true;
}

void BrimorUI::Update()
{
    CallRecorder::Record("BrimorUI.Update");
    // Until the UI bundles are in, the UI counts as in from the hub's first step on, unless it was
    // announced already; the save system starts on it.
    if (!std::exchange(m_firstStepTaken, true) && s_announceUIOnFirstStep)
    {
        const GameMaster* master = GameMaster::Instance();
        if (master == nullptr || !master->uiLoaded())
            UISceneLoaded();
    }
    // A reset request lasts one step. It is cleared before the camera is looked up, so it is
    // dropped if there is no 3D camera at that moment.
    if (m_reset3DCam)
    {
        m_reset3DCam = false;
        if (UI3DCamera* camera = CUIManager::s_ui3DCamera.get())
            camera->Reset();
    }
    if (const GameModeManager* modes = Modes())
    {
        // Pause is checked before the journal, because CheckForPause may open the pause window and
        // CheckForJournal then refuses to open over it. Cutscenes pass false, so the pause key
        // works there but idling never pauses them. Modes without a case poll none of these
        // inputs.
        switch (modes->CurrentMode())
        {
        case eGameMode::kDialog:
            CheckForPause(true);
            CheckForJournal();
            CheckForSkip();
            break;
        case eGameMode::kCustomization:
        case eGameMode::kFreeRoam:
            CheckForPause(true);
            CheckForJournal();
            break;
        case eGameMode::kCutscene:
            CheckForPause(false);
            CheckForJournal();
            CheckForSkip();
            break;
        default: break;
        }
    }
    const GameMaster* master = GameMaster::Instance();
    // Runs on each frame that the save operation lasts, not just its first, so the window behind
    // SaveStarted has to accept repeated calls.
    if (master != nullptr && master->m_saveManager && master->m_saveManager->IsProcessingSaveOperation())
        SaveStarted();
}

void BrimorUI::UISceneLoaded()
{
    // The bundle and the first frame may both announce the UI; the game master starts once.
    const GameMaster* master = GameMaster::Instance();
    if (master != nullptr && master->uiLoaded())
        return;
    // Without a game master the event still goes out, as there is nothing to tell that the UI was
    // announced before.
    CWindowManager::s_uiSceneLoaded.Invoke();
}

// ---- the per-frame checks ----

void BrimorUI::CheckForPause(bool checkTimer)
{
    // Leaves before the timer is touched, so the idle time counted so far is neither advanced nor
    // cleared while a prompt, the journal or the pause window is up.
    if (PauseInputBlocked() || IsOpen(JournalWindow::c_windowName) || IsOpen(PauseWindow::c_windowName))
        return;
    if (InputDown(eGameInput::kOpenPause))
    {
        // A window that took the same press this frame (Escape is also the back key) has used it.
        if (InputTaken(eGameInput::kOpenPause))
            return;
        // Taken before the window opens, so that code which asks InputTaken later in the frame
        // finds the press used.
        TakeInput(eGameInput::kOpenPause);
        Open(PauseWindow::c_windowName);
        // Idle time from before the pause must not count once the window is closed again.
        m_autoPauseTimer.Restart();
        return;
    }
    GameMaster* master = GameMaster::Instance();
    // These cases hold the timer as well: it keeps its value until a frame gets past this line.
    if (!checkTimer || ZenJukeboxMode() || (master != nullptr && master->Paused()))
        return;
    // The axes below are read only when these tests find nothing.
    bool input = QuorvEngine::Input::anyKeyDown() || QuorvEngine::Input::anyKey() || QuorvEngine::UICamera::isAxisInputInProgress();
    if (!input && master != nullptr && master->m_inputManager)
    {
        static constexpr eGameInput c_axes[] = {eGameInput::kMovementXNegative, eGameInput::kMovementXPositive, eGameInput::kMovementYNegative,
                                                eGameInput::kMovementYPositive, eGameInput::kCameraXJoy,        eGameInput::kCameraYJoy,
                                                eGameInput::kCameraXMouse,      eGameInput::kCameraYMouse};
        for (eGameInput axis : c_axes)
        {
            // Only exactly 0 counts as idle, as no dead zone is applied here: an axis value of
            // 0.01 is input and restarts the timer.
            if (master->m_inputManager->GetAxis(axis) != 0.0f)
            {
                input = true;
                break;
            }
        }
    }
    if (input)
    {
        m_autoPauseTimer.Restart();
        return;
    }
    // Only frames without input get this far, so the timer measures unbroken idleness. With two
    // idle seconds, a key press and three more idle seconds, it stands at three, not five.
    m_autoPauseTimer.Update(QuorvEngine::Time::deltaTime());
    if (m_autoPauseTimer.IsElapsed())
    {
        Open(PauseWindow::c_windowName);
        m_autoPauseTimer.Restart();
    }
}

void BrimorUI::CheckForJournal()
{
    // An open journal or map reads the key itself, to close.
    if (InputDown(eGameInput::kOpenJournal) && !InputTaken(eGameInput::kOpenJournal) && !PauseInputBlocked() &&
        !IsOpen(PauseWindow::c_windowName) && !IsOpen(JournalWindow::c_windowName) && !IsOpen("TreasureMapWindow") && !ZenJukeboxMode())
    {
        // The press is used up even if OpenJournal ends up opening nothing, for instance when the
        // map is still locked.
        TakeInput(eGameInput::kOpenJournal);
        OpenJournal({});
    }
}

void BrimorUI::CheckForSkip()
{
    // Passes the press on without taking it, and does not ask whether a window blocks pause; what
    // can be skipped is left to the graph manager.
    if (!InputDown(eGameInput::kSkipCutscene))
        return;
    GameMaster* master = GameMaster::Instance();
    if (master != nullptr && master->m_graphManager)
        master->m_graphManager->SkipPressed();
}

// ---- game modes ----

void BrimorUI::ModeChanged(eGameMode newMode, eGameMode previousMode)
{
    // The old mode is closed first because free look leaves a static flag behind that decides how
    // free roam is closed, and activating the new mode may set that flag again. A mode without a
    // case, such as a cutscene, changes only the touch HUD and the timer.
    switch (previousMode)
    {
    case eGameMode::kDialog: DeactivateDialogMode(); break;
    case eGameMode::kFreeRoam: DeactivateFreeRoamMode(); break;
    case eGameMode::kPosterView: DeactivatePosterMode(); break;
    case eGameMode::kMainMenu: DeactivateMainMenu(); break;
    default: break;
    }
    switch (newMode)
    {
    case eGameMode::kDialog: ActivateDialogMode(); break;
    case eGameMode::kCustomization: ActivateCustomizationMode(); break;
    case eGameMode::kFreeRoam: ActivateFreeRoamMode(); break;
    case eGameMode::kPosterView: ActivatePosterMode(); break;
    case eGameMode::kMainMenu:
        // Coming back from a video does not run ActivateMainMenu, so the window stack is not
        // cleared and the menu sounds are not checked.
        if (previousMode != eGameMode::kVideo)
            ActivateMainMenu();
        break;
    default: break;
    }
    RefreshMobileHUDActive(newMode);
    // Idle time gathered in the old mode does not count towards a pause in the new one.
    m_autoPauseTimer.Restart();
}

// For entering the mode that is already current. Free roam is closed and opened again, since the
// new node may differ from the last in being free look or not; closing still goes by the flag of
// the last one. Dialog has no case, so its choices are left as they are. Unlike ModeChanged, this
// does not restart the idle timer.
void BrimorUI::ModeReEnter(eGameMode mode)
{
    switch (mode)
    {
    case eGameMode::kCustomization: ActivateCustomizationMode(); break;
    case eGameMode::kFreeRoam:
        DeactivateFreeRoamMode();
        ActivateFreeRoamMode();
        break;
    case eGameMode::kPosterView:
        ActivatePosterMode();
        break;
    case eGameMode::kMainMenu: ActivateMainMenu(); break;
    default: break;
    }
    RefreshMobileHUDActive(mode);
}

// Replays the last mode change: the previous mode's window is closed again and the current mode's
// is opened, timer restart included.
void BrimorUI::CheckMode()
{
    if (const GameModeManager* modes = Modes())
        ModeChanged(modes->CurrentMode(), modes->PreviousMode());
}

void BrimorUI::RefreshMobileHUDActive(eGameMode mode)
{
    auto* hud = Window<MobileHUDWindow>();
    if (hud == nullptr)
        return;
    const bool active = hud->entity()->activeInHierarchy();
    // Depends on the order of eGameMode: the modes declared before kMainMenu get the touch HUD,
    // and kMainMenu and those after it close it. Where a new mode is placed in the enum therefore
    // decides whether it has the HUD.
    if (mode < eGameMode::kMainMenu)
    {
        if (!active)
        {
            // A level's story starts while its loading window still covers the screen. The touch HUD
            // waits for the window to close (closing it sets the mode again), so that it is neither
            // drawn over the loading art nor tapped through it.
            const LoadingWindow* loading = Window<LoadingWindow>();
            if (loading != nullptr && loading->entity()->activeInHierarchy())
                return;
            Open(MobileHUDWindow::c_windowName);
        }
        // Told on each refresh, also when the HUD was open already, because it has to follow a
        // change from one HUD mode to another. While a loading window holds the HUD back, this
        // line is not reached.
        hud->GameModeChanged(mode);
    }
    else if (active)
    {
        Close(MobileHUDWindow::c_windowName);
    }
}

// If the current node is not a dialog choice the node is null, yet SetDialogChoices still opens
// the window and passes the null on, so SetupChoices has to accept it.
void BrimorUI::ActivateDialogMode()
{
    GameMaster* master = GameMaster::Instance();
    auto* node = master != nullptr && master->m_graphManager
                     ? QuorvEngine::AsRegistered<PlotloomData::GraphObjects::DialogChoiceGraphObject>(master->m_graphManager->CurrentGraphNode())
                     : nullptr;
    SetDialogChoices(node);
}

// The dialog window outlives the mode while backtalk is going on. A missing backtalk manager
// counts as no backtalk, and the window closes.
void BrimorUI::DeactivateDialogMode()
{
    GameMaster* master = GameMaster::Instance();
    if (master == nullptr || !master->m_backtalkManager || !master->m_backtalkManager->InBacktalk())
        Close(DialogWindow::c_windowName);
}

void BrimorUI::ActivateCustomizationMode() { Open("CustomizationWindow"); }

// Free look and ordinary free roam share one window; the current free-roam node decides which it
// is. Without such a node the ordinary form is used.
void BrimorUI::ActivateFreeRoamMode()
{
    GameMaster* master = GameMaster::Instance();
    PlotloomData::FreeroamObject* freeroam =
        master != nullptr && master->m_graphManager ? master->m_graphManager->GetCurrentMode<PlotloomData::FreeroamObject>() : nullptr;
    if (freeroam != nullptr && freeroam->isFreeLook)
    {
        ActivateFreeLookMode(freeroam);
        return;
    }
    // Only ordinary free roam unlocks the follow camera; the free-look branch has returned by now.
    if (master != nullptr && master->followCamera() != nullptr)
        master->followCamera()->UnlockCamera();
    Open(FreeRoamWindow::c_windowName);
    // The journal stays on top of the free-roam window it was opened over.
    if (IsOpen(JournalWindow::c_windowName))
        Open(JournalWindow::c_windowName, true);
}

void BrimorUI::DeactivateFreeRoamMode()
{
    // Goes by the flag and not by the graph, whose current node may already be the next one when
    // the old mode is closed. Reading the node here could leave the view cookie open.
    if (FreeRoamWindow::s_isFreeLook)
        DeactivateFreeLookMode();
    else
        Close(FreeRoamWindow::c_windowName);
}

// Sets the flag before the window opens, so code that runs on opening already sees free look.
void BrimorUI::ActivateFreeLookMode(PlotloomData::FreeroamObject* /*freeroam*/)
{
    FreeRoamWindow::s_isFreeLook = true;
    EnableViewCookie();
    Open(FreeRoamWindow::c_windowName);
}

// Undoes the three steps of ActivateFreeLookMode. Clearing the flag matters for the next free
// roam, which would otherwise be closed as free look.
void BrimorUI::DeactivateFreeLookMode()
{
    FreeRoamWindow::s_isFreeLook = false;
    DisableViewCookie();
    Close(FreeRoamWindow::c_windowName);
}

void BrimorUI::ActivatePosterMode()
{
    GameMaster* master = GameMaster::Instance();
    // The mode alone is not enough: without a posters node as the current graph node the window
    // stays closed.
    if (master != nullptr && master->m_graphManager &&
        QuorvEngine::AsRegistered<PlotloomData::GraphObjects::PostersGraphObject>(master->m_graphManager->CurrentGraphNode()) != nullptr)
        Open("PosterWindow");
}

void BrimorUI::DeactivatePosterMode() { Close("PosterWindow"); }

// Does nothing while the splash is open, so the menu neither covers it nor starts its sounds
// early.
void BrimorUI::ActivateMainMenu()
{
    if (IsOpen("SplashScreenWindow"))
        return;
    // The stack is cleared before the menu opens; the other way round, the menu's own entry would
    // be lost with the rest.
    if (CWindowManager* windows = CWindowManager::Singleton())
        windows->ClearWindowStack();
    Open(MainMenuWindow::c_windowName);
    ZaltAudioManager* audio = ZaltAudioManager::s_audioManager;
    if (audio == nullptr)
        return;
    const ZaltPlayParams& music = GetCurrentMenuMusic();
    // Music that is already playing is left alone, so entering the menu a second time does not
    // start it over. The ID is static and goes back into the next PlaySound call along with its
    // token.
    if (!audio->isSoundPlaying(music))
        s_menuMusicTokenID = audio->PlaySound(music, s_menuMusicToken, s_menuMusicTokenID, 0, 0.3f, false);
    const ZaltPlayParams& ambience = GetCurrentAmbientSound();
    // Checked apart from the music, so either sound can be started while the other plays on.
    if (!audio->isSoundPlaying(ambience))
        s_menuAmbienceTokenID = audio->PlaySound(ambience, s_menuAmbienceToken, s_menuAmbienceTokenID, 0, 0.5f, false);
}

void BrimorUI::DeactivateMainMenu() { Close(MainMenuWindow::c_windowName); }

// ---- journal, map and level UI ----

bool BrimorUI::TreasureMapUnlocked() const
{
    GameMaster* master = GameMaster::Instance();
    const GameStateModel* model =
        master != nullptr && master->m_gameStateManager ? master->m_gameStateManager->GetCurrentModel() : nullptr;
    // A missing master, state manager or model reads as a map not yet found.
    return model != nullptr && model->GetFlag(c_foundMap);
}

void BrimorUI::OpenJournal(std::string_view pageName)
{
    // The guard saves building the string when nothing is recorded; calls with a fixed text go
    // without it.
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("BrimorUI.OpenJournal {}", pageName));
    auto* freeRoam = Window<FreeRoamWindow>();
    // From episode 4 on the map takes the journal's place: in episode 3 the journal opens, in
    // episode 4 the map does if its flag is set, and otherwise a notice says that it is not
    // available. The page name is not used on this branch.
    if (CurrentEpisodeNumber() > 3)
    {
        if (TreasureMapUnlocked())
        {
            Open("TreasureMapWindow");
            if (freeRoam != nullptr)
                freeRoam->HideGraffitiAlertNotification(true);
        }
        else if (auto* consequences = Window<ConsequenceWindow>())
        {
            consequences->ShowMapNotAvailable();
        }
        return;
    }
    auto* journal = Window<JournalWindow>();
    if (journal == nullptr || IsOpen(JournalWindow::c_windowName))
        return;
    // A notification on screen decides the tab, and goes before the page that was asked for. If
    // both show, SMS wins and only its notification is hidden, so the graffiti alert is still
    // there for the next opening.
    const bool freeRoamOpen = freeRoam != nullptr && IsOpen(FreeRoamWindow::c_windowName);
    if (freeRoamOpen && freeRoam->SMSNotificationShowing())
    {
        journal->SetCurrentTab(JournalWindow::eJournalTab::kSMS);
        freeRoam->HideSMSNotification(true);
    }
    else if (freeRoamOpen && freeRoam->GraffitiAlertShowing())
    {
        journal->SetCurrentTab(JournalWindow::eJournalTab::kGraffiti);
        freeRoam->HideGraffitiAlertNotification(true);
    }
    else
    {
        // An empty name, as the journal key passes, leaves the diary on the page it had.
        if (!pageName.empty())
            DiaryTabUI::SetCurrentPageFromDataScriptName(pageName);
        journal->SetCurrentTab(JournalWindow::eJournalTab::kDiary);
    }
    Open(JournalWindow::c_windowName);
}

void BrimorUI::OpenJournalToSMS()
{
    CallRecorder::Record("BrimorUI.OpenJournalToSMS");
    auto* journal = Window<JournalWindow>();
    if (journal == nullptr || IsOpen(JournalWindow::c_windowName))
        return;
    // Set before the window opens on either path below, so the journal can read it while opening.
    journal->m_forceToSMS = true;
    // Episode 1 opens the window and then activates the tab on it; the others choose the tab
    // first, as OpenJournal does. There is no switch to the map here, so this opens the journal in
    // later episodes too.
    if (CurrentEpisodeNumber() == 1)
    {
        Open(JournalWindow::c_windowName);
        journal->ActivateTab(JournalWindow::eJournalTab::kSMS);
    }
    else
    {
        journal->SetCurrentTab(JournalWindow::eJournalTab::kSMS);
        Open(JournalWindow::c_windowName);
    }
    // Reached only when the journal was found and not already open, so a repeated call makes no
    // second sound.
    if (ZaltAudioManager* audio = ZaltAudioManager::s_audioManager)
        audio->Play(JournalWindow::s_smsOpenParams, 0, -1.0f, false);
}

void BrimorUI::LoadLevelUI()
{
    CallRecorder::Record("BrimorUI.LoadLevelUI");
    // The two level bundles change roles at episode 4: up to 3 the first is loaded with the second
    // as the other argument, from 4 on the reverse. With no catalogue the number is -1 and the
    // early pair is used.
    if (CurrentEpisodeNumber() < 4)
        m_bundles.LoadBundle(c_quennaBundle, c_tolviBundle);
    else
        m_bundles.LoadBundle(c_tolviBundle, c_quennaBundle);
    // The jukebox mode still needs the menu's bundle and key art, so they are unloaded for
    // ordinary levels only.
    if (!ZenJukeboxMode())
        UnloadMainMenuUI();
}

void BrimorUI::LoadMainMenuUI()
{
    CallRecorder::Record("BrimorUI.LoadMainMenuUI");
    m_bundles.LoadBundle(c_mainMenuBundle);
    GameMaster* master = GameMaster::Instance();
    if (master == nullptr || !master->m_gameDataManager)
        return;
    // Two passes, so that every episode's art is asked for before any level's. A level entry may
    // be null and is skipped, but an episode entry is used unchecked and must not be.
    const auto& episodes = master->m_gameDataManager->episodes();
    for (BrimorData::EpisodeObject* episode : episodes)
        episode->LoadKeyArt();
    for (BrimorData::EpisodeObject* episode : episodes)
        for (BrimorData::LevelObject* level : episode->levels)
            if (level != nullptr)
                level->LoadKeyArt();
}

void BrimorUI::UnloadMainMenuUI()
{
    CallRecorder::Record("BrimorUI.UnloadMainMenuUI");
    m_bundles.UnloadBundle(c_mainMenuBundle);
    GameMaster* master = GameMaster::Instance();
    if (master == nullptr || !master->m_gameDataManager)
        return;
    // Releases what LoadMainMenuUI loaded, with the same rule for null entries. The order does not
    // matter here, so one pass does.
    for (BrimorData::EpisodeObject* episode : master->m_gameDataManager->episodes())
    {
        episode->UnloadKeyArt();
        for (BrimorData::LevelObject* level : episode->levels)
            if (level != nullptr)
                level->UnloadKeyArt();
    }
}

void BrimorUI::EpisodeStarted()
{
    // The coroutine runs on the game master; without one there is no overlay, and the level is not
    // started from here.
    if (GameMaster* master = GameMaster::Instance())
        master->StartCoroutine(ExplainConsequences());
    OmbrelUserManager::SetCurrentUserPresence(OmbrelUserManager::eUserPresenceEntries::PlayingLevelString);
}

// Shows the consequences overlay for ten seconds, closes the loading window behind it, and starts
// the level about 10.5 seconds in, after the overlay has had its 0.5 to go. If a user prompt
// blocks at the start, it ends at once without reaching any of these steps.
QuorvEngine::Routine BrimorUI::ExplainConsequences()
{
    if (OmbrelUserManager::BlockingUserForPrompt())
        co_return;
    auto* overlay = Window<ImageOverlayWindow>();
    if (overlay != nullptr)
        overlay->EnableConsequences(true, 0.5f);
    co_await QuorvEngine::WaitForSeconds{10.0f};
    // Closed while the overlay is still enabled, so the overlay is not asked to go before the
    // loading window is.
    Close(LoadingWindow::c_windowName);
    // Looked up again, because the pointer from before the wait may be out of date ten seconds
    // later.
    overlay = Window<ImageOverlayWindow>();
    if (overlay != nullptr)
        overlay->EnableConsequences(false, 0.5f);
    // Matches the 0.5 handed to EnableConsequences; change both together, or the level starts
    // before the overlay is done.
    co_await QuorvEngine::WaitForSeconds{0.5f};
    GameMaster* master = GameMaster::Instance();
    if (master != nullptr && master->levelManager() != nullptr)
        master->levelManager()->StartPlayingLevel();
    if (ZaltAudioManager* audio = ZaltAudioManager::s_audioManager)
        audio->RestartAmbience();
}

// ---- screen and view ----

void BrimorUI::UpdateFade(float fadeValue, const QuorvEngine::Color& fadeColor)
{
    const GameMaster* master = GameMaster::Instance();
    QuorvEngine::Color color = fadeColor;
    // The override replaces both value and colour. A request for 0.2 in white becomes 1.0 in
    // opaque black, and that is also what the recorder writes down.
    if (master != nullptr && master->m_overrideBlackScreen)
    {
        fadeValue = 1.0f;
        color = QuorvEngine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    }
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("BrimorUI.UpdateFade {} ({} {} {} {})", fadeValue, color.r, color.g, color.b, color.a));
    if (TransitionWindow* transition = CWindowManager::Find<TransitionWindow>())
        transition->UpdateFade(fadeValue, color);
}

void BrimorUI::OnScreenResize()
{
    GameMaster* master = GameMaster::Instance();
    // A resize without focus leaves the cursor alone.
    if (master == nullptr || !master->HasFocus())
        return;
    // The lock is released first, then the game master settles the mouse state afresh for the new
    // screen size.
    QuorvEngine::Cursor::lockState = QuorvEngine::CursorLockMode::None;
    master->DetermineMouseState();
}

bool BrimorUI::InteractActive() const
{
    const auto* freeRoam = Window<FreeRoamWindow>();
    // All three are needed: the window can exist while hidden, and be visible without a prompt.
    return freeRoam != nullptr && freeRoam->entity()->activeInHierarchy() && freeRoam->InteractPromptShowing();
}

// Keeps the window after the first successful lookup. As long as none is found, null is returned
// and the next call looks again.
BurnerSMSWindow* BrimorUI::BurnerWindow()
{
    if (!m_burnerWindow)
        m_burnerWindow = Window<BurnerSMSWindow>();
    return m_burnerWindow.get();
}

void BrimorUI::EnableViewCookie()
{
    CWindowManager* windows = CWindowManager::WindowManager();
    // The flag makes repeated calls harmless. It changes only when the window manager was there to
    // act, so a call that came too early can be made again.
    if (m_viewCookieActive || windows == nullptr)
        return;
    windows->OpenWindow(OverlayCookie::c_windowName, false);
    m_viewCookieActive = true;
}

void BrimorUI::DisableViewCookie()
{
    CWindowManager* windows = CWindowManager::WindowManager();
    // Closes only a cookie that EnableViewCookie opened.
    if (!m_viewCookieActive || windows == nullptr)
        return;
    windows->CloseWindow(OverlayCookie::c_windowName);
    m_viewCookieActive = false;
}

void BrimorUI::SetCurrentViewCookie(OverlayCookie::eCookieChoices cookie)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record("BrimorUI.currentViewCookie " + QuorvEngine::EnumValueName(cookie));
    // Stored before the event goes out, so a listener that reads the value back gets the new one.
    // Setting the same cookie again still raises the event.
    m_currentViewCookie = cookie;
    ViewCookieChangedEvent.Invoke(cookie);
}

// ---- resets ----

void BrimorUI::OnSceneUnloaded()
{
    CallRecorder::Record("BrimorUI.OnSceneUnloaded");
    if (CWindowManager* windows = CWindowManager::Singleton())
        windows->ResetAllWindows();
}

void BrimorUI::ResetUI()
{
    CallRecorder::Record("BrimorUI.ResetUI");
    if (CWindowManager* windows = CWindowManager::Singleton())
    {
        // Windows are reset and the stack is emptied before the mode is replayed below; done
        // afterwards, this would undo what the replay opens.
        windows->ResetAllWindows();
        windows->DEBUG_DeleteWindowStack();
    }
    // With kNone as the previous mode nothing is closed and the current mode's window is opened
    // anew, the main menu included.
    if (const GameModeManager* modes = Modes())
        ModeChanged(modes->CurrentMode(), eGameMode::kNone);
    if (auto* subtitles = Window<SubtitleWindow>())
        subtitles->ResetWindow();
    if (auto* inventory = Window<InventoryWindow>())
        inventory->UpdateTextures();
    // A waypoint left over from before the reset would otherwise stay on the ground.
    TapNavigation::ClearNavigation();
}

void BrimorUI::ResetBTTutorial()
{
    CallRecorder::Record("BrimorUI.ResetBTTutorial");
    if (auto* tutorial = Window<BTTutorialWindow>())
        tutorial->Restart();
}

void BrimorUI::ResetWindowsForSceneCheckpoint()
{
    CallRecorder::Record("BrimorUI.ResetWindowsForSceneCheckpoint");
    if (CWindowManager* windows = CWindowManager::Singleton())
        windows->ResetAllWindows();
}

void BrimorUI::ResetWindowsForMidLevelCheckpoint()
{
    CallRecorder::Record("BrimorUI.ResetWindowsForMidLevelCheckpoint");
    if (CWindowManager* windows = CWindowManager::Singleton())
        windows->ResetAllWindows();
}

void BrimorUI::ResetWindowsForUserDataChange()
{
    CallRecorder::Record("BrimorUI.ResetWindowsForUserDataChange");
    auto* selection = Window<SceneSelectionWindow>();
    if (selection == nullptr)
        return;
    // Read first: setting no episode makes none current in the catalogue too.
    GameMaster* master = GameMaster::Instance();
    BrimorData::EpisodeObject* current = master != nullptr && master->m_gameDataManager ? master->m_gameDataManager->currentEpisode : nullptr;
    // Going through null means the second call does not pass the episode the window already holds.
    // With no current episode both calls pass null.
    selection->SetEpisode(nullptr);
    selection->SetEpisode(current);
}

void BrimorUI::SetupPlayerProfileDisplay()
{
    // The label's text and key are static, so they can be set before the menu window exists. With
    // a user the key is cleared, so that no localized text stands in for the name; without one
    // both fallbacks are set.
    if (OmbrelUserManager::HasValidUser())
    {
        MainMenuWindow::s_profileLabelText = OmbrelUserManager::s_currentUser->m_abstractedUserName;
        MainMenuWindow::s_profileLabelKey.clear();
    }
    else
    {
        MainMenuWindow::s_profileLabelText = c_noProfileText;
        MainMenuWindow::s_profileLabelKey = c_noProfileKey;
    }
    // An existing menu has to be told, as the fields alone do not refresh it.
    if (auto* menu = Window<MainMenuWindow>())
        menu->UpdateProfileName();
}

void BrimorUI::OpenSplashOnGameReady()
{
    // Removed before the splash opens, so a later user change cannot open it a second time.
    OmbrelUserManager::onUserChanged.Unsubscribe(this, &BrimorUI::OpenSplashOnGameReady);
    OpenSplash();
}

// If the window is not there yet, the flag leaves the opening to the splash bundle's callback. If
// it is, the flag is false and that callback does nothing.
void BrimorUI::OpenSplash()
{
    m_splashPending = Window("SplashScreenWindow") == nullptr;
    Open("SplashScreenWindow");
}

// ---- a lost game pad ----

bool BrimorUI::CheckControllerPauseableStatus() const
{
    // A loading window or the splash puts the controller pause off; ControllerPause then waits in
    // a coroutine.
    return !IsOpen(LoadingWindow::c_windowName) && !IsOpen("SplashScreenWindow");
}

// Shows the lost-controller popup now, or, if loading or the splash is up, starts a coroutine that
// calls this again later. The popup's button leads to ControllerUnpause, which takes back what is
// set here.
void BrimorUI::ControllerPause()
{
    controllerDisconnected = true;
    if (CheckControllerPauseableStatus())
    {
        const GameModeManager* modes = Modes();
        // In the main menu, in debug, or with the journal or pause window open already, only the
        // popup is shown. The member set below records whether the pause window was opened because
        // of the controller.
        if ((modes != nullptr && (modes->isDebug || modes->CurrentMode() == eGameMode::kMainMenu)) || IsOpen(JournalWindow::c_windowName) ||
            IsOpen(PauseWindow::c_windowName))
        {
            m_controllerOpenedPause = false;
        }
        else
        {
            Open(PauseWindow::c_windowName);
            // The pause options are hidden while the popup is up; ControllerUnpause shows them
            // again.
            if (auto* pause = Window<PauseWindow>(); pause != nullptr && pause->m_options)
                pause->m_options->Hide();
            m_controllerOpenedPause = true;
        }
        SplashScreenWindow::s_SplashPaused = true;
        if (CUIManager* ui = CUIManager::Instance())
        {
            // Both forms share the button action and the input and differ only in where their text
            // comes from, so a change to the action belongs in both.
            if (OmbrelLanguage::s_useLocalization)
                ui->EnableLocalizedPopup("GLOBAL_CODE_CONTROLLOST", "GLOBAL_CODE_CONTROLLOSTMSG", "GLOBAL_CODE_CONTINUE",
                                         [this] { ControllerUnpause(); }, eGameInput::kMenuSelect);
            else
            {
                CUIManager::PopupContent popup;
                popup.title = "Controller Disconnected!";
                popup.message = "The controller has been disconnected. Please reconnect it to continue.";
                popup.button1 = "Continue";
                popup.action1 = [this] { ControllerUnpause(); };
                popup.input1 = eGameInput::kMenuSelect;
                ui->EnablePopup(std::move(popup));
            }
        }
        if (auto* menu = Window<MainMenuWindow>(); menu != nullptr && menu->m_titleContinue)
            menu->m_titleContinue->SetActive(false);
        return;
    }
    // One waiting coroutine is enough, so further disconnect reports during loading do not start
    // another.
    GameMaster* master = GameMaster::Instance();
    if (master != nullptr && !controllerPauseRoutineRunning())
        m_controllerPauseRoutine = master->StartCoroutine(CR_CheckControllerPausableStatus());
}

bool BrimorUI::controllerPauseRoutineRunning() const
{
    const GameMaster* master = GameMaster::Instance();
    // A stored handle alone does not count; the game master has to confirm that the routine is
    // still running.
    return master != nullptr && m_controllerPauseRoutine && master->IsCoroutineRunning(m_controllerPauseRoutine);
}

QuorvEngine::Routine BrimorUI::CR_CheckControllerPausableStatus()
{
    while (controllerDisconnected)
    {
        if (CheckControllerPauseableStatus())
        {
            // Emptied while this coroutine is still running, so that ControllerPause, called next,
            // does not take it for one that is waiting.
            m_controllerPauseRoutine = {};
            if (controllerDisconnected)
                ControllerPause();
            co_return;
        }
        // Two frames pass between checks.
        co_await QuorvEngine::NextFrame{};
        co_await QuorvEngine::NextFrame{};
    }
    // Reached when the flag was cleared during the wait, in which case neither pause nor popup
    // appears.
    m_controllerPauseRoutine = {};
}

// Clears the flags first, which also ends a waiting coroutine at its next check. The pause window
// is not closed here; the current window is told and decides what to do.
void BrimorUI::ControllerUnpause()
{
    m_controllerOpenedPause = false;
    controllerDisconnected = false;
    if (CWindowManager* windows = CWindowManager::Singleton())
        if (CWindow* current = windows->CurrentWindow())
            current->HandleControllerUnpause();
    if (auto* menu = Window<MainMenuWindow>(); menu != nullptr && menu->m_titleContinue)
        menu->m_titleContinue->SetActive(true);
    // The pause options come back only if neither of these two windows is found.
    if (Window("HowToPlayWindow") == nullptr && Window("SettingsWindow") == nullptr)
        if (auto* pause = Window<PauseWindow>(); pause != nullptr && pause->m_options)
            pause->m_options->Show();
    SplashScreenWindow::s_SplashPaused = false;
}

void BrimorUI::CheckControllerConnectionStatus()
{
    if (m_controllerOpenedPause)
        return;
    if (const CUIManager* ui = CUIManager::Instance())
        static_cast<void>(ui->IsModalActive());
}

// Press and release are one frame apart, so code that polls once a frame gets to see the key held.
// Released in the same frame, the press could go unnoticed.
QuorvEngine::Routine BrimorUI::CR_SimulateKeyCodePress(QuorvEngine::KeyCode key)
{
    VirtualKeyboard::s_instance().KeyCodePressed(key);
    co_await QuorvEngine::NextFrame{};
    VirtualKeyboard::s_instance().KeyCodeReleased(key);
}

// ---- routing of story happenings ----

void BrimorUI::SetDialogChoices(PlotloomData::GraphObjects::DialogChoiceGraphObject* choiceNode)
{
    CallRecorder::Record("BrimorUI.SetDialogChoices");
    // Opened before the choices are set up, so a window that prepares itself on opening does not
    // wipe them.
    Open(DialogWindow::c_windowName);
    if (auto* dialog = Window<DialogWindow>())
        dialog->SetupChoices(choiceNode);
}

void BrimorUI::SetSubtitle(ZaltAudioManager::PlayToken* token, uint32_t tokenID)
{
    if (token == nullptr)
        return;
    // A token may have no voice for this ID, or a voice without a clip. The call then returns
    // without touching the window, so a subtitle already showing stays until ClearSubtitles or the
    // next valid voice.
    const ZaltAudioVoice* voice = token->GetVoice(tokenID);
    if (voice == nullptr || voice->audioClip == nullptr)
        return;
    if (auto* subtitles = Window<SubtitleWindow>())
        subtitles->SetupSubtitle(token, tokenID);
}

void BrimorUI::ClearSubtitles()
{
    CallRecorder::Record("BrimorUI.ClearSubtitles");
    if (auto* subtitles = Window<SubtitleWindow>())
        subtitles->ClearSubtitles();
}

void BrimorUI::OpenBurnerSMS()
{
    CallRecorder::Record("BrimorUI.OpenBurnerSMS");
    Open(BurnerSMSWindow::c_windowName);
    if (auto* freeRoam = Window<FreeRoamWindow>())
        freeRoam->ShowBurnerNotification();
}

void BrimorUI::ShowBurnerNotification()
{
    CallRecorder::Record("BrimorUI.ShowBurnerNotification");
    if (auto* freeRoam = Window<FreeRoamWindow>())
        freeRoam->ShowBurnerNotification();
}

void BrimorUI::HideBurnerNotification()
{
    CallRecorder::Record("BrimorUI.HideBurnerNotification");
    if (auto* freeRoam = Window<FreeRoamWindow>())
        freeRoam->HideBurner(true);
}

void BrimorUI::ShowSMSNotification(std::string_view dataScriptName, bool hideNotification)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("BrimorUI.ShowSMSNotification {} {}", dataScriptName, hideNotification));
    auto* journal = Window<JournalWindow>();
    if (journal == nullptr)
        return;
    // The journal gets its contact even when hideNotification is set; only the on-screen notice is
    // held back. No contact returned means there is nothing to announce. A notice that does show
    // also makes the next OpenJournal start on the SMS tab.
    const std::optional<std::string> contact = journal->SetSMSContact(dataScriptName);
    if (hideNotification || !contact)
        return;
    if (auto* freeRoam = Window<FreeRoamWindow>())
        freeRoam->ShowSMSNotification(*contact);
}

void BrimorUI::ShowmGraffitiAlertNotification()
{
    CallRecorder::Record("BrimorUI.ShowmGraffitiAlertNotification");
    // While this alert shows, OpenJournal starts on the graffiti tab, unless an SMS notice shows
    // too. Opening the journal there, or the map in later episodes, hides it.
    if (auto* freeRoam = Window<FreeRoamWindow>())
        freeRoam->ShowGraffitiAlertNotification();
}

// The texts and the hotspot matter only when show is true; hiding ignores them.
void BrimorUI::ShowInteractToLeave(bool show, std::string_view text, std::string_view textKey, std::string_view textSheet, FW_Hotspot* hotspot)
{
    auto* freeRoam = Window<FreeRoamWindow>();
    if (freeRoam == nullptr)
        return;
    if (show)
        freeRoam->ShowInteractToLeave(text, textKey, textSheet, hotspot);
    else
        freeRoam->HideInteractToLeave();
}

void BrimorUI::ShowBTTutorialStep(BrimorData::TimelineEvents::eBTTutorialStep step)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record("BrimorUI.ShowBTTutorialStep " + QuorvEngine::EnumValueName(step));
    // A step sent before the window exists is dropped, not kept for later, and the same goes for
    // the next and end calls below.
    if (auto* tutorial = Window<BTTutorialWindow>())
        tutorial->ShowStep(step);
}

void BrimorUI::ShowNextBTTutorialStep()
{
    if (auto* tutorial = Window<BTTutorialWindow>())
        tutorial->ShowNextStep();
}

void BrimorUI::EndBTTutorialStep()
{
    if (auto* tutorial = Window<BTTutorialWindow>())
        tutorial->EndStep();
}

void BrimorUI::MajorChoiceStarted()
{
    if (auto* consequences = Window<ConsequenceWindow>())
        consequences->MajorChoiceStarted();
}

void BrimorUI::MajorChoiceMade()
{
    if (auto* consequences = Window<ConsequenceWindow>())
        consequences->MajorChoiceMade();
}

void BrimorUI::MinorChoiceMade()
{
    CallRecorder::Record("BrimorUI.MinorChoiceMade");
    if (auto* consequences = Window<ConsequenceWindow>())
        consequences->MinorChoiceMade();
}

void BrimorUI::NewDialogAvailable(std::string_view message)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("BrimorUI.NewDialogAvailable {}", message));
    // Messages are not queued here either: without the window this one is recorded but never
    // shown.
    if (auto* consequences = Window<ConsequenceWindow>())
        consequences->NewDialogAvailable(message);
}

void BrimorUI::SaveStarted()
{
    if (auto* consequences = Window<ConsequenceWindow>())
        consequences->SaveStarted();
}

void BrimorUI::SaveFinished()
{
    if (auto* consequences = Window<ConsequenceWindow>())
        consequences->SaveFinished();
}

void BrimorUI::OpenLockPuzzle()
{
    CallRecorder::Record("BrimorUI.OpenLockPuzzle");
    Open("LockWindow");
}

void BrimorUI::CloseLockPuzzle()
{
    CallRecorder::Record("BrimorUI.CloseLockPuzzle");
    Close("LockWindow");
}
