#pragma once

#include "engine/assets/AssetObjects.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

// Water running over a body in the shower: the splash strength and speed go to the body's shower
// material every frame.
class ShowerEffectController : public QuorvEngine::Component
{
    QUORV_TYPE(ShowerEffectController, QuorvEngine::Component)

public:
    float SplashSpeed() const { return m_splashSpeed; }
    void SetSplashSpeed(float value) { m_splashSpeed = value; }
    float SplashStrength() const { return m_splashStrength; }
    void SetSplashStrength(float value) { m_splashStrength = value; }

    QuorvEngine::Ref<QuorvEngine::Renderer> m_body;
    float m_splashSpeed = 0.0f;
    float m_splashStrength = 0.0f;
    QuorvEngine::Ref<QuorvEngine::Material> m_bodyMaterial;

protected:
    void Start() override;
    void Update() override;
};
