#include "game/levels/LevelManager.h"

#include "game/master/CallRecorder.h"

LevelManager::LevelManager() { CallRecorder::Record("new LevelManager"); }
