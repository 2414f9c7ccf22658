#include "effects/LoopingEnvironmentManager.h"

#include "foundation/util/CallRecorder.h"

void LoopingEnvironmentManager::Clear() { CallRecorder::Record("LoopingEnvironmentManager.Clear"); }
