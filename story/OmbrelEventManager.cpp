#include "story/OmbrelEventManager.h"

#include "game/master/CallRecorder.h"

OmbrelEventManager::OmbrelEventManager() { CallRecorder::Record("new OmbrelEventManager"); }
