#include "story/DialogObject.h"

#include "actors/ActorInstance.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "storydata/DialogClip.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(DialogObject, "PlotloomData.DialogObject", AudioObject)
{
    type.Field("dialogClip", &DialogObject::dialogClip).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("target", &DialogObject::target).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("strength", &DialogObject::strength);
}

}  // namespace PlotloomData
