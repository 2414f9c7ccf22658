#include "online/OLSManager.h"

#include "game/master/CallRecorder.h"

void OLSManager::Update() { CallRecorder::Record("OLSManager.Update"); }

void OLSManager::UpdateCallbacks() { CallRecorder::Record("OLSManager.UpdateCallbacks"); }
