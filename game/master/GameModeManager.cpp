#include "game/master/GameModeManager.h"

#include "game/master/CallRecorder.h"

GameModeManager::GameModeManager() { CallRecorder::Record("new GameModeManager"); }
