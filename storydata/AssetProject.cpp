/*
 * Registers the project type with reflection; it adds no fields.
 */
#include "storydata/AssetProject.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(AssetProject, "PlotloomData.AssetProject", DataEditor::ProjectObject)
{
}

}  // namespace PlotloomData
