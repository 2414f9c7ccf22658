#include "online/Ombrelytics.h"

#include "game/master/CallRecorder.h"

void Ombrelytics::InitAnalyticPlatforms()
{
    CallRecorder::Record("Ombrelytics.InitAnalyticPlatforms");
    InitBackEnd();
    m_canLog = true;
}
