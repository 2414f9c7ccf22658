#include "online/BrimorOmbrelytics.h"

#include "foundation/util/CallRecorder.h"
#include "online/OLSManager.h"

BrimorOmbrelytics::BrimorOmbrelytics() { CallRecorder::Record("new BrimorOmbrelytics"); }

void BrimorOmbrelytics::InitBackEnd()
{
    CallRecorder::Record("BrimorOmbrelytics.InitBackEnd");
    OLSManager::Initialize();
}

void BrimorOmbrelytics::GetScrollText(bool force)
{
    CallRecorder::Record(force ? "BrimorOmbrelytics.GetScrollText forced" : "BrimorOmbrelytics.GetScrollText");
}

void BrimorOmbrelytics::FinishCurrentLevel() { CallRecorder::Record("BrimorOmbrelytics.FinishCurrentLevel"); }
