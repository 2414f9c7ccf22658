#include "ui/input/AndroidVibration.h"

#include "foundation/util/CallRecorder.h"

void AndroidVibration::Init()
{
    CallRecorder::Record("AndroidVibration.Init");
    // A headless device has no vibrator.
    s_hasVibrator = false;
}
