#include "online/BrimorOmbrelytics.h"

#include "foundation/util/CallRecorder.h"

BrimorOmbrelytics::BrimorOmbrelytics() { CallRecorder::Record("new BrimorOmbrelytics"); }

void BrimorOmbrelytics::InitBackEnd() { CallRecorder::Record("BrimorOmbrelytics.InitBackEnd"); }
