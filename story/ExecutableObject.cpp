#include "story/ExecutableObject.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(ExecutableObject, "PlotloomData.ExecutableObject", TriggerableObject)
{
    type.Field("executable", &ExecutableObject::executable);
}

}  // namespace PlotloomData
