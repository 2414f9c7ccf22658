#include "screens/BacktalkManager.h"

#include "game/master/CallRecorder.h"

BacktalkManager::BacktalkManager() { CallRecorder::Record("new BacktalkManager"); }

void BacktalkManager::Update() { CallRecorder::Record("BacktalkManager.Update"); }
