#include "screens/TreasureMapWindow.h"

#include "engine/reflect/TypeRegistry.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(TreasureMapWindow, "TreasureMapWindow", CModalWindow) {}

