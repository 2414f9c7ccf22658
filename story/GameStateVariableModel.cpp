#include "story/GameStateVariableModel.h"

#include <utility>

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"

QUORV_REGISTER_TYPE(GameStateVariableModel, "GameStateVariableModel", GameStateObjectModel)
{
    type.Field("storyVariable", &GameStateVariableModel::storyVariable).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("currentValue", &GameStateVariableModel::currentValue);
}

void GameStateVariableModel::SetStoryVariable(std::unique_ptr<StoryVariable> definition)
{
    m_embeddedStoryVariable = std::move(definition);
    storyVariable = m_embeddedStoryVariable.get();
}
