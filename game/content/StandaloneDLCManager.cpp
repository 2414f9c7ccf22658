#include "game/content/StandaloneDLCManager.h"

#include "game/master/CallRecorder.h"

StandaloneDLCManager::StandaloneDLCManager() { CallRecorder::Record("new StandaloneDLCManager"); }
