#include "effects/LoopingEnvironmentManager.h"

#include "game/master/CallRecorder.h"

void LoopingEnvironmentManager::Clear() { CallRecorder::Record("LoopingEnvironmentManager.Clear"); }
