#pragma once

#include <cstdint>

#include "story/StoryDataObject.h"

// The definition of a story variable.
class StoryVariable : public StoryDataObject
{
    QUORV_TYPE(StoryVariable, StoryDataObject)

public:
    int32_t initialValue = 0;
};
