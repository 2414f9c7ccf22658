/*
 * Keeps a story variable's value beside a pointer to its definition, which is either owned
 * elsewhere or held in m_embeddedStoryVariable. Clone and SetFromExisting hand an owned definition
 * to SetStoryVariable, which changes owner and pointer together. Serialize and Deserialize handle
 * the same three values and must keep the same order.
 */
#include "story/GameStateVariableModel.h"

#include <utility>

#include "engine/reflect/DeepCopy.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "foundation/files/MyBinaryReader.h"
#include "foundation/files/MyBinaryWriter.h"
#include "save/GameDataSaveManager.h"

QUORV_REGISTER_TYPE(GameStateVariableModel, "GameStateVariableModel", GameStateObjectModel)
{
    type.Field("storyVariable", &GameStateVariableModel::storyVariable).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("currentValue", &GameStateVariableModel::currentValue);
}

GameStateVariableModel::GameStateVariableModel(StoryVariable* definition)
    : GameStateVariableModel(definition, definition != nullptr ? definition->initialValue : 0)
{
}

GameStateVariableModel::GameStateVariableModel(StoryVariable* definition, int32_t value) : storyVariable(definition), currentValue(value) {}

std::unique_ptr<GameStateVariableModel> GameStateVariableModel::CreateFromStoryVariable(StoryVariable* definition)
{
    return std::make_unique<GameStateVariableModel>(definition);
}

std::string_view GameStateVariableModel::Name() const { return storyVariable != nullptr ? std::string_view(storyVariable->nodeName) : std::string_view(); }

int32_t GameStateVariableModel::InitialValue() const { return storyVariable != nullptr ? storyVariable->initialValue : 0; }

std::string_view GameStateVariableModel::Comment() const { return storyVariable != nullptr ? std::string_view(storyVariable->comment) : std::string_view(); }

std::unique_ptr<GameStateVariableModel> GameStateVariableModel::Clone() const
{
    // The copy shares this state's pointer at first, which is enough for a definition owned
    // elsewhere; an embedded one is replaced below.
    auto copy = std::make_unique<GameStateVariableModel>(storyVariable, currentValue);
    copy->uniqueId = uniqueId;
    copy->objectName = objectName;
    // A definition this state owns dies with it, so the copy takes a copy of its own.
    if (m_embeddedStoryVariable)
        copy->SetStoryVariable(QuorvEngine::DeepCopyAs(*m_embeddedStoryVariable));
    return copy;
}

void GameStateVariableModel::SetStoryVariable(std::unique_ptr<StoryVariable> definition)
{
    // Taking the new definition destroys any owned before, so storyVariable has to be set again
    // straight after.
    m_embeddedStoryVariable = std::move(definition);
    storyVariable = m_embeddedStoryVariable.get();
}

void GameStateVariableModel::SetFromExisting(GameStateVariableModel& loaded)
{
    if (loaded.m_embeddedStoryVariable)
        SetStoryVariable(std::move(loaded.m_embeddedStoryVariable));
    else
    {
        m_embeddedStoryVariable.reset();
        storyVariable = loaded.storyVariable;
    }
    // A definition that moved over now belongs to this state, so the loaded one lets go of it.
    // This state's own uniqueId and objectName stay as they were.
    loaded.storyVariable = nullptr;
    currentValue = loaded.currentValue;
}

void GameStateVariableModel::Serialize(MyBinaryWriter& writer) const
{
    GameDataSaveManager::WriteString(uniqueId, &writer);
    GameDataSaveManager::WriteString(storyVariable != nullptr ? std::string_view(storyVariable->uniqueId) : std::string_view(), &writer);
    writer.WriteInt32(currentValue);
}

void GameStateVariableModel::Deserialize(MyBinaryReader& reader)
{
    uniqueId = reader.ReadString();
    // When the id does not resolve, the value behind it is still read, so the reader ends up past
    // the whole record.
    storyVariable = ResolveRecordId<StoryVariable>(reader.ReadString(), "GameStateVariableModel");
    currentValue = reader.ReadInt32();
}
