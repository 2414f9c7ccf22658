#include "story/DialogChoiceObject.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "story/SequenceGraphObject.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(DialogChoiceObject, "PlotloomData.DialogChoiceObject", DataEditor::ModeObject)
{
    type.Field("isMajorChoice", &DialogChoiceObject::isMajorChoice);
    type.Field("autoComplete", &DialogChoiceObject::autoComplete);
    type.Field("fallbackGraphObject", &DialogChoiceObject::fallbackGraphObject).Mark(std::string(DataEditor::EditPointer::c_name));
}

}  // namespace PlotloomData
