#include "storydata/LocatorInstance.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(LocatorInstance, "PlotloomData.LocatorInstance", DataEditor::SceneObject)
{
}

}  // namespace PlotloomData
