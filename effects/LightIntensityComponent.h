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

    QuorvEngine::Light* light() const { return lightToAdj.get(); }
    float initialIntensity() const { return m_origValue; }

    // The intensity the light had when the component was created.
    float m_origValue = 1.0f;
    // The light adjusted; the light on the component's own node when the scene names none.
    QuorvEngine::Ref<QuorvEngine::Light> lightToAdj;

protected:
    void Awake() override;
    void OnDestroy() override;
    bool TakesFrameSteps() const override { return false; }

private:
    void ModeChanged(eGameMode newMode, eGameMode previousMode);

    bool m_modeListenerRegistered = false;
};
