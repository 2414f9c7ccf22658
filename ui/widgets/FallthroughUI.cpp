#include "ui/widgets/FallthroughUI.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"

QUORV_REGISTER_TYPE(FallthroughUI, "FallthroughUI", QuorvEngine::Component) {}

void FallthroughUI::Awake() { CallRecorder::Record("new FallthroughUI"); }
