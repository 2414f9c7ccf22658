#include "online/AnalyticFunctions.h"

#include "foundation/util/CallRecorder.h"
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
