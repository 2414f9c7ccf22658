/*
 * Registers the story definition that carries an asset filename, exposing that field to
 * reflection.
 */
#include "story/StoryAssetObject.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(StoryAssetObject, "StoryAssetObject", StoryDataObject)
{
    type.Field("assetFilename", &StoryAssetObject::assetFilename);
}

