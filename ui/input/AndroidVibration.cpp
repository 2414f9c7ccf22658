#include "ui/input/AndroidVibration.h"

#include "game/master/CallRecorder.h"

void AndroidVibration::Init()
{
    CallRecorder::Record("AndroidVibration.Init");
    // A headless device has no vibrator.
    s_hasVibrator = false;
}
