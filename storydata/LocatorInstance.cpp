/*
 * Gives a plain scene object its instance, after loading and after creation alike, before the base
 * class step runs.
 */
#include "storydata/LocatorInstance.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(LocatorInstance, "PlotloomData.LocatorInstance", DataEditor::SceneObject)
{
}

void LocatorInstance::PostLoadLate()
{
    CreateInstance();
    SceneObject::PostLoadLate();
}

void LocatorInstance::PostCreate()
{
    CreateInstance();
    SceneObject::PostCreate();
}

}  // namespace PlotloomData
