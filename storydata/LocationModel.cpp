/*
 * Registers the location record, which adds no fields of its own.
 */
#include "storydata/LocationModel.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(LocationModel, "PlotloomData.LocationModel", EngineData::SceneData)
{
}

}  // namespace PlotloomData
