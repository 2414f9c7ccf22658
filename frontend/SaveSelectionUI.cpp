#include "frontend/SaveSelectionUI.h"

#include "game/master/CallRecorder.h"

void SaveSelectionUI::SetupInitialSaveHeaders() { CallRecorder::Record("SaveSelectionUI.SetupInitialSaveHeaders"); }
