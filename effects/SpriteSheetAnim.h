#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

// A texture atlas of m_framesWide x m_framesHigh cells played as an animation on its renderer's
// material; row 0 is the atlas's top row. Story timelines key its speed, and may hold one frame while
// the counter runs on underneath. A sheet without cells or frames shows nothing and is reported once.
class SpriteSheetAnim : public QuorvEngine::Component
{
    QUORV_TYPE(SpriteSheetAnim, QuorvEngine::Component)

public:
    // Keyed one above the frame it holds: 0 lets the sheet run, n >= 1 holds frame n - 1.
    int32_t LockFrame() const { return m_frameTest + 1; }
    void SetLockFrame(int32_t value) { m_frameTest = value > INT32_MIN ? value - 1 : INT32_MIN; }
    float FramesPerSecond() const { return m_framesPerSecond; }
    void SetFramesPerSecond(float value) { m_framesPerSecond = value; }

    // Sets the counter and shows its frame.
    void SetCurrentFrame(int32_t frame);
    // The counter's whole part.
    int32_t GetCurrentFrame() const { return static_cast<int32_t>(m_currentFrame); }

    int32_t m_framesWide = 4;
    int32_t m_framesHigh = 4;
    int32_t m_totalFrames = 16;
    float m_framesPerSecond = 15.0f;
    // The frame held, -1 for none.
    int32_t m_frameTest = -1;
    float m_currentFrame = 0.0f;
    QuorvEngine::Ref<QuorvEngine::Renderer> m_renderer;
    float m_frameWidth = 0.0f;
    float m_frameHeight = 0.0f;
    bool m_initialized = false;

protected:
    void Start() override;
    void Update() override;

private:
    void Initialize();
    void ApplyOffset();
    bool Usable() const { return m_framesWide > 0 && m_framesHigh > 0 && m_totalFrames > 0; }
};
