#include "frontend/EndOfEpisodeWindow.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(EndOfEpisodeWindow, "EndOfEpisodeWindow", COverlayWindow) {}


void EndOfEpisodeWindow::CleanupWindow() { CallRecorder::Record("EndOfEpisodeWindow.CleanupWindow"); }
