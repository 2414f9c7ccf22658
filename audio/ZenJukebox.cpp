#include "audio/ZenJukebox.h"

#include "game/master/CallRecorder.h"

ZenJukebox::ZenJukebox() { CallRecorder::Record("new ZenJukebox"); }

void ZenJukebox::Update()
{
    CallRecorder::Record("ZenJukebox.Update");
}
