#include "story/AudioObject.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "storydata/AudioClip.h"
#include "storydata/SceneObject.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(AudioObject, "PlotloomData.AudioObject", TriggerableObject)
{
    type.Field("voClip", &AudioObject::voClip).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("OwnerObject", &AudioObject::OwnerObject).Mark(std::string(DataEditor::EditPointer::c_name));
}

}  // namespace PlotloomData
