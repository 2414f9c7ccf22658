#pragma once

// The platform achievements. A plain object owned by the game master.
class AchievementManager
{
public:
    AchievementManager();
    // Starts the platform achievements.
    void InitAchievements();
    // The signed-in user changed: the local achievement data follows the new user.
    void UpdateLocalAchievementDataForCurrentUser();
};
