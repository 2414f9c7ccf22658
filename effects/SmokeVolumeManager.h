/*
 * Pairs groups of smoke shader values with a flag each, so that a value takes effect only when its
 * flag is set and ApplyValues runs.
 */
#pragma once

#include <vector>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

// An authoring aid for smoke-volume materials: ApplyValues writes the enabled overrides to every listed
// material. Nothing calls it during play.
class SmokeVolumeManager : public QuorvEngine::Component
{
    QUORV_TYPE(SmokeVolumeManager, QuorvEngine::Component)

public:
    // Const for the component alone: the materials it refers to are changed.
    void ApplyValues() const;

    std::vector<QuorvEngine::Ref<QuorvEngine::Material>> m_materialsToApplyTo;
    bool m_overrideRim = false;
    float m_rimScale = 1.0f;
    float m_rimPower = 7.0f;
    bool m_overrideSoftParticles = false;
    float m_softParticlesFactor = 0.0f;
    bool m_overrideScrollSpeed = false;
    QuorvEngine::Vector4 m_scrollSpeed{1.0f, 3.0f, 1.0f, 1.0f};
    bool m_overrideFasdeDistances = false;
    QuorvEngine::Vector2 m_fadeStartEnd;
    // The one override that starts switched on.
    bool m_overrideTiling = true;
    QuorvEngine::Vector3 m_tiling{0.5f, 0.5f, 0.5f};

protected:
    // Opts out of frame steps, as the class has no per-frame work.
    bool TakesFrameSteps() const override { return false; }
};
