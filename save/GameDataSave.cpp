#include "save/GameDataSave.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(GameDataSave, "GameDataSave", DataEditor::EditableDataObject)
{
    type.Field("currentEpisode", &GameDataSave::currentEpisode);
    type.Field("currentScene", &GameDataSave::currentScene);
    type.Array("saveDate", &GameDataSave::saveDate);
    type.Field("cachedEpisodes", &GameDataSave::cachedEpisodes);
}

