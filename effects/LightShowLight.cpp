/*
 * Fades a stage light's two intensities and its glow colour by one shared level from 0 to 1. Setup
 * saves the authored values once; TurnOn and TurnOff choose the direction and the time left;
 * Update turns that time into a level, and ApplyValues writes the results to lights and materials.
 * The entity is deactivated when a fade-out ends, and TurnOn activates it again. The switching
 * methods call Setup themselves because they may run before Start.
 */
#include "effects/LightShowLight.h"

#include <algorithm>

#include "effects/LightShowManager.h"
#include "engine/assets/AssetObjects.h"
#include "engine/core/Entity.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"

using QuorvEngine::Color;

QUORV_REGISTER_ENUM(LightShowLight::State, "LightShowLight+State")
{
    using E = LightShowLight::State;
    type.Add("kOn", E::kOn).Add("kOff", E::kOff).Add("kFadeingIn", E::kFadeingIn).Add("kFadingOut", E::kFadingOut);
}

QUORV_REGISTER_TYPE(LightShowLight, "LightShowLight", QuorvEngine::Component)
{
    type.Field("m_mainLight", &LightShowLight::m_mainLight);
    type.Field("m_bounceFake", &LightShowLight::m_bounceFake);
    type.Field("m_glowSphere", &LightShowLight::m_glowSphere);
    type.Field("m_emissive", &LightShowLight::m_emissive);
    type.Field("m_fadeTime", &LightShowLight::m_fadeTime);
}

namespace {

constexpr const char* c_color = "_Color";
const Color c_dark(0.0f, 0.0f, 0.0f, 1.0f);

void SetOwnColor(QuorvEngine::Renderer* renderer, const Color& color)
{
    if (renderer == nullptr)
        return;
    if (QuorvEngine::Material* material = renderer->material())
        material->SetColor(c_color, color);
}

}  // namespace

void LightShowLight::Start() { Setup(); }

void LightShowLight::Setup()
{
    if (m_setUp)
        return;
    // Set at the first call, so later calls cannot replace the authored values with faded ones.
    m_setUp = true;
    m_state = State::kOn;
    // Update divides by the fade time, so zero and negative values are replaced.
    if (m_fadeTime <= 0.0f)
        m_fadeTime = 0.045f;
    if (const QuorvEngine::Light* main = m_mainLight.get())
        m_mainLightIntensitySaved = main->intensity;
    if (const QuorvEngine::Light* bounce = m_bounceFake.get())
        m_bounceLightIntensitySaved = bounce->intensity;
    if (QuorvEngine::Renderer* sphere = m_glowSphere.get())
        if (QuorvEngine::Renderer* renderer = sphere->entity()->GetComponent<QuorvEngine::Renderer>())
        {
            m_glowShpereRenderer = renderer;
            if (const QuorvEngine::Material* shared = renderer->sharedMaterial())
                m_glowColorSaved = shared->GetColor(c_color);
        }
}

void LightShowLight::TurnOffImmediately()
{
    // The authored values must be saved before the zeros below reach the light.
    Setup();
    m_mainIntensity = m_bounceIntensity = 0.0f;
    m_glowColor = c_dark;
    ApplyValues();
    m_state = State::kOff;
    entity()->SetActive(false);
}

void LightShowLight::TurnOn()
{
    Setup();
    if (m_state == State::kOn)
        return;
    // A light coming back from inactive starts dark, so its old brightness does not show before
    // the first Update.
    if (!entity()->activeSelf())
    {
        m_mainIntensity = m_bounceIntensity = 0.0f;
        m_glowColor = c_dark;
        entity()->SetActive(true);
        ApplyValues();
    }
    m_state = State::kFadeingIn;
    // Mirrors the time left so a reversed fade goes on from its level. With a fade time of 0.15
    // and 0.05 left of a fade-out, the level is 0.33; the fade-in then has 0.10 left, and 1 - 0.10
    // / 0.15 is 0.33 again.
    m_fadeTimeRemaining = m_fadeTime - m_fadeTimeRemaining;
}

void LightShowLight::TurnOff()
{
    Setup();
    if (m_state == State::kOff)
        return;
    m_state = State::kFadingOut;
    // The same mirror the other way: after a finished fade-in, 0 left becomes the whole fade time.
    m_fadeTimeRemaining = m_fadeTime - m_fadeTimeRemaining;
}

void LightShowLight::Update()
{
    if (m_state != State::kFadeingIn && m_state != State::kFadingOut)
        return;
    m_fadeTimeRemaining -= LightShowManager::DeltaLightTime();
    float level = 0.0f;
    if (m_fadeTimeRemaining <= 0.0f)
    {
        // The overshoot is dropped because the next switch subtracts this value from the fade time
        // and needs exactly 0 for a full-length fade.
        m_fadeTimeRemaining = 0.0f;
        if (m_state == State::kFadeingIn)
        {
            m_state = State::kOn;
            level = 1.0f;
        }
        else
        {
            m_state = State::kOff;
            // The rest of this call still runs, so the zero level is written to the lights as
            // well.
            entity()->SetActive(false);
            level = 0.0f;
        }
    }
    else
    {
        // The share of time left is the level of a fade-out; a fade-in takes its complement.
        level = m_fadeTimeRemaining / m_fadeTime;
        if (m_state == State::kFadeingIn)
            level = 1.0f - level;
    }
    level = std::clamp(level, 0.0f, 1.0f);
    m_mainIntensity = m_mainLightIntensitySaved * level;
    m_bounceIntensity = m_bounceLightIntensitySaved * level;
    // Red, green and blue scale to black while alpha moves from 1 to its saved value: a saved
    // alpha of 0.6 at level 0.5 gives 1 + 0.5 * -0.4 = 0.8. Level 0 therefore equals c_dark.
    m_glowColor = Color(m_glowColorSaved.r * level, m_glowColorSaved.g * level, m_glowColorSaved.b * level,
                        1.0f + level * (m_glowColorSaved.a - 1.0f));
    ApplyValues();
}

void LightShowLight::ApplyValues()
{
    if (QuorvEngine::Light* main = m_mainLight.get())
        main->intensity = m_mainIntensity;
    if (QuorvEngine::Light* bounce = m_bounceFake.get())
        bounce->intensity = m_bounceIntensity;
    SetOwnColor(m_glowShpereRenderer.get(), m_glowColor);
    SetOwnColor(m_emissive.get(), m_glowColor);
}
