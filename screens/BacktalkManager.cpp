#include "screens/BacktalkManager.h"

#include "foundation/util/CallRecorder.h"

BacktalkManager::BacktalkManager() { CallRecorder::Record("new BacktalkManager"); }

void BacktalkManager::Update() { CallRecorder::Record("BacktalkManager.Update"); }

void BacktalkManager::ResetBacktalk() { CallRecorder::Record("BacktalkManager.ResetBacktalk"); }
