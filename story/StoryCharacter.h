/*
 * Adds a sex to the asset-backed story definition, held as a 32-bit value that starts as kFemale.
 */
#pragma once

#include <cstdint>

#include "engine/reflect/TypeBuilder.h"
#include "story/StoryAssetObject.h"

// The definition of a story character.
class StoryCharacter : public StoryAssetObject
{
    QUORV_TYPE(StoryCharacter, StoryAssetObject)

public:
    enum class eSex : int32_t
    {
        kFemale = 0,
        kMale = 1,
    };
    QUORV_DECLARE_NESTED_TYPE(eSex)

    eSex sex = eSex::kFemale;
};
