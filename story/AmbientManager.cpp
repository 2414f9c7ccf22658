#include "story/AmbientManager.h"

#include "game/master/CallRecorder.h"

AmbientManager::AmbientManager() { CallRecorder::Record("new AmbientManager"); }

void AmbientManager::PurgeAllAmbients() { CallRecorder::Record("AmbientManager.PurgeAllAmbients"); }
