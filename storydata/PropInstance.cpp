#include "storydata/PropInstance.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "storydata/PropModel.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(PropInstance, "PlotloomData.PropInstance", DataEditor::SceneObject)
{
    type.Field("prop", &PropInstance::prop).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("hideInFreeroam", &PropInstance::hideInFreeroam);
}

}  // namespace PlotloomData
