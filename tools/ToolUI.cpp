#include "tools/ToolUI.h"

#include "foundation/util/CallRecorder.h"

ToolUI::ToolUI() { CallRecorder::Record("new ToolUI"); }

void ToolUI::Start() { CallRecorder::Record("ToolUI.Start"); }

void ToolUI::Update() { CallRecorder::Record("ToolUI.Update"); }
