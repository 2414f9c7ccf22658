#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

// Sets one game variable of the middleware when the player character walks in.
class AudioGameVariableTrigger : public QuorvEngine::Component
{
    QUORV_TYPE(AudioGameVariableTrigger, QuorvEngine::Component)

public:
    // The variable's number; -1 until the scene sets one.
    int32_t m_gameVariableID = -1;
    float m_gameVarValue = 0.0f;
    float m_alpha = 0.6f;
    QuorvEngine::Color m_gameVariableColor{0, 0, 0, 1};
    // Armed once a number is set.
    bool armed() const { return m_failCode; }

protected:
    void Start() override;
    void OnTriggerEnter(QuorvEngine::Collider* other) override;

private:
    bool m_failCode = false;
};
