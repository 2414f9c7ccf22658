#include "story/GameStateModel.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(GameStateModel, "GameStateModel", StoryDataObject)
{
    type.Field("variables", &GameStateModel::variables);
    type.Field("items", &GameStateModel::items);
    type.Field("flags", &GameStateModel::flags);
    type.Field("currentObjective", &GameStateModel::currentObjective);
    type.Field("checkpoints", &GameStateModel::checkpoints);
    type.Field("currentCheckpoint", &GameStateModel::currentCheckpoint);
    type.Field("e4Checkpoint", &GameStateModel::e4Checkpoint);
    type.Field("episodes", &GameStateModel::episodes);
    type.Field("majorChoiceVariables", &GameStateModel::majorChoiceVariables);
    type.Field("minorChoiceVariables", &GameStateModel::minorChoiceVariables);
    type.Field("floatValuesDict", &GameStateModel::floatValuesDict);
    type.Field("infoCastCache", &GameStateModel::infoCastCache);
    type.Field("gameTime", &GameStateModel::gameTime);
    type.Field("timeInGame", &GameStateModel::timeInGame);
    type.Field("versionFlags", &GameStateModel::versionFlags);
}
