/*
 * Registers the story location, which adds no fields to the asset-backed definition.
 */
#include "story/StoryLocation.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(StoryLocation, "StoryLocation", StoryAssetObject) {}

