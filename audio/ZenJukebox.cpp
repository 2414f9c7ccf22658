#include "audio/ZenJukebox.h"

#include "foundation/util/CallRecorder.h"

ZenJukebox::ZenJukebox() { CallRecorder::Record("new ZenJukebox"); }

void ZenJukebox::Update()
{
    CallRecorder::Record("ZenJukebox.Update");
}
