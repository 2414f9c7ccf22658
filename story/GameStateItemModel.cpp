/*
 * Keeps one story item's state as two plain pointers, the definition and the present owner, with
 * optional private copies behind them. The setters that take a unique_ptr store the copy and aim
 * the matching plain pointer at it, so readers need not ask who owns a record. Cloning deep-copies
 * such copies, SetFromExisting moves them over, and the binary form holds unique ids alone, which
 * reading turns back into pointers.
 */
#include "story/GameStateItemModel.h"

#include <utility>

#include "engine/reflect/DeepCopy.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "foundation/files/MyBinaryReader.h"
#include "foundation/files/MyBinaryWriter.h"
#include "save/GameDataSaveManager.h"

QUORV_REGISTER_TYPE(GameStateItemModel, "GameStateItemModel", GameStateObjectModel)
{
    type.Field("storyItem", &GameStateItemModel::storyItem).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("currentOwnedBy", &GameStateItemModel::currentOwnedBy).Mark(std::string(DataEditor::EditPointer::c_name));
}

// The null test in the initializer lets a null definition produce a state with neither item nor
// owner.
GameStateItemModel::GameStateItemModel(StoryItem* definition)
    : GameStateItemModel(definition, definition != nullptr ? definition->initalOwnedBy : nullptr)
{
}

GameStateItemModel::GameStateItemModel(StoryItem* definition, StoryCharacter* owner) : storyItem(definition), currentOwnedBy(owner) {}

std::unique_ptr<GameStateItemModel> GameStateItemModel::CreateFromStoryItem(StoryItem* definition)
{
    return std::make_unique<GameStateItemModel>(definition);
}

// The view borrows the definition's text, so it must not outlive that record.
std::string_view GameStateItemModel::Name() const { return storyItem != nullptr ? std::string_view(storyItem->nodeName) : std::string_view(); }

std::string_view GameStateItemModel::Comment() const { return storyItem != nullptr ? std::string_view(storyItem->comment) : std::string_view(); }

std::string_view GameStateItemModel::CurrentOwner() const
{
    return currentOwnedBy != nullptr ? std::string_view(currentOwnedBy->nodeName) : std::string_view();
}

std::string_view GameStateItemModel::InitialOwner() const
{
    return storyItem != nullptr && storyItem->initalOwnedBy != nullptr ? std::string_view(storyItem->initalOwnedBy->nodeName)
                                                                        : std::string_view();
}

std::unique_ptr<GameStateItemModel> GameStateItemModel::Clone() const
{
    // Plain pointers are shared here, which suits records owned elsewhere; embedded ones are
    // replaced below.
    auto copy = std::make_unique<GameStateItemModel>(storyItem, currentOwnedBy);
    copy->uniqueId = uniqueId;
    copy->objectName = objectName;
    // Copies this state owns die with it, so the copy takes copies of its own.
    if (m_embeddedStoryItem)
        copy->SetStoryItem(QuorvEngine::DeepCopyAs(*m_embeddedStoryItem));
    if (m_embeddedOwner)
        copy->SetCurrentOwnedBy(QuorvEngine::DeepCopyAs(*m_embeddedOwner));
    return copy;
}

void GameStateItemModel::SetStoryItem(std::unique_ptr<StoryItem> definition)
{
    // The assignment frees any earlier copy, so the plain pointer has to be aimed again straight
    // after. A null argument leaves the state without a definition.
    m_embeddedStoryItem = std::move(definition);
    storyItem = m_embeddedStoryItem.get();
}

void GameStateItemModel::SetCurrentOwnedBy(std::unique_ptr<StoryCharacter> owner)
{
    m_embeddedOwner = std::move(owner);
    currentOwnedBy = m_embeddedOwner.get();
}

void GameStateItemModel::SetFromExisting(GameStateItemModel& loaded)
{
    // The state's own unique id and object name stay as they are; just the definition and the
    // owner are taken.
    if (loaded.m_embeddedStoryItem)
        SetStoryItem(std::move(loaded.m_embeddedStoryItem));
    else
    {
        m_embeddedStoryItem.reset();
        storyItem = loaded.storyItem;
    }
    if (loaded.m_embeddedOwner)
        SetCurrentOwnedBy(std::move(loaded.m_embeddedOwner));
    else
    {
        m_embeddedOwner.reset();
        currentOwnedBy = loaded.currentOwnedBy;
    }
    // Records moved above now belong to this state, so the loaded one must stop pointing at them.
    loaded.storyItem = nullptr;
    loaded.currentOwnedBy = nullptr;
}

void GameStateItemModel::Serialize(MyBinaryWriter& writer) const
{
    // The order of these three strings is the format: Deserialize reads state, item, owner in the
    // same sequence, so both must change together.
    GameDataSaveManager::WriteString(uniqueId, &writer);
    GameDataSaveManager::WriteString(storyItem != nullptr ? std::string_view(storyItem->uniqueId) : std::string_view(), &writer);
    GameDataSaveManager::WriteString(currentOwnedBy != nullptr ? std::string_view(currentOwnedBy->uniqueId) : std::string_view(), &writer);
}

void GameStateItemModel::Deserialize(MyBinaryReader& reader)
{
    uniqueId = reader.ReadString();
    // The id is looked up at once, so the definitions have to be registered before a state is
    // read.
    storyItem = ResolveRecordId<StoryItem>(reader.ReadString(), "GameStateItemModel");
    currentOwnedBy = ResolveRecordId<StoryCharacter>(reader.ReadString(), "GameStateItemModel");
}
