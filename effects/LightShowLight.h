#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"

// One stage light of the light show: a main light, an optional fake bounce light, a glow sphere and
// an emissive surface, faded in and out together over a short time. A fade reversed half way goes
// back from the level it reached.
class LightShowLight : public QuorvEngine::Component
{
    QUORV_TYPE(LightShowLight, QuorvEngine::Component)

public:
    enum class State : int32_t
    {
        kOn = 0,
        kOff = 1,
        kFadeingIn = 2,
        kFadingOut = 3,
    };
    QUORV_DECLARE_NESTED_TYPE(State)

    QuorvEngine::Ref<QuorvEngine::Light> m_mainLight;
    QuorvEngine::Ref<QuorvEngine::Light> m_bounceFake;
    QuorvEngine::Ref<QuorvEngine::Renderer> m_glowSphere;
    QuorvEngine::Ref<QuorvEngine::Renderer> m_emissive;
    float m_fadeTime = 0.15f;
    float m_mainLightIntensitySaved = 0.0f;
    float m_bounceLightIntensitySaved = 0.0f;
    QuorvEngine::Color m_glowColorSaved;
    float m_mainIntensity = 0.0f;
    float m_bounceIntensity = 0.0f;
    QuorvEngine::Color m_glowColor;
    float m_fadeTimeRemaining = 0.0f;
    QuorvEngine::Ref<QuorvEngine::Renderer> m_glowShpereRenderer;
    State m_state = State::kOn;

    void TurnOn();
    void TurnOff();
    void TurnOffImmediately();
    void ApplyValues();

protected:
    void Start() override;
    void Update() override;

private:
    // The authored look is saved once, by whichever comes first: the first frame or the show switching
    // the light, so the show's own first step never saves a light it already turned off.
    void Setup();
    bool m_setUp = false;
};
