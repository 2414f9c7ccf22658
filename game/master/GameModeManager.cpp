#include "game/master/GameModeManager.h"

#include "foundation/util/CallRecorder.h"

GameModeManager::GameModeManager() { CallRecorder::Record("new GameModeManager"); }
