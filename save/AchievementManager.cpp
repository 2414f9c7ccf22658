#include "save/AchievementManager.h"

#include <fmt/format.h>

#include "engine/core/InvariantText.h"
#include "engine/platform/PlayerPrefs.h"
#include "foundation/util/CallRecorder.h"
#include "game/catalogue/GameDataManager.h"
#include "game/master/GameMaster.h"
#include "storydata/AchivemementObject.h"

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

bool AchievementManager::AchievementExists(std::string_view achievementId) const
{
    GameMaster* master = GameMaster::Instance();
    const GameDataManager* data = master != nullptr ? master->m_gameDataManager.get() : nullptr;
    if (data == nullptr)
        return false;
    for (const BrimorData::AchivemementObject* achievement : data->achievements())
        if (achievement != nullptr && QuorvEngine::EqualsIgnoreCase(achievement->idKey, achievementId))
            return true;
    return false;
}

void AchievementManager::AuthenticateSocialPlatform(bool atStart, std::function<void()> callback)
{
    if (s_socialUserAuthenticated)
        return;
    if (atStart && QuorvEngine::PlayerPrefs::HasKey(c_googlePlayPrefKey) && QuorvEngine::PlayerPrefs::GetInt(c_googlePlayPrefKey, 1) == 0)
        return;
    // The headless games service answers at once.
    const bool accepted = s_socialSignInAccepted;
    s_socialUserAuthenticated = accepted;
    if (accepted || atStart)
        QuorvEngine::PlayerPrefs::SetInt(c_googlePlayPrefKey, accepted ? 1 : 0);
    if (callback)
        callback();
}
