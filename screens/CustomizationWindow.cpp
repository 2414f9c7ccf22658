#include "screens/CustomizationWindow.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"

QUORV_REGISTER_TYPE(CustomizationWindow, "CustomizationWindow", QuorvEngine::Component) {}

void CustomizationWindow::ResetCustomization() { CallRecorder::Record("CustomizationWindow.ResetCustomization"); }
