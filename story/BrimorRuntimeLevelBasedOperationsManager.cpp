#include "story/BrimorRuntimeLevelBasedOperationsManager.h"

#include "foundation/util/CallRecorder.h"

void BrimorRuntimeLevelBasedOperationsManager::OnLevelUnload()
{
    CallRecorder::Record("BrimorRuntimeLevelBasedOperationsManager.OnLevelUnload");
}
