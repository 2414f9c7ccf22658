#pragma once

#include <string>

#include "storydata/MarkerEvent.h"

// Sets an audio game variable, to a stored or a random value, when the timeline crosses it.
class ZaltGameVariableMarker : public DataEditor::MarkerEvent
{
    QUORV_TYPE(ZaltGameVariableMarker, DataEditor::MarkerEvent)

public:
    std::string m_gameVarName;
    float m_gameVar = 0.0f;

    bool randomValue() const { return m_randomValue; }
    void SetRandomValue(bool value) { m_randomValue = value; }

    // A name that reads as a number sets the game variable of that id; any other sets the variables
    // of that name.
    void Started() override;

private:
    bool m_randomValue = false;
};
