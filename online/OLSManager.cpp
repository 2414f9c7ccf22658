#include "online/OLSManager.h"

#include "foundation/util/CallRecorder.h"

void OLSManager::Update() { CallRecorder::Record("OLSManager.Update"); }

void OLSManager::UpdateCallbacks() { CallRecorder::Record("OLSManager.UpdateCallbacks"); }

void OLSManager::CheckLinkStatus() { CallRecorder::Record("OLSManager.CheckLinkStatus"); }
