#include "frontend/ZenJukeboxWindow.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(ZenJukeboxWindow, "ZenJukeboxWindow", CWindow)
{
    type.Field("m_zenning", &ZenJukeboxWindow::m_zenning);
}
