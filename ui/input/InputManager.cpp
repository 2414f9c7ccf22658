#include "ui/input/InputManager.h"

#include "game/master/CallRecorder.h"

InputManager::InputManager() { CallRecorder::Record("new InputManager"); }
