#include "save/AchievementManager.h"

#include "foundation/util/CallRecorder.h"

AchievementManager::AchievementManager() { CallRecorder::Record("new AchievementManager"); }

void AchievementManager::InitAchievements() { CallRecorder::Record("AchievementManager.InitAchievements"); }

void AchievementManager::UpdateLocalAchievementDataForCurrentUser()
{
    CallRecorder::Record("AchievementManager.UpdateLocalAchievementDataForCurrentUser");
}
