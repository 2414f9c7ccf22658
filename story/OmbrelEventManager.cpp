#include "story/OmbrelEventManager.h"

#include "foundation/util/CallRecorder.h"

OmbrelEventManager::OmbrelEventManager() { CallRecorder::Record("new OmbrelEventManager"); }
