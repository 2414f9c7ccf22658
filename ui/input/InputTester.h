#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Component.h"

// Diagnostics: logs the pads found, the keys that go down, pad axes that move and switches of the
// control scheme, as plain messages.
class InputTester : public QuorvEngine::Component
{
    QUORV_TYPE(InputTester, QuorvEngine::Component)

public:
    static constexpr int32_t c_numAxes = 10;

    bool m_checkKeys = true;
    bool m_checkAxes = true;
    std::array<float, c_numAxes> m_lastAxisValue{};

    void InputTypeChanged();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
