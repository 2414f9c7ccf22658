#pragma once

#include "engine/assets/AssetObjects.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"

// The glow of a soft particle material: its soft-particle factor and its colour, both keyed by story
// timelines. The renderer gets a private copy of its material so that one glow never dims another,
// and keys start from the look the copy was authored with.
class GlowController : public QuorvEngine::Component
{
    QUORV_TYPE(GlowController, QuorvEngine::Component)

public:
    float softParticleFactor() const { return m_softParticleFactor; }
    void SetSoftParticleFactor(float value) { m_softParticleFactor = value; }
    // Kept as four floats, each byte divided by 255.
    QuorvEngine::Color32 color() const { return QuorvEngine::Color32(m_color); }
    void SetColor(QuorvEngine::Color32 value) { m_color = value; }

    QuorvEngine::Ref<QuorvEngine::Material> m_glowMaterial;
    float m_softParticleFactor = 0.0f;
    QuorvEngine::Color m_color{1.0f, 1.0f, 1.0f, 1.0f};
    float m_previousSoftParticleFactor = -1.0f;
    QuorvEngine::Color m_previousColor{1.0f, 1.0f, 1.0f, 1.0f};

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};
