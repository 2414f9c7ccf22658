#pragma once

#include "actors/HighlightableObjectBase.h"
#include "engine/assets/AssetObjects.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"

// A highlight that shows its own flip-book overlay mesh instead of the screen effect: while selected
// the overlay is on and jumps to a random frame every so often.
class HighlightableArea : public HighlightableObjectBase
{
    QUORV_TYPE(HighlightableArea, HighlightableObjectBase)

public:
    static constexpr int32_t c_frameCount = 7;

    QuorvEngine::Ref<QuorvEngine::MeshRenderer> m_renderer;
    // Shortest and longest seconds between frame switches.
    QuorvEngine::Vector2 m_animSpeed;
    float m_nextSwitch = 0.0f;
    // The overlay's material, whose "_Frame" picks the flip-book frame.
    QuorvEngine::Ref<QuorvEngine::Material> m_highlightMaterial;

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void PickRandomFrame();
};
