#include "storydata/LocationInstance.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "storydata/LocationModel.h"
#include "storydata/SceneObject.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(LocationInstance, "PlotloomData.LocationInstance", DataEditor::SceneObject)
{
    type.Field("location", &LocationInstance::location).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Property("sunShaftsCaster", &LocationInstance::sunShaftsCaster, &LocationInstance::SetSunShaftsCaster)
        .Mark(std::string(DataEditor::EditPointer::c_name));
}

}  // namespace PlotloomData
