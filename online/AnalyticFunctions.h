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
    // Once per run, when the device account is first seen signed in: creates the player profile
    // ("CreateUserProfile"); recorded until the profile operations come with the analytics events.
    static void InitPlayer();
    // Every answer of the member-account link check; recorded until the analytics events exist.
    static void LogHalvardAccountLinked(bool linked);
};
