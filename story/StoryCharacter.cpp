/*
 * Registers the story character and its sex values for reflection, so both can be handled by name.
 */
#include "story/StoryCharacter.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_ENUM(StoryCharacter::eSex, "StoryCharacter+eSex")
{
    type
        .Add("kFemale", StoryCharacter::eSex::kFemale)
        .Add("kMale", StoryCharacter::eSex::kMale);
}

QUORV_REGISTER_TYPE(StoryCharacter, "StoryCharacter", StoryAssetObject)
{
    type.Field("sex", &StoryCharacter::sex);
}

