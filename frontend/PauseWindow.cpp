#include "frontend/PauseWindow.h"

#include "engine/reflect/TypeRegistry.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(PauseWindow, "PauseWindow", CModalWindow) { type.Field("m_options", &PauseWindow::m_options); }
