#pragma once

#include "story/StoryAssetObject.h"

// The definition of a story location.
class StoryLocation : public StoryAssetObject
{
    QUORV_TYPE(StoryLocation, StoryAssetObject)

public:
};
