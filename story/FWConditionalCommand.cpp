#include "story/FWConditionalCommand.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(FWConditionalCommand, "FWConditionalCommand", DataEditor::EditableDataObject) {}
