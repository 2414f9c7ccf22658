#pragma once

#include <memory>
#include <vector>

#include "story/StoryCharacter.h"
#include "story/StoryDataObject.h"
#include "story/StoryItem.h"
#include "story/StoryLocation.h"
#include "story/StoryVariable.h"
#include "story/StoryVerb.h"

// The initial story data: every variable, item, character, location and verb the story defines.
class StoryExport : public StoryDataObject
{
    QUORV_TYPE(StoryExport, StoryDataObject)

public:
    std::vector<std::unique_ptr<StoryVariable>> variables;
    std::vector<std::unique_ptr<StoryItem>> items;
    std::vector<std::unique_ptr<StoryCharacter>> characters;
    std::vector<std::unique_ptr<StoryLocation>> locations;
    std::vector<std::unique_ptr<StoryVerb>> verbs;
};
