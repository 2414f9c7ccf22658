#include "story/EntryObject.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(EntryObject, "PlotloomData.EntryObject", TriggerableObject)
{
    type.Field("dataTags", &EntryObject::dataTags);
}

}  // namespace PlotloomData
