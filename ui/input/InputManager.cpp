#include "ui/input/InputManager.h"

#include "foundation/util/CallRecorder.h"

InputManager::InputManager() { CallRecorder::Record("new InputManager"); }
