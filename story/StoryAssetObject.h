#pragma once

#include <string>

#include "story/StoryDataObject.h"

// A story definition with an asset file of its own.
class StoryAssetObject : public StoryDataObject
{
    QUORV_TYPE(StoryAssetObject, StoryDataObject)

public:
    std::string assetFilename;
};
