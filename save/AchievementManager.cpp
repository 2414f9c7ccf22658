#include "save/AchievementManager.h"

#include <fmt/format.h>

#include "foundation/util/CallRecorder.h"

AchievementManager::AchievementManager() { CallRecorder::Record("new AchievementManager"); }

void AchievementManager::InitAchievements() { CallRecorder::Record("AchievementManager.InitAchievements"); }

void AchievementManager::SetAchievementProgress(std::string_view achievementId)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("AchievementManager.SetAchievementProgress {}", achievementId));
}

void AchievementManager::UpdateLocalAchievementDataForCurrentUser()
{
    CallRecorder::Record("AchievementManager.UpdateLocalAchievementDataForCurrentUser");
}
