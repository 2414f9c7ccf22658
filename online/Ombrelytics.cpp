#include "online/Ombrelytics.h"

#include "foundation/util/CallRecorder.h"

void Ombrelytics::InitAnalyticPlatforms()
{
    CallRecorder::Record("Ombrelytics.InitAnalyticPlatforms");
    InitBackEnd();
    m_canLog = true;
}
