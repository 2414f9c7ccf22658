#include "frontend/BrimorPrefs.h"

#include "foundation/util/CallRecorder.h"

void BrimorPrefs::InitDefaults() { CallRecorder::Record("BrimorPrefs.InitDefaults"); }
