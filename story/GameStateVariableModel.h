#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "story/GameStateObjectModel.h"
#include "story/StoryVariable.h"

class MyBinaryReader;
class MyBinaryWriter;

// The saved state of one story variable: its definition and its committed value.
class GameStateVariableModel : public GameStateObjectModel
{
    QUORV_TYPE(GameStateVariableModel, GameStateObjectModel)

public:
    // No definition, value 0.
    GameStateVariableModel() = default;
    // The definition's initial value.
    explicit GameStateVariableModel(StoryVariable* definition);
    GameStateVariableModel(StoryVariable* definition, int32_t value);

    static std::unique_ptr<GameStateVariableModel> CreateFromStoryVariable(StoryVariable* definition);

    // The definition's node name, initial value and comment; empty or 0 without a definition.
    std::string_view Name() const;
    int32_t InitialValue() const;
    std::string_view Comment() const;
    void CurrentValueSet(int32_t value) { currentValue = value; }
    // Takes the loaded state's definition and value; a definition the loaded state owns moves over.
    void SetFromExisting(GameStateVariableModel& loaded);
    // The compact record form: the state's unique id, its definition's unique id (empty without one)
    // and its value. Reading finds the definition in the registry; an id that names no story
    // variable leaves none, logged.
    void Serialize(MyBinaryWriter& writer) const;
    void Deserialize(MyBinaryReader& reader);
    // A new state with the same definition, value and unique id.
    std::unique_ptr<GameStateVariableModel> Clone() const;

    // The definition, normally one of the initial story data's (which owns it); saved as its unique
    // id. None only when a saved id did not resolve.
    StoryVariable* storyVariable = nullptr;
    int32_t currentValue = 0;

    // Older saves embed a copy of the definition instead of naming it. The state owns such a copy
    // and points at it.
    void SetStoryVariable(std::unique_ptr<StoryVariable> definition);

private:
    std::unique_ptr<StoryVariable> m_embeddedStoryVariable;
};
