#include "story/FWConditionalCommand.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"

QUORV_REGISTER_TYPE(FWConditionalCommand, "FWConditionalCommand", DataEditor::EditableDataObject)
{
    type.Field("prev", &FWConditionalCommand::prev).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("next", &FWConditionalCommand::next).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("objectName", &FWConditionalCommand::objectName);
}

