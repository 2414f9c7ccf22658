#include "story/BrimorRuntimeLevelBasedOperationsManager.h"

#include "game/master/CallRecorder.h"

void BrimorRuntimeLevelBasedOperationsManager::OnLevelUnload()
{
    CallRecorder::Record("BrimorRuntimeLevelBasedOperationsManager.OnLevelUnload");
}
