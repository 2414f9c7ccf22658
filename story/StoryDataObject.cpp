/*
 * Registers the common base of story definitions, exposing its comment and object name to
 * reflection.
 */
#include "story/StoryDataObject.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(StoryDataObject, "StoryDataObject", DataEditor::EditableDataObject)
{
    type.Field("comment", &StoryDataObject::comment);
    type.Field("objectName", &StoryDataObject::objectName);
}

