#include "frontend/BrimorPrefs.h"

#include "game/master/CallRecorder.h"

void BrimorPrefs::InitDefaults() { CallRecorder::Record("BrimorPrefs.InitDefaults"); }
