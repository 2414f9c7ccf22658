/*
 * Registers the story item; its owner is a plain pointer marked as an edit pointer, so the item
 * does not own that character.
 */
#include "story/StoryItem.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "story/StoryCharacter.h"

QUORV_REGISTER_TYPE(StoryItem, "StoryItem", StoryDataObject)
{
    type.Field("initalOwnedBy", &StoryItem::initalOwnedBy).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("textureName", &StoryItem::textureName);
}

