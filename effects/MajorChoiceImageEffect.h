#pragma once

#include <cstdint>

#include "audio/ZaltAudioManager.h"
#include "engine/assets/AssetObjects.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/ImageEffects.h"
#include "engine/render/PostProcessingBehaviour.h"
#include "engine/render/Shader.h"

// The look of a major choice on the main camera: while the choice is on screen the picture wobbles
// through random distortion pulses, its colours shift, bloom breathes, every other sound pauses and the
// choice's cue plays. Off (disabled) until started; stopping fades it out and it switches itself off,
// giving bloom back its settings.
class MajorChoiceImageEffect : public QuorvEngine::ImageEffect
{
    QUORV_TYPE(MajorChoiceImageEffect, QuorvEngine::ImageEffect)

public:
    enum class StartStopState : int32_t
    {
        kStarting = 0,
        kSActive = 1,
        kStopping = 2,
    };
    enum class State : int32_t
    {
        kUndistorted = 0,
        kDistorting = 1,
        kReturning = 2,
        kDistorted = 3,
    };

    static constexpr float c_fadeInOutTime = 0.5f;

    // The effect on the main camera's entity, or none.
    static MajorChoiceImageEffect* OnMainCamera();

    void StartEffect(const ZaltAudioManager::ZaltPlayParams& request);
    void StopEffect();
    void SetSrcTexture(QuorvEngine::Object* /*texture*/) {}
    static void ResetStatics();

    QuorvEngine::Ref<QuorvEngine::PostProcessingBehaviour> m_postProcessingBehaviour;
    static inline ZaltAudioManager::PlayToken* s_MajorChoicetoken = nullptr;
    static inline uint32_t s_MajorChoiceTokenID = 0;
    ZaltAudioManager::ZaltPlayParams m_perams;
    QuorvEngine::Vector2 m_minDistort = QuorvEngine::Vector2(0.05f, 0.7f);
    QuorvEngine::Vector2 m_maxDistort = QuorvEngine::Vector2(0.1f, 1.0f);
    QuorvEngine::Vector3 m_maxColorDistort = QuorvEngine::Vector3(0.0f, 0.0f, 0.0f);
    QuorvEngine::Vector2 m_distortedTime = QuorvEngine::Vector2(0.4f, 2.0f);
    QuorvEngine::Vector2 m_undistortedTime = QuorvEngine::Vector2(0.1f, 1.0f);
    QuorvEngine::Vector2 m_transitionTime = QuorvEngine::Vector2(0.2f, 0.5f);
    QuorvEngine::Vector2 m_bloomIntesityRange = QuorvEngine::Vector2(0.5f, 4.0f);
    QuorvEngine::Vector2 m_bloomThresholdRange = QuorvEngine::Vector2(0.2f, 1.0f);
    QuorvEngine::Vector2 m_bloomSpeed = QuorvEngine::Vector2(4.0f, 1.0f);
    QuorvEngine::Vector4 m_wiggle = QuorvEngine::Vector4(4.0f, 0.01f, 0.2f, 0.0f);
    float m_target = 0.0f;
    float m_speed = 0.0f;
    float m_fade = 0.0f;
    float m_fadeOnOff = 0.0f;
    QuorvEngine::Vector4 m_distortVector;
    QuorvEngine::Vector3 m_colorDistort = QuorvEngine::Vector3(1.0f, 1.0f, 1.0f);
    float m_savedThreshold = 0.0f;
    float m_savedIntensity = 0.0f;
    bool m_bloomSaveEnabled = false;
    StartStopState m_startStopState = StartStopState::kStarting;
    State m_state = State::kUndistorted;
    float m_timeToChange = 0.0f;
    QuorvEngine::Ref<QuorvEngine::Shader> m_shader;
    QuorvEngine::Ref<QuorvEngine::Material> m_material;
    bool m_started = false;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    bool TakesFrameSteps() const override { return true; }
    bool TakesImageStep() const override { return true; }
    void OnRenderImage(QuorvEngine::RenderTexture* source, QuorvEngine::RenderTexture* destination) override;

private:
    // Moves the pulse cycle on one state, drawing how long the next one lasts.
    void ChangeState();
    QuorvEngine::BloomModel* Bloom() const;
};
QUORV_DECLARE_TYPE(MajorChoiceImageEffect::StartStopState)
QUORV_DECLARE_TYPE(MajorChoiceImageEffect::State)
