/*
 * Registers the story variable, exposing its initial value to reflection.
 */
#include "story/StoryVariable.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(StoryVariable, "StoryVariable", StoryDataObject)
{
    type.Field("initialValue", &StoryVariable::initialValue);
}

