/*
 * Registers the command base as abstract, with objectName as its field.
 */
#include "story/FWExecutableCommand.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(FWExecutableCommand, "FWExecutableCommand", DataEditor::EditableDataObject)
{
    type.Abstract();
    type.Field("objectName", &FWExecutableCommand::objectName);
}

