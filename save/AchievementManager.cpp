#include "save/AchievementManager.h"

#include "game/master/CallRecorder.h"

AchievementManager::AchievementManager() { CallRecorder::Record("new AchievementManager"); }

void AchievementManager::InitAchievements() { CallRecorder::Record("AchievementManager.InitAchievements"); }
