/*
 * Tracks which user the game runs for and carries the game over when that user changes.
 * RefreshUserInformation compares the current user with the one whose data is in use, then either
 * shows a prompt, whose answer leads back into it, or resets the user's data and heads for the
 * main menu. The slow parts are coroutines on the game master, which wait for prompts, level loads
 * and save operations. UserChangedOrInitialized passes the outcome on to achievements, friends,
 * online services and subscribers. The flags s_waitingForUserRefresh, s_blockingUserForPrompt and
 * m_userFuncBlocked tie these steps together, so the order in which they are set matters.
 */
#include "save/OmbrelUserManager.h"

#include <cmath>
#include <typeinfo>

#include "audio/ZaltAudioManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Debug.h"
#include "foundation/output/Output.h"
#include "foundation/text/LanguageCode.h"
#include "foundation/text/OmbrelLanguage.h"
#include "foundation/util/CallRecorder.h"
#include "frontend/EndOfEpisodeWindow.h"
#include "frontend/EpisodeSelectUI.h"
#include "frontend/MainMenuUI.h"
#include "frontend/MainMenuWindow.h"
#include "frontend/MovieWindow.h"
#include "frontend/SaveSelectionUI.h"
#include "frontend/SceneSelectionWindow.h"
#include "game/catalogue/GameDataManager.h"
#include "game/levels/LevelManager.h"
#include "game/levels/MenuLevel.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "online/BrimorOmbrelytics.h"
#include "online/OLSManager.h"
#include "save/AchievementManager.h"
#include "save/GameDataSaveManager.h"
#include "save/OmbrelPrefs.h"
#include "story/GameStateManager.h"
#include "tools/PlotloomClient.h"
#include "ui/hub/BrimorUI.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/CWindowManager.h"

using CommonTools::Output;

namespace {

constexpr std::string_view c_modalPopup = "ModalPopup";
// In real seconds: a refresh asked for 0.05 after the last one is dropped, one after 0.2 runs.
constexpr float c_refreshInterval = 0.1f;
constexpr float c_menuReturnSeconds = 1.5f;

// The profile prompts by kind: localisation key, else the literal English text.
struct PromptText
{
    const char* key;
    const char* literal;
};

// The choice is made when a popup is built, so it follows the setting at that moment.
std::string Text(const PromptText& text) { return OmbrelLanguage::s_useLocalization ? OmbrelLanguage::Get(text.key) : text.literal; }

constexpr PromptText c_signInFailed = {"GLOBAL_CODE_SIGNINFAILED", "Sign In Failed"};
constexpr PromptText c_signInFailedMsg = {
    "GLOBAL_CODE_SIGNINFAILEDMSG",
    "No valid profile was selected. You may continue without selecting a profile, but you will be unable to save your progress or "
    "preferences. Do you wish to continue without saving?"};
constexpr PromptText c_signInFailedMsg2 = {
    "GLOBAL_CODE_SIGNINFAILEDMSG2",
    "No valid profile was selected. You may continue without selecting a profile, but you will be unable to save your progress or "
    "preferences. Do you wish to continue without saving? Selecting 'Yes' will return you to the main menu."};
constexpr PromptText c_yes = {"GLOBAL_CODE_YES", "Yes"};
constexpr PromptText c_no = {"GLOBAL_CODE_NO", "No"};
constexpr PromptText c_okay = {"GLOBAL_CODE_OKAY", "Okay"};
constexpr PromptText c_profileChanged = {"GLOBAL_CODE_SIGNINCHANGED", "Profile Changed"};
constexpr PromptText c_signedOutMsg = {"GLOBAL_CODE_ACTIVEUSERSIGNEDOUTMSG",
                                       "The active profile has been signed out. You will be returned to the main menu."};
constexpr PromptText c_changedMsg = {"GLOBAL_CODE_SIGNINCHANGEDMSG",
                                     "You have switched to a different user profile. You will be returned to the main menu."};

GameMaster* Master() { return GameMaster::Instance(); }

GameDataSaveManager* Saves()
{
    GameMaster* master = Master();
    return master != nullptr ? master->m_saveManager.get() : nullptr;
}

CWindowManager* Windows() { return CWindowManager::WindowManager(); }

// Without a game master or level manager this is false, so loops that wait for a load to end do
// not hang on a missing object.
bool LevelLoadInProgress()
{
    const GameMaster* master = Master();
    return master != nullptr && master->m_levelManager && master->m_levelManager->LoadInProgress();
}

void Fade(float value)
{
    GameMaster* master = Master();
    if (master != nullptr && master->m_brimorUI)
        master->m_brimorUI->UpdateFade(value, QuorvEngine::Color(0.0f, 0.0f, 0.0f, 1.0f));
}

// Sets the override flag and the fade level together. The waiting routines repeat the call with
// true on each frame and have to end with false, or the screen stays black.
void HoldBehindBlack(bool hold)
{
    if (GameMaster* master = Master())
        master->m_overrideBlackScreen = hold;
    Fade(hold ? 1.0f : 0.0f);
}

// Unloads the level in play toward the main menu and resets the in-game windows.
void UnloadToMainMenu()
{
    GameMaster* master = Master();
    if (master == nullptr)
        return;
    if (master->m_levelManager)
        master->m_levelManager->UnloadCurrentLevel(true);
    if (master->m_brimorUI)
        master->m_brimorUI->ResetWindowsForSceneCheckpoint();
}

// Without a game master the routine is dropped and the handle keeps its old value.
void StartOnMaster(QuorvEngine::Routine routine, QuorvEngine::Coroutine* handle = nullptr)
{
    GameMaster* master = Master();
    if (master == nullptr)
        return;
    const QuorvEngine::Coroutine started = master->StartCoroutine(std::move(routine));
    if (handle != nullptr)
        *handle = started;
}

}  // namespace

// ---------------------------------------------------------------------------------------- user data

void OmbrelCurrentUserData::CreateFromCurrentUser(const OmbrelCurrentUserData* user)
{
    // A null source marks the record as signed out but keeps its name, so comparisons by name
    // still see the earlier user.
    if (user == nullptr)
    {
        m_isSignedIn = false;
        return;
    }
    m_isSignedIn = user->m_isSignedIn;
    m_abstractedUserName = user->m_abstractedUserName;
}

bool OmbrelCurrentUserData::Equals(const OmbrelCurrentUserData* other) const
{
    // A null record or one of another dynamic type is unequal, so a previous user that does not
    // exist yet counts as a change.
    if (other == nullptr || typeid(*other) != typeid(*this) || other->m_isSignedIn != m_isSignedIn ||
        other->m_abstractedUserName != m_abstractedUserName)
        return false;
    Output::WarningMsg("OmbrelCurrentUserData.Equals() is not fully implemented for this platform!");
    return true;
}

// ---------------------------------------------------------------------------------------- start-up

void OmbrelUserManager::Initialize()
{
    if (s_initialized)
        return;
    CallRecorder::Record("OmbrelUserManager.Initialize");
    // The record and the flag are in place before the delegates are added, since each one calls
    // back into the manager straight away.
    s_currentUser = std::make_unique<OmbrelCurrentUserData>();
    s_initialized = true;
    GameMaster* master = Master();
    if (master != nullptr && master->m_networkManager)
    {
        // Each answers at once with the current state.
        master->m_networkManager->AddConnectionStateChangedDelegate(&s_currentUser, &OmbrelUserManager::ConnectionStateChanged);
        master->m_networkManager->AddSignInStateChangedDelegate(&s_currentUser, &OmbrelUserManager::SignInStateChanged);
    }
    QuorvEngine::Debug::Log("OmbrelUserManager Initialized");
    s_currentUser->CreateFromCurrentUser();
    // Made before the call below, which therefore skips its branch for a missing previous user and
    // the presence update in it.
    s_prevUser = std::make_unique<OmbrelCurrentUserData>();
    s_prevUser->CreateFromCurrentUser(s_currentUser.get());
    UserChangedOrInitialized(false);
}

void OmbrelUserManager::RequestSignIn(bool checkExistingUser, bool /*fromIIS*/)
{
    // Ignored while a request is open or before Initialize has made the user records.
    if (s_requestingSignIn || !s_initialized)
        return;
    if (checkExistingUser)
    {
        s_currentUser->CreateFromCurrentUser();
        UserChangedOrInitialized(false);
        return;
    }
    // Without the check, the call does no more than lift the block on user functions.
    m_userFuncBlocked = false;
}

void OmbrelUserManager::UserChangedOrInitialized(bool blockUsers)
{
    m_userFuncBlocked = blockUsers;
    if (s_prevUser == nullptr)
    {
        s_prevUser = std::make_unique<OmbrelCurrentUserData>();
        s_prevUser->CreateFromCurrentUser(s_currentUser.get());
        if (!blockUsers)
            SetCurrentUserPresence(eUserPresenceEntries::GameModeString);
    }
    if (blockUsers)
        s_updatingFriendsList = false;
    else
    {
        GameMaster* master = Master();
        if (master != nullptr && master->m_achievementManager)
            master->m_achievementManager->UpdateLocalAchievementDataForCurrentUser();
        else
            Output::Msg("AchievementManager is null!");
        UpdateFriendsList();
    }
    // Brings the previous record and s_currentDataUser in line with the current user. From here on
    // a refresh for the same name returns early, and subscribers of onUserChanged see matching
    // records.
    ResetCurrentDataUser();
    if (HasValidUser())
        OLSManager::ReInitialize();
    OLSManager::UpdateTyrmStatusForUserChange(false, true);
    onUserChanged.Invoke();
    const GameMaster* master = Master();
    const GameStateModel* model = master != nullptr && master->m_gameStateManager ? master->m_gameStateManager->GetCurrentModel() : nullptr;
    // The text is requested unless the current model already caches one for the language in use; a
    // missing model counts as nothing cached.
    if (model == nullptr || model->infoCastCache.find(LanguageCodeName(OmbrelLanguage::language())) == model->infoCastCache.end())
        BrimorOmbrelytics::GetScrollText(true);
    // Cleared last, so while a request is open, a RequestSignIn made by a subscriber during this
    // update is ignored.
    s_requestingSignIn = false;
}

void OmbrelUserManager::ResetCurrentDataUser()
{
    CopyCurrentIntoPrevious();
    s_currentDataUser = s_currentUser != nullptr ? s_currentUser->m_abstractedUserName : std::string();
}

void OmbrelUserManager::CopyCurrentIntoPrevious()
{
    if (s_prevUser == nullptr)
        s_prevUser = std::make_unique<OmbrelCurrentUserData>();
    s_prevUser->CreateFromCurrentUser(s_currentUser.get());
}

// ---------------------------------------------------------------------------------------- refreshes

void OmbrelUserManager::RefreshUserInformation()
{
    if (!s_initialized)
        return;
    const float now = QuorvEngine::Time::realtimeSinceStartup();
    // A gap of exactly the interval is still dropped. The time is stored only for calls that get
    // through, so frequent callers do not keep pushing the next refresh back.
    if (std::fabs(now - s_refreshLastCallTime) <= c_refreshInterval)
        return;
    s_refreshLastCallTime = now;
    bool skip = false;
    if (!s_currentUser->m_isSignedIn)
    {
        s_currentUser->CreateFromCurrentUser();
        // The record has just been read again, so the overload is told not to do it a second time.
        skip = true;
    }
    RefreshUserInformation(false, true, skip, false);
}

// Works out what a change of user calls for. Unless a refresh is already under way, a signed-out
// user gets the sign-in prompt and one who differs from the previous record gets the change
// prompt. Both cases return at once, and the prompt's answer calls this again with the flags and
// records set so that it passes the same tests. What is left is the reset itself, followed by the
// way to the menu or, without returnToMenu, by the announcement alone.
void OmbrelUserManager::RefreshUserInformation(bool skipSignInRequest, bool returnToMenu, bool skipReUpdatingCurrentUser,
                                               bool causedBySignOut)
{
    if (s_currentUser == nullptr)
        return;
    if (!skipReUpdatingCurrentUser)
        s_currentUser->CreateFromCurrentUser();
    // Compares with the user whose data is in use, not with s_prevUser. Accepting a prompt updates
    // s_prevUser but not this name, which is why the second call gets past this line and still
    // skips the prompt.
    if (s_currentDataUser == s_currentUser->m_abstractedUserName)
        return;
    if (!s_waitingForUserRefresh)
    {
        if (!s_currentUser->m_isSignedIn && !causedBySignOut && !skipSignInRequest)
        {
            s_requestingSignIn = true;
            FailSignIn();
            return;
        }
        // A signed-in user lifts the block, even if it was set just before this call.
        if (s_currentUser->m_isSignedIn)
            m_userFuncBlocked = false;
        if (!m_userFuncBlocked && !s_currentUser->Equals(s_prevUser.get()))
        {
            if (CUIManager* ui = CUIManager::Instance())
                ui->DisablePopup();
            // The waiting routine loops only while this is set, so it has to be true before the
            // routine starts.
            s_blockingUserForPrompt = true;
            if (s_userBlockCR)
            {
                if (GameMaster* master = Master())
                    master->StopCoroutine(s_userBlockCR);
                s_userBlockCR = {};
            }
            // Remembered so that the waiting routine can show the same message again if the popup
            // disappears.
            s_lastMessageDisplayType = causedBySignOut;
            StartOnMaster(CR_ForceUserWaitForPrompt(), &s_userBlockCR);
            ShowProfilePrompt(causedBySignOut);
            if (CWindowManager* windows = Windows())
            {
                windows->MainWindow(c_modalPopup);
                windows->BringToFront(c_modalPopup);
            }
            return;
        }
    }

    // While this is set, further refreshes skip both prompts. It is cleared below when there is no
    // return to the menu, otherwise at the end of CR_GoToMainMenuAfterTime.
    s_waitingForUserRefresh = true;
    SaveSelectionUI::StopReSetupCoroutine();
    GameDataSaveManager* saves = Saves();
    // With user functions blocked, saving is switched off and no save reset is asked for, so the
    // data manager is told directly that the save data is loaded.
    if (m_userFuncBlocked)
    {
        SaveSelectionUI::s_savesSetup = SaveSelectionUI::eSaveSetupState::kUnInitialized;
        ResetUserBasedData();
        GameDataSaveManager::s_SaveFunctionsBlocked = true;
        GameMaster* master = Master();
        if (master != nullptr && master->m_gameDataManager)
            master->m_gameDataManager->SaveDataLoaded();
    }
    else
    {
        // Has to come before ResetUserBasedData: RestoreDefaults raises this same event and would
        // run the header setup in the middle of the reset.
        OmbrelPrefs::onPrefsInitialized.Unsubscribe(&SaveSelectionUI::SetupInitialSaveHeaders);
        SaveSelectionUI::s_savesSetup = SaveSelectionUI::eSaveSetupState::kUnInitialized;
        ResetUserBasedData();
        if (saves != nullptr)
            saves->PerformFullReset();
        // The headers are read again once the preferences are back.
        OmbrelPrefs::onPrefsInitialized.Subscribe(&SaveSelectionUI::SetupInitialSaveHeaders);
        SetCurrentUserPresence(eUserPresenceEntries::GameModeString);
    }

    // No coroutine follows on this path, so the waiting flag is cleared here before the change is
    // announced.
    if (!returnToMenu)
    {
        s_waitingForUserRefresh = false;
        UserChangedOrInitialized(m_userFuncBlocked);
        return;
    }
    ReturnToMenu();
}

void OmbrelUserManager::ReturnToMenu()
{
    CWindowManager* windows = Windows();
    MainMenuWindow* mainMenu = windows != nullptr ? windows->GetWindow<MainMenuWindow>(MainMenuWindow::c_windowName) : nullptr;
    if (mainMenu != nullptr)
        mainMenu->m_continued = false;
    if (windows != nullptr && windows->IsWindowOpen(EndOfEpisodeWindow::c_windowName))
        if (EndOfEpisodeWindow* endOfEpisode = windows->GetWindow<EndOfEpisodeWindow>(EndOfEpisodeWindow::c_windowName))
            endOfEpisode->CleanupWindow();

    GameMaster* master = Master();
    const bool inMainMenu = master != nullptr && master->m_gameModeManager &&
                            master->m_gameModeManager->CurrentMode() == eGameMode::kMainMenu;
    // The full route, which closes the windows and deals with a level, is taken outside the main
    // menu or during a load. It is also taken when resetting a movie changed the mode while the
    // prompt was up, since the mode alone then does not tell where the player was.
    if (!inMainMenu || LevelLoadInProgress() || s_modeWasChangedByLogic)
    {
        s_modeWasChangedByLogic = false;
        if (ZaltAudioManager* audio = ZaltAudioManager::s_audioManager)
        {
            audio->StopAllSounds(true);
            audio->startAllSounds();
        }
        if (windows != nullptr)
        {
            windows->ClearWindowSet();
            windows->CloseAllWindows();
        }
        if (mainMenu != nullptr)
            mainMenu->m_continued = false;
        PlotloomClient::ShowLoading();
        StartOnMaster(CR_WaitToReturnHandleMenuReturn());
        return;
    }
    PlotloomClient::ShowLoading();
    // In the blocked case SaveDataLoaded was called before this method, so waiting for its event
    // could last forever; the next step is called directly. Otherwise the step waits until the
    // save data is back.
    if (m_userFuncBlocked)
        BeginWaitForMenuLoad();
    else
        GameDataManager::OnSaveDataLoaded.Subscribe(&OmbrelUserManager::BeginWaitForMenuLoad);
}

void OmbrelUserManager::ResetUserBasedData()
{
    GameMaster* master = Master();
    if (master != nullptr && master->m_gameStateManager)
        master->m_gameStateManager->ResetStateToInitial();
    // Does nothing but log an error while the preferences are not ready.
    OmbrelPrefs::RestoreDefaults();
}

void OmbrelUserManager::BeginWaitForMenuLoad()
{
    // This method is reached both directly and through the event; dropping the subscription first
    // keeps later loads from starting another return to the menu.
    GameDataManager::OnSaveDataLoaded.Unsubscribe(&OmbrelUserManager::BeginWaitForMenuLoad);
    UserChangedOrInitialized(m_userFuncBlocked);
    StartOnMaster(CR_GoToMainMenuAfterTime());
}

void OmbrelUserManager::UpdateUIForBlockNetwork()
{
    const GameMaster* master = Master();
    bool offline = BlockNetworkFunctionality();
    // Anything but Online counts as offline. Without a network manager, only the block decides.
    if (master != nullptr && master->m_networkManager)
        offline = offline || master->m_networkManager->CurrentNetworkState() != NetworkManager::NetworkState::Online;
    CWindowManager* windows = Windows();
    if (windows == nullptr)
        return;
    if (MainMenuWindow* mainMenu = windows->GetWindow<MainMenuWindow>(MainMenuWindow::c_windowName))
        if (MainMenuUI* menu = mainMenu->m_mainMenu.get())
            menu->UseDefaultInfoCastText(offline);
    if (SceneSelectionWindow* sceneSelection = windows->GetWindow<SceneSelectionWindow>(SceneSelectionWindow::c_windowName))
    {
        sceneSelection->SetChoicesVisible(!offline);
        if (EpisodeSelectUI* episodes = sceneSelection->m_episodeSelect.get())
            episodes->SetOnlineButtonsEnabled(!offline);
    }
}

// The state passed in is not used: the update reads the network manager again and combines it with
// the block.
void OmbrelUserManager::ConnectionStateChanged(NetworkManager::NetworkState /*state*/) { UpdateUIForBlockNetwork(); }

void OmbrelUserManager::SignInStateChanged(NetworkManager::NetworkState /*state*/) { UpdateUIForBlockNetwork(); }

// ------------------------------------------------------------------------------ prompts and answers

void OmbrelUserManager::FailSignIn()
{
    CUIManager* ui = CUIManager::Instance();
    if (ui == nullptr)
        return;
    CUIManager::PopupContent popup;
    popup.title = Text(c_signInFailed);
    // The second text adds that "Yes" leads to the main menu. It is chosen by the same test on
    // s_prevUser with which ConfirmNoSignIn decides whether to go there.
    popup.message = Text(s_prevUser == nullptr ? c_signInFailedMsg : c_signInFailedMsg2);
    popup.button1 = Text(c_yes);
    popup.button2 = Text(c_no);
    popup.action1 = &OmbrelUserManager::ConfirmNoSignIn;
    popup.action2 = &OmbrelUserManager::ReAttemptSignIn;
    popup.input1 = eGameInput::kMenuSelect;
    popup.input2 = eGameInput::kMenuBack;
    ui->EnablePopup(std::move(popup));
}

void OmbrelUserManager::ShowProfilePrompt(bool signedOut)
{
    CUIManager* ui = CUIManager::Instance();
    if (ui == nullptr)
        return;
    CUIManager::PopupContent popup;
    popup.title = Text(c_profileChanged);
    popup.message = Text(signedOut ? c_signedOutMsg : c_changedMsg);
    popup.button1 = Text(c_okay);
    // Either action clears s_blockingUserForPrompt, which is what ends CR_ForceUserWaitForPrompt.
    // The popup has no second button, so the player can only acknowledge the change.
    popup.action1 = signedOut ? &OmbrelUserManager::UserSignoutNotifyAccepted : &OmbrelUserManager::UserChangeNotifyAccepted;
    popup.input1 = eGameInput::kMenuSelect;
    ui->EnablePopup(std::move(popup));
}

void OmbrelUserManager::ConfirmNoSignIn()
{
    // The preferences are not loaded for a user who is not signed in.
    OmbrelPrefs::s_prefsInitialized = true;
    // Relies on the flag set above, because RestoreDefaults refuses to run on a store that is not
    // ready.
    ResetUserBasedData();
    // Read before the record is created below; afterwards it would be true in every case.
    const bool returnToMenu = s_prevUser != nullptr;
    if (!returnToMenu)
        s_prevUser = std::make_unique<OmbrelCurrentUserData>();
    s_currentUser->m_abstractedUserName = "Not Signed In";
    s_currentUser->m_isSignedIn = false;
    s_prevUser->CreateFromCurrentUser(s_currentUser.get());
    m_userFuncBlocked = true;
    // The first argument keeps the sign-in prompt from coming straight back, and the third keeps
    // the name and state just written from being read over. The block set above skips the change
    // prompt.
    RefreshUserInformation(true, returnToMenu, true, false);
}

void OmbrelUserManager::UserChangeNotifyAccepted()
{
    s_blockingUserForPrompt = false;
    m_userFuncBlocked = false;
    // Makes the two records equal, so the refresh below goes on to the reset and does not ask
    // again.
    CopyCurrentIntoPrevious();
    RefreshUserInformation(false, true, true, false);
}

void OmbrelUserManager::UserSignoutNotifyAccepted()
{
    s_blockingUserForPrompt = false;
    m_userFuncBlocked = true;
    CopyCurrentIntoPrevious();
    // With the menu level unloaded, the refresh is put off to a routine that waits behind black
    // until the level is back.
    if (!MenuLevel::s_menuLevelUnloaded)
        RefreshUserInformation(false, true, true, true);
    else
        StartOnMaster(CR_WaitToHandleChange(false, true, true, true));
}

void OmbrelUserManager::UpdateFriendsListExternal()
{
    if (!s_updatingFriendsList)
        UpdateFriendsList();
}

// -------------------------------------------------------------------------------------------- hooks

void OmbrelUserManager::SetCurrentUserPresence(eUserPresenceEntries entry)
{
    if (!HasValidUser())
        return;
    // Any entry other than GameModeString is recorded as PlayingLevelString.
    CallRecorder::Record(entry == eUserPresenceEntries::GameModeString ? "OmbrelUserManager.SetCurrentUserPresence GameModeString"
                                                                       : "OmbrelUserManager.SetCurrentUserPresence PlayingLevelString");
}

void OmbrelUserManager::AddChoiceToChoicesStat() { (void)HasValidUser(); }

void OmbrelUserManager::AddInteractToNumInteractions() { (void)HasValidUser(); }

void OmbrelUserManager::SetCurrentSceneStat(std::string_view sceneName)
{
    s_currentSceneStat = std::string(sceneName);
    CallRecorder::Record("OmbrelUserManager.SetCurrentSceneStat " + s_currentSceneStat);
}

void OmbrelUserManager::SetCompletedEpisodesFromCurrent()
{
    CallRecorder::Record("OmbrelUserManager.SetCompletedEpisodesFromCurrent");
    GameMaster* master = Master();
    if (HasValidUser() && master != nullptr && master->m_gameStateManager)
        (void)master->m_gameStateManager->GetCompletedEpisodes();
}

// ----------------------------------------------------------------------------------------- routines

QuorvEngine::Routine OmbrelUserManager::CR_ForceUserWaitForPrompt()
{
    // Keeps the game black and paused until an answer clears the flag. The steps are repeated and
    // the managers fetched again on each frame, since other code may lift the black screen, close
    // the popup or replace a manager in between.
    while (s_blockingUserForPrompt)
    {
        HoldBehindBlack(true);
        GameMaster* master = Master();
        // Tests this one cause, so a pause held for another reason does not stop the request, and
        // one already made is not repeated.
        if (master != nullptr && (master->pauseCauses() & GameMaster::ePauseCause::kPauseWindow) == GameMaster::ePauseCause::kNone)
            master->PauseGame(true, GameMaster::ePauseCause::kPauseWindow, true);
        CUIManager* ui = CUIManager::Instance();
        CWindowManager* windows = Windows();
        if (ui != nullptr && ui->IsModalActive())
        {
            if (windows != nullptr)
            {
                windows->BringToFront(c_modalPopup);
                if (windows->IsWindowOpen(MovieWindow::c_windowName))
                    if (MovieWindow* movie = windows->GetWindow<MovieWindow>(MovieWindow::c_windowName))
                    {
                        // Resetting the movie window can change the game mode. The mode is
                        // compared before and after, so that ReturnToMenu still takes the full
                        // route when the reset has moved it to the main menu.
                        const eGameMode before = master != nullptr && master->m_gameModeManager ? master->m_gameModeManager->CurrentMode()
                                                                                                  : eGameMode::kNone;
                        movie->ResetWindow();
                        if (master != nullptr && master->m_gameModeManager && master->m_gameModeManager->CurrentMode() != before)
                            s_modeWasChangedByLogic = true;
                    }
            }
        }
        else
            // Something closed it: the game stays held, so the player is asked again.
            ShowProfilePrompt(s_lastMessageDisplayType);
        co_await QuorvEngine::NextFrame{};
    }
    HoldBehindBlack(false);
    if (GameMaster* master = Master())
    {
        if (master->m_gameModeManager)
            master->m_gameModeManager->isDebug = false;
        // Releases the pause cause that the loop asked for.
        master->PauseGame(false, GameMaster::ePauseCause::kPauseWindow, false);
    }
    // Cleared so that a later refresh does not try to stop a routine that has ended.
    s_userBlockCR = {};
}

QuorvEngine::Routine OmbrelUserManager::CR_WaitToReturnHandleMenuReturn()
{
    co_await QuorvEngine::NextFrame{};
    GameMaster* master = Master();
    if (master == nullptr)
        co_return;
    // A running load is asked to cancel, and another routine waits for its end. This one leaves
    // without BeginWaitForMenuLoad, because the refresh at the end of that routine comes back
    // through ReturnToMenu. The level manager is known to exist here, since the test is false
    // without one.
    if (LevelLoadInProgress())
    {
        StartOnMaster(CR_PerformUserSwitchOnLoadFinished());
        master->m_levelManager->CancelCurrentLoadIfPossible();
        co_return;
    }
    // Without a loaded level there is nothing to unload, so the windows are reset and the mode is
    // set by hand.
    if (master->m_levelManager && master->m_levelManager->CurrentLoadedLevel() != nullptr)
        UnloadToMainMenu();
    else
    {
        if (master->m_brimorUI)
            master->m_brimorUI->ResetWindowsForSceneCheckpoint();
        if (master->m_gameModeManager)
            master->m_gameModeManager->SetMode(eGameMode::kMainMenu);
        // Announces the store as ready here if no load has done so yet, so that its subscribers
        // are not left waiting.
        if (!OmbrelPrefs::s_prefsInitialized)
            OmbrelPrefs::PrefsInitializedOnLoad();
    }
    BeginWaitForMenuLoad();
    SetCurrentUserPresence(eUserPresenceEntries::GameModeString);
}

QuorvEngine::Routine OmbrelUserManager::CR_PerformUserSwitchOnLoadFinished()
{
    while (LevelLoadInProgress())
        co_await QuorvEngine::NextFrame{};
    UnloadToMainMenu();
    // s_waitingForUserRefresh is normally still set from the refresh that led here, so the prompts
    // are skipped. The data is reset again and ReturnToMenu runs a second time, now with the load
    // finished.
    RefreshUserInformation(false, true, true, true);
}

QuorvEngine::Routine OmbrelUserManager::CR_GoToMainMenuAfterTime()
{
    // Real time, so the wait also runs out while game time is paused.
    co_await QuorvEngine::WaitForSecondsRealtime{c_menuReturnSeconds};
    while (true)
    {
        const GameDataSaveManager* saves = Saves();
        // All three have to hold in the same frame: the menu level is present, no save operation
        // is running and no level is loading. A missing save manager counts as idle.
        if (!MenuLevel::s_menuLevelUnloaded && !(saves != nullptr && saves->IsProcessingSaveOperation()) && !LevelLoadInProgress())
            break;
        co_await QuorvEngine::NextFrame{};
    }
    PlotloomClient::HideLoading();
    if (GameMaster* master = Master())
        master->ReturnToSpecificMenu(GameMaster::eReturnToMenuOptions::kIIS, false);
    // Last step of the refresh: from here on, a change of user brings up a prompt again.
    s_waitingForUserRefresh = false;
}

QuorvEngine::Routine OmbrelUserManager::CR_WaitToHandleChange(bool skipSignInRequest, bool returnToMenu, bool skipReUpdatingCurrentUser,
                                                             bool causedBySignOut)
{
    // The arguments are plain values held by the routine, so they outlive the caller during this
    // wait.
    while (MenuLevel::s_menuLevelUnloaded)
    {
        HoldBehindBlack(true);
        co_await QuorvEngine::NextFrame{};
    }
    // Runs even if the loop never did, and takes the black screen away before the refresh starts.
    HoldBehindBlack(false);
    RefreshUserInformation(skipSignInRequest, returnToMenu, skipReUpdatingCurrentUser, causedBySignOut);
}

// -------------------------------------------------------------------------------------------- tests

void OmbrelUserManager::ResetForTests()
{
    s_currentUser.reset();
    s_prevUser.reset();
    // Not empty, so a user with an empty name does not count as the one whose data is in use until
    // ResetCurrentDataUser sets the real name.
    s_currentDataUser = "\\\"";
    s_isAgeRestricted = false;
    s_updatingFriendsList = true;
    m_userFuncBlocked = false;
    s_requestingSignIn = false;
    onUserChanged.Clear();
    s_initialized = false;
    // Lies far enough back for the first refresh to pass the interval test: at clock time 0 the
    // gap is 10 seconds against 0.1.
    s_refreshLastCallTime = -10.0f;
    s_waitingForUserRefresh = false;
    s_modeWasChangedByLogic = false;
    s_userBlockCR = {};
    s_lastMessageDisplayType = false;
    s_blockingUserForPrompt = false;
    s_currentSceneStat.clear();
}
