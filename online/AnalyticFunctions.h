#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Routine.h"

// The game's analytics events.
class AnalyticFunctions
{
public:
    // Run on the game master: waits in steps of one second for a signed-in account, then logs the
    // session start and the hardware event.
    static QuorvEngine::Routine CR_WaitSessionStart();
    // Called when a level starts playing; the event is not sent.
    static void LogPlayerEnteredGameWorld();
    // Once per run, when the device account is first seen signed in: creates the player profile
    // ("CreateUserProfile"); recorded until the profile operations come with the analytics events.
    static void InitPlayer();
    // Every answer of the member-account link check; recorded until the analytics events exist.
    static void LogHalvardAccountLinked(bool linked);
    // The analytics event "boundary" of a checkpoint: nothing in collector mode. Until the analytics
    // client sends events it is written to the log; the graffiti and backtalk counts are not part of it.
    static void LogBoundary(int32_t number, int32_t seconds, int32_t hints, int32_t talkedTo, int32_t graffiti, int32_t backtalks,
                            std::string_view outfitKey, std::string_view identifier, int32_t looks);
    // The episode-finished event; recorded until the analytics events exist.
    static void LogEpisodeFinished();
    // A graffiti placed, by its story variable; recorded until the analytics events exist.
    static void LogGraffiti(std::string_view variableName);
    // A jukebox song's listening time; a hook that sends nothing (recorded for checks).
    static void LogZenJukebox(std::string_view songName, int64_t durationMs);
    // The journal's statistics at closing (the diary or the message part, tab changes, whole seconds);
    // a hook that sends nothing (recorded for checks).
    static void LogSMS(bool diaryOrSMS, int32_t pagesSeen, int32_t timeInSMSMenu);
};
