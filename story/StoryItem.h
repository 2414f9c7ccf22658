#pragma once

#include <string>

#include "story/StoryDataObject.h"

class StoryCharacter;

// The definition of a story item.
class StoryItem : public StoryDataObject
{
    QUORV_TYPE(StoryItem, StoryDataObject)

public:
    StoryCharacter* initalOwnedBy = nullptr;
    std::string textureName;
};
