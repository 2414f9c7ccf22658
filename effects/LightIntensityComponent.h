#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"
#include "game/master/eGameMode.h"

// On the node of the scene's one adjustable light: story events scale the light against the intensity
// it had when the scene loaded, and free roam gets that intensity back.
class LightIntensityComponent : public QuorvEngine::Component
{
    QUORV_TYPE(LightIntensityComponent, QuorvEngine::Component)

public:
    // The scene's light-intensity component, or none.
    static inline LightIntensityComponent* s_instance = nullptr;

    // The light's intensity becomes its initial intensity times the factor; a factor of 0 (within
    // 0.001) switches the light off, any other switches it on again. Nothing without a light.
    void AdjustIntensity(float factor);

    QuorvEngine::Light* light() const { return m_light.get(); }
    float initialIntensity() const { return m_initialIntensity; }

protected:
    void Awake() override;
    void OnDestroy() override;
    bool TakesFrameSteps() const override { return false; }

private:
    void ModeChanged(eGameMode newMode, eGameMode previousMode);

    QuorvEngine::Ref<QuorvEngine::Light> m_light;
    float m_initialIntensity = 1.0f;
    bool m_modeListenerRegistered = false;
};
