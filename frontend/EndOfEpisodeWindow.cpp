#include "frontend/EndOfEpisodeWindow.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(EndOfEpisodeWindow, "EndOfEpisodeWindow", QuorvEngine::Component) {}

void EndOfEpisodeWindow::Awake() { CWindowManager::RegisterWindow(c_windowName, this); }

void EndOfEpisodeWindow::CleanupWindow() { CallRecorder::Record("EndOfEpisodeWindow.CleanupWindow"); }
