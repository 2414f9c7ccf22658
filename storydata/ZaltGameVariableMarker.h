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

private:
    bool m_randomValue = false;
};
