#include "game/levels/LevelManager.h"

#include "foundation/util/CallRecorder.h"

LevelManager::LevelManager() { CallRecorder::Record("new LevelManager"); }
