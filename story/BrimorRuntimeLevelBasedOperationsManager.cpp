#include "story/BrimorRuntimeLevelBasedOperationsManager.h"

#include "foundation/util/CallRecorder.h"

void BrimorRuntimeLevelBasedOperationsManager::OnLevelUnload()
{
    CallRecorder::Record("BrimorRuntimeLevelBasedOperationsManager.OnLevelUnload");
}

// The logged operations come with the story graph; until then there is nothing to replay.
void BrimorRuntimeLevelBasedOperationsManager::LoadLastCheckpoint()
{
    CallRecorder::Record("BrimorRuntimeLevelBasedOperationsManager.LoadLastCheckpoint");
}
