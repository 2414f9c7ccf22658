/*
 * Fetches the vibrator service from the engine's current activity, keeps it in a shared static and
 * sends pulses through it, looking it up lazily on first use.
 */
#include "ui/input/AndroidVibration.h"

#include "foundation/util/CallRecorder.h"

using QuorvEngine::AndroidJavaClass;
using QuorvEngine::AndroidJavaObject;

void AndroidVibration::Init()
{
    CallRecorder::Record("AndroidVibration.Init");
    const AndroidJavaObject activity = AndroidJavaClass(AndroidJavaClass::c_playerClass).GetStaticObject("currentActivity");
    vibrator = activity.isNull() ? AndroidJavaObject() : activity.CallObject("getSystemService", "vibrator");
    s_hasVibrator = !vibrator.isNull() && vibrator.CallBool("hasVibrator");
}

void AndroidVibration::Vibrate(int64_t milliseconds)
{
    // A lookup that came back null is tried again by the next call.
    if (vibrator.isNull())
        Init();
    if (!s_hasVibrator)
        return;
    vibrator.Call("vibrate", milliseconds);
}

void AndroidVibration::Reset()
{
    vibrator = AndroidJavaObject();
    s_hasVibrator = false;
}
