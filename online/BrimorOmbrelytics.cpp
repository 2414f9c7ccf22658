#include "online/BrimorOmbrelytics.h"

#include "game/master/CallRecorder.h"

BrimorOmbrelytics::BrimorOmbrelytics() { CallRecorder::Record("new BrimorOmbrelytics"); }

void BrimorOmbrelytics::InitBackEnd() { CallRecorder::Record("BrimorOmbrelytics.InitBackEnd"); }
