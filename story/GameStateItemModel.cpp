#include "story/GameStateItemModel.h"

#include <utility>

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"

QUORV_REGISTER_TYPE(GameStateItemModel, "GameStateItemModel", GameStateObjectModel)
{
    type.Field("storyItem", &GameStateItemModel::storyItem).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("currentOwnedBy", &GameStateItemModel::currentOwnedBy).Mark(std::string(DataEditor::EditPointer::c_name));
}

void GameStateItemModel::SetStoryItem(std::unique_ptr<StoryItem> definition)
{
    m_embeddedStoryItem = std::move(definition);
    storyItem = m_embeddedStoryItem.get();
}

void GameStateItemModel::SetCurrentOwnedBy(std::unique_ptr<StoryCharacter> owner)
{
    m_embeddedOwner = std::move(owner);
    currentOwnedBy = m_embeddedOwner.get();
}
