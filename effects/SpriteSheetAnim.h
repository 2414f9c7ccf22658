#pragma once

#include <cstdint>

#include "engine/core/Component.h"

// A texture atlas played as an animation. Story timelines key its speed, and may hold one frame.
class SpriteSheetAnim : public QuorvEngine::Component
{
    QUORV_TYPE(SpriteSheetAnim, QuorvEngine::Component)

public:
    // Keyed one above the frame it holds: 0 lets the sheet run, n >= 1 holds frame n - 1.
    int32_t LockFrame() const { return m_frameTest + 1; }
    void SetLockFrame(int32_t value) { m_frameTest = value - 1; }

    float m_framesPerSecond = 15.0f;
    // The frame held, -1 for none.
    int32_t m_frameTest = -1;
};
