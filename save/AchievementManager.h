#pragma once

// The platform achievements. A plain object owned by the game master.
class AchievementManager
{
public:
    AchievementManager();
    // Starts the platform achievements.
    void InitAchievements();
};
