#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "foundation/util/CTimer.h"

// The hand-drawn tremble of a label: it hops among four points close to its place, a little under a
// third of a second at each. Owners switch it on while the label waits for the player.
class UIJitter : public QuorvEngine::Component
{
    QUORV_TYPE(UIJitter, QuorvEngine::Component)

public:
    static constexpr int32_t c_numPoints = 4;
    static constexpr float c_time = 0.3f;
    static const std::array<QuorvEngine::Vector3, c_numPoints> s_pointOffsets;

    std::array<QuorvEngine::Vector3, c_numPoints> m_points{};
    CTimer m_timer;
    int32_t m_currentPoint = 0;

    // The four points around this place; the label starts on one of them at random, for a random
    // part of the first hop, so that labels set up together do not tremble in step.
    void SetPosition(const QuorvEngine::Vector3& position);
    // The frame step: the next point once the stay is over.
    void Update() override;

protected:
    void Awake() override;
};
