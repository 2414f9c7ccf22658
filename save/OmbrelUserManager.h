#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/events/Event.h"
#include "online/NetworkManager.h"

// The record of a platform user.
class OmbrelCurrentUserData
{
public:
    virtual ~OmbrelCurrentUserData() = default;

    // Marks the user signed in.
    void CreateFromCurrentUser() { m_isSignedIn = true; }
    // Copies the sign-in state and name of the given user; none clears the sign-in (the name stays).
    void CreateFromCurrentUser(const OmbrelCurrentUserData* user);
    void CreateFriendsList() {}
    bool CheckAgainstActive() const { return true; }
    // True only for a record of exactly this type with the same sign-in state and an equal name.
    bool Equals(const OmbrelCurrentUserData* other) const;

    bool m_isSignedIn = false;
    // "Not Signed In" once the player chose to go on without a profile.
    std::string m_abstractedUserName;
    // Read by the online statistics; never set here.
    bool m_hasFriends = false;
    std::vector<std::string> m_friendsList;
};

// The current user and sign-in: whether there is a valid user, so that saving, achievements and
// online statistics may run. On this platform there is no profile to choose: the user counts as
// signed in under an empty name as soon as the manager initialises. A platform layer that reports
// changes calls the parameterless RefreshUserInformation; a profile change then holds the game
// behind a prompt, resets the user-based data (game state, preferences, save headers) and returns to
// the title screen. The tool viewer blocks user functions from the start. Everything is static and
// on the main thread; the routines run on the game master.
class OmbrelUserManager
{
public:
    // What the user's presence shows.
    enum class eUserPresenceEntries : int32_t
    {
        GameModeString = 0,
        PlayingLevelString = 1,
    };

    // ---- queries ----
    // False while user functions are blocked; else true when a signed-in user exists.
    static bool HasValidUser() { return !m_userFuncBlocked && s_currentUser != nullptr && s_currentUser->m_isSignedIn; }
    static bool UserFunctionsBlocked() { return m_userFuncBlocked; }
    static bool UserPromptNeeded() { return false; }
    static bool IsInitialized() { return s_initialized; }
    static bool BlockingUserForPrompt() { return s_blockingUserForPrompt; }
    // The menus hide online features and analytics skip their requests.
    static bool BlockNetworkFunctionality() { return s_isAgeRestricted; }

    // ---- start-up and changes ----
    // Once: the user is created, signed in and set up; later calls do nothing.
    static void Initialize();
    static void RequestSignIn(bool checkExistingUser, bool fromIIS);
    static void UserChangedOrInitialized(bool blockUsers);
    // The platform layer's entry; calls closer than 0.1 s of real time to the last one are ignored.
    static void RefreshUserInformation();
    static void RefreshUserInformation(bool skipSignInRequest, bool returnToMenu, bool skipReUpdatingCurrentUser, bool causedBySignOut);
    // The game state back to its initial data, the preferences to their defaults.
    static void ResetUserBasedData();
    static void ResetCurrentDataUser();
    static void BeginWaitForMenuLoad();
    // The menus' online or offline presentation.
    static void UpdateUIForBlockNetwork();
    // The network manager's two events; both refresh the menus' presentation.
    static void ConnectionStateChanged(NetworkManager::NetworkState state);
    static void SignInStateChanged(NetworkManager::NetworkState state);

    // ---- prompts and their answers ----
    static void FailSignIn();
    static void ConfirmNoSignIn();
    static void ReAttemptSignIn() {}
    static void UserChangeNotifyAccepted();
    static void UserSignoutNotifyAccepted();

    static void UpdateFriendsList() { s_updatingFriendsList = true; }
    static void UpdateFriendsListExternal();

    // ---- hooks without effect on this platform beyond the user test ----
    static void SetCurrentUserPresence(eUserPresenceEntries entry);
    static void AddChoiceToChoicesStat();
    static void AddInteractToNumInteractions();
    // Records the scene the user is in (the upper-cased level name).
    static void SetCurrentSceneStat(std::string_view sceneName);
    // Reads the completed episodes for a valid user; nobody uses the answer. Recorded.
    static void SetCompletedEpisodesFromCurrent();
    static const std::string& currentSceneStat() { return s_currentSceneStat; }

    // ---- routines, on the game master ----
    static QuorvEngine::Routine CR_ForceUserWaitForPrompt();
    static QuorvEngine::Routine CR_WaitToReturnHandleMenuReturn();
    static QuorvEngine::Routine CR_PerformUserSwitchOnLoadFinished();
    static QuorvEngine::Routine CR_GoToMainMenuAfterTime();
    static QuorvEngine::Routine CR_WaitToHandleChange(bool skipSignInRequest, bool returnToMenu, bool skipReUpdatingCurrentUser,
                                                      bool causedBySignOut);

    static inline std::unique_ptr<OmbrelCurrentUserData> s_currentUser;
    // The user as last accepted; none when no user ever was.
    static inline std::unique_ptr<OmbrelCurrentUserData> s_prevUser;
    // The name of the user whose data is loaded; the start value is a name no user has.
    static inline std::string s_currentDataUser = "\\\"";
    static inline bool s_isAgeRestricted = false;
    static inline bool s_updatingFriendsList = true;
    // Blocks every user function.
    static inline bool m_userFuncBlocked = false;
    // A sign-in prompt is open.
    static inline bool s_requestingSignIn = false;
    // Raised at the end of every change or first set-up of the current user.
    static inline QuorvEngine::Event<> onUserChanged;
    static inline bool s_initialized = false;
    // Real seconds since start-up of the last parameterless refresh that was not ignored.
    static inline float s_refreshLastCallTime = -10.0f;
    // A reset and return to the menu is under way.
    static inline bool s_waitingForUserRefresh = false;
    // The prompt routine changed the game mode by closing a movie.
    static inline bool s_modeWasChangedByLogic = false;
    static inline QuorvEngine::Coroutine s_userBlockCR;
    // The open profile prompt is the signed-out one (true) or the changed-profile one (false).
    static inline bool s_lastMessageDisplayType = false;
    // The game is held behind a profile prompt.
    static inline bool s_blockingUserForPrompt = false;

    // Back to the start state: not initialised, nothing blocked, no subscribers.
    static void ResetForTests();

private:
    // The profile prompt of the given kind (signed out, or changed).
    static void ShowProfilePrompt(bool signedOut);
    static void CopyCurrentIntoPrevious();
    // The menus go back to the title, from a level (through the routines) or from the menu itself.
    static void ReturnToMenu();

    static inline std::string s_currentSceneStat;
};
