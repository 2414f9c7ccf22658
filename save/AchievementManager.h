#pragma once

#include <functional>
#include <string_view>

// The platform achievements. A plain object owned by the game master.
class AchievementManager
{
public:
    AchievementManager();
    // Starts the platform achievements.
    void InitAchievements();
    // Unlocks the achievement; recorded until the achievement records come.
    void SetAchievementProgress(std::string_view achievementId);
    // Whether the game data lists an achievement of that id (compared ignoring case).
    bool AchievementExists(std::string_view achievementId) const;
    // The signed-in user changed: the local achievement data follows the new user.
    void UpdateLocalAchievementDataForCurrentUser();

    // The phone's games-service sign-in. Nothing when the local user is signed in, or at start when the
    // player declined before; otherwise the sign-in runs, its outcome is kept in "s_googlePlayPref"
    // (success, or a refusal at start) and the callback runs when it finishes.
    void AuthenticateSocialPlatform(bool atStart, std::function<void()> callback);

    static constexpr const char* c_googlePlayPrefKey = "s_googlePlayPref";
    // Whether the games service's local user is signed in.
    static inline bool s_socialUserAuthenticated = false;
    // The headless platform's answer to a sign-in (the host or a test sets it).
    static inline bool s_socialSignInAccepted = false;
};
