#include "story/DialogObject.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(DialogObject, "PlotloomData.DialogObject", AudioObject)
{
    type.Field("strength", &DialogObject::strength);
}

}  // namespace PlotloomData
