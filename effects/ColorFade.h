#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

// Blends an object's colour towards a near colour as the main camera comes close: its own colour at
// m_fadeStart or further, the near colour at m_fadeEnd or nearer.
class ColorFade : public QuorvEngine::Component
{
    QUORV_TYPE(ColorFade, QuorvEngine::Component)

public:
    float m_fadeStart = 8.0f;
    float m_fadeEnd = 1.5f;
    QuorvEngine::Color m_farColor = QuorvEngine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    QuorvEngine::Color m_nearColor = QuorvEngine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    QuorvEngine::Ref<QuorvEngine::Renderer> m_renderer;

protected:
    void Start() override;
    void Update() override;
};
