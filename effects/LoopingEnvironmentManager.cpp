#include "effects/LoopingEnvironmentManager.h"

#include "foundation/util/CallRecorder.h"

void LoopingEnvironmentManager::Clear() { CallRecorder::Record("LoopingEnvironmentManager.Clear"); }

void LoopingEnvironmentManager::PauseActiveEnvironment() { CallRecorder::Record("LoopingEnvironmentManager.PauseActiveEnvironment"); }

void LoopingEnvironmentManager::ResumeActiveEnvironment() { CallRecorder::Record("LoopingEnvironmentManager.ResumeActiveEnvironment"); }
