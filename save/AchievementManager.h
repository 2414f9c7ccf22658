#pragma once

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
};
