#pragma once

#include <cstdint>
#include <memory>

#include "story/GameStateObjectModel.h"
#include "story/StoryVariable.h"

// The saved state of one story variable: its definition and its committed value.
class GameStateVariableModel : public GameStateObjectModel
{
    QUORV_TYPE(GameStateVariableModel, GameStateObjectModel)

public:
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
