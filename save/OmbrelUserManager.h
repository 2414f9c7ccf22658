#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/events/Event.h"

// The current user and sign-in. On this platform there is no profile to choose: the user counts as
// signed in as soon as the manager initialises. The tool viewer blocks user functions from the start.
class OmbrelUserManager
{
public:
    // What the user's presence shows.
    enum class eUserPresenceEntries : int32_t
    {
        GameModeString = 0,
        PlayingLevelString = 1,
    };

    // Starts the user service; raises onUserChanged once the user is set up.
    static void Initialize();
    // After each change or first set-up of the user: reconnects the online services for a valid user
    // and restarts the member-account link check.
    static void UserChangedOrInitialized();
    // False while user functions are blocked; else true when a signed-in user exists.
    static bool HasValidUser() { return !m_userFuncBlocked && s_initialized && s_signedIn; }
    static bool IsInitialized() { return s_initialized; }

    // Records the scene the user is in, for the user's presence.
    static void SetCurrentSceneStat(std::string_view sceneName);
    // Reads the completed episodes for a valid user; nobody uses the answer. Recorded.
    static void SetCompletedEpisodesFromCurrent();
    static const std::string& currentSceneStat() { return s_currentSceneStat; }
    // Sets the user's presence; this platform shows none, so only a valid user is asked for.
    static void SetCurrentUserPresence(eUserPresenceEntries entry);

    // Blocks every user function.
    static inline bool m_userFuncBlocked = false;
    // Raised at the end of every change or first set-up of the current user.
    static inline QuorvEngine::Event<> onUserChanged;

    // Back to the start state: not initialised, nothing blocked, no subscribers.
    static void ResetForTests();

private:
    static inline bool s_initialized = false;
    static inline bool s_signedIn = false;
    static inline std::string s_currentSceneStat;
};
