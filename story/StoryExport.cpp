#include "story/StoryExport.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(StoryExport, "StoryExport", StoryDataObject)
{
    type.Field("variables", &StoryExport::variables);
    type.Field("items", &StoryExport::items);
    type.Field("characters", &StoryExport::characters);
    type.Field("locations", &StoryExport::locations);
    type.Field("verbs", &StoryExport::verbs);
}

