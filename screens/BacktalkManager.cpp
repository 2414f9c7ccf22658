#include "screens/BacktalkManager.h"

#include "foundation/util/CallRecorder.h"

BacktalkManager::BacktalkManager() { CallRecorder::Record("new BacktalkManager"); }

void BacktalkManager::Update() { CallRecorder::Record("BacktalkManager.Update"); }

void BacktalkManager::ResetBacktalk() { CallRecorder::Record("BacktalkManager.ResetBacktalk"); }

void BacktalkManager::AllowInterrupt() { CallRecorder::Record("BacktalkManager.AllowInterrupt"); }

void BacktalkManager::ResetChoices() { CallRecorder::Record("BacktalkManager.ResetChoices"); }
