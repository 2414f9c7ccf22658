#pragma once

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
};
