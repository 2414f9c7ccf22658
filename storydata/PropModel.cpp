/*
 * Registers the prop template type by name, adding no fields.
 */
#include "storydata/PropModel.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(PropModel, "PlotloomData.PropModel", EngineData::PrefabData)
{
}

}  // namespace PlotloomData
