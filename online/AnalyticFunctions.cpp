#include "online/AnalyticFunctions.h"

#include <fmt/format.h>

#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"
#include "game/catalogue/GameDataManager.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "save/OmbrelUserManager.h"

QuorvEngine::Routine AnalyticFunctions::CR_WaitSessionStart()
{
    CallRecorder::Record("AnalyticFunctions.CR_WaitSessionStart");
    while (!OmbrelUserManager::HasValidUser())
        co_await QuorvEngine::WaitForSeconds{1.0};
    // The session-start and hardware events themselves go out with the analytics client.
    CallRecorder::Record("AnalyticFunctions.SessionStart");
}

void AnalyticFunctions::LogPlayerEnteredGameWorld() { CallRecorder::Record("AnalyticFunctions.LogPlayerEnteredGameWorld"); }

void AnalyticFunctions::InitPlayer() { CallRecorder::Record("AnalyticFunctions.InitPlayer"); }

void AnalyticFunctions::LogHalvardAccountLinked(bool linked)
{
    CallRecorder::Record(linked ? "AnalyticFunctions.LogHalvardAccountLinked true" : "AnalyticFunctions.LogHalvardAccountLinked false");
}

void AnalyticFunctions::LogBoundary(int32_t number, int32_t seconds, int32_t hints, int32_t talkedTo, int32_t /*graffiti*/, int32_t /*backtalks*/,
                                    std::string_view outfitKey, std::string_view identifier, int32_t looks)
{
    GameMaster* master = GameMaster::Instance();
    if (master != nullptr && master->m_gameModeManager && master->m_gameModeManager->collectableMode)
        return;
    const bool bonusEpisode = master != nullptr && master->m_gameDataManager && master->m_gameDataManager->currentEpisodeNumber() == 4;
    const std::string line = fmt::format("Analytics boundary {}: i32_snumber {}, i32_tboundary {}, i32_hints {}, i32_npcs {}, i32_look {}, s_outfit {}",
                                         identifier, number, seconds, hints, talkedTo, looks, bonusEpisode ? "outfit_tolvi" : outfitKey);
    CallRecorder::Record(line);
    CommonTools::Output::Msg(line);
}

void AnalyticFunctions::LogEpisodeFinished() { CallRecorder::Record("AnalyticFunctions.LogEpisodeFinished"); }

void AnalyticFunctions::LogGraffiti(std::string_view variableName)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("AnalyticFunctions.LogGraffiti {}", variableName));
}

void AnalyticFunctions::LogZenJukebox(std::string_view songName, int64_t durationMs)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("AnalyticFunctions.LogZenJukebox {} {}", songName, durationMs));
}

void AnalyticFunctions::LogSMS(bool diaryOrSMS, int32_t pagesSeen, int32_t timeInSMSMenu)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("AnalyticFunctions.LogSMS {} {} {}", diaryOrSMS, pagesSeen, timeInSMSMenu));
}
