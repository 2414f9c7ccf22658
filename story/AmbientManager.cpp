#include "story/AmbientManager.h"

#include "foundation/util/CallRecorder.h"

AmbientManager::AmbientManager() { CallRecorder::Record("new AmbientManager"); }

void AmbientManager::PurgeAllAmbients() { CallRecorder::Record("AmbientManager.PurgeAllAmbients"); }

void AmbientManager::StopPriorityAmbient() { CallRecorder::Record("AmbientManager.StopPriorityAmbient"); }
