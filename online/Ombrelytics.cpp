#include "online/Ombrelytics.h"

#include "foundation/util/CallRecorder.h"

void Ombrelytics::InitAnalyticPlatforms()
{
    CallRecorder::Record("Ombrelytics.InitAnalyticPlatforms");
    InitBackEnd();
    m_canLog = true;
}

void Ombrelytics::ApplicationFocus(bool hasFocus)
{
    if (m_canLog)
        CallRecorder::Record(hasFocus ? "Ombrelytics.ApplicationFocus true" : "Ombrelytics.ApplicationFocus false");
}

void Ombrelytics::ApplicationPause(bool paused)
{
    if (m_canLog)
        CallRecorder::Record(paused ? "Ombrelytics.ApplicationPause true" : "Ombrelytics.ApplicationPause false");
}
