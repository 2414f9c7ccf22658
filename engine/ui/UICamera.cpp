#include "engine/ui/UICamera.h"

#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(UICamera, "QuorvEngine.UICamera", Component) {}

}  // namespace QuorvEngine
