/*
 * Construction adds nothing to the base but a call-recorder entry.
 */
#include "game/content/StandaloneDLCManager.h"

#include "foundation/util/CallRecorder.h"

StandaloneDLCManager::StandaloneDLCManager() { CallRecorder::Record("new StandaloneDLCManager"); }
