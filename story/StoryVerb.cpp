/*
 * Registers the verb with its button position and flags, so the enum values can be handled by
 * name. The two enums are registered differently: a position is one value out of four, while flags
 * may be combined.
 */
#include "story/StoryVerb.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_ENUM(StoryVerb::eInteractionLoc, "StoryVerb+eInteractionLoc")
{
    type
        .Add("kLeft", StoryVerb::eInteractionLoc::kLeft)
        .Add("kRight", StoryVerb::eInteractionLoc::kRight)
        .Add("kTop", StoryVerb::eInteractionLoc::kTop)
        .Add("kBottom", StoryVerb::eInteractionLoc::kBottom);
}

// Flags() marks the values as combinable; the position enum above has no such mark.
QUORV_REGISTER_ENUM(StoryVerb::StoryVerbFlag, "StoryVerb+StoryVerbFlag")
{
    type
        .Add("kNone", StoryVerb::StoryVerbFlag::kNone)
        .Add("kTrigger", StoryVerb::StoryVerbFlag::kTrigger)
        .Add("kBoundary", StoryVerb::StoryVerbFlag::kBoundary)
        .Flags();
}

QUORV_REGISTER_TYPE(StoryVerb, "StoryVerb", DataEditor::EditableDataObject)
{
    type.Field("interactionLocation", &StoryVerb::interactionLocation);
    type.Field("flags", &StoryVerb::flags);
}

