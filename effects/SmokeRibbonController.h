#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/assets/AssetObjects.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"

// The smoke of a held cigarette: a ribbon whose shader bends and fades the smoke, a glowing tip and an
// optional emitter swaying with the ribbon. Keyed state 1 takes a drag (the tip glows, the ribbon fades
// out), 2 goes back to smoking (the ribbon fades in from a fresh rise). Moving the cigarette fast fades
// the smoke and restarts its rise. Animation events call Blaze at the authored drag times.
class SmokeRibbonController : public QuorvEngine::Component, public QuorvEngine::AnimationEventReceiver
{
    QUORV_TYPE(SmokeRibbonController, QuorvEngine::Component)

public:
    enum class RibbonState : int32_t
    {
        kStopped = 0,
        kPlaying = 1,
        kFading = 2,
    };
    enum class DragState : int32_t
    {
        kStopped = 0,
        kPlaying = 1,
    };

    static constexpr float c_fadeInTime = 2.25f;
    static constexpr float c_fadeOutTime = 0.25f;
    static constexpr float c_tipGlowTime = 0.5f;
    static constexpr float c_minEmission = 0.5f;
    static constexpr float c_maxEmission = 1.8f;
    static constexpr int32_t c_numStoredPositions = 20;

    void Blaze(int32_t state) { m_keyedState = state; }
    void OnAnimationEvent(std::string_view functionName, int32_t intParameter) override;

    int32_t m_keyedState = 0;
    float m_speed = 0.0f;
    float m_maxHeight = 0.0f;
    float m_width = 2.0f;
    float m_amplitude = 2.0f;
    QuorvEngine::Ref<QuorvEngine::Renderer> m_ribbonRenderer;
    QuorvEngine::Ref<QuorvEngine::Renderer> m_cigRenderer;
    QuorvEngine::Ref<QuorvEngine::ParticleSystem> m_syncedEmitter;
    int32_t m_framesWide = 0;
    int32_t m_framesHigh = 0;
    float m_animSpeed = 0.0f;
    float m_speedToDisable = 0.75f;
    float m_frame = 0.0f;
    int32_t m_numFrames = 0;
    QuorvEngine::Ref<QuorvEngine::Transform> m_ribbonTransform;
    std::vector<float> m_blazeTimes;
    QuorvEngine::Ref<QuorvEngine::Transform> m_syncedEmitterTransform;
    QuorvEngine::Vector3 m_syncedEmitterPos;
    QuorvEngine::Ref<QuorvEngine::Material> m_ribbonMaterial;
    QuorvEngine::Ref<QuorvEngine::Material> m_cigMaterial;
    float m_smokeTime = 0.0f;
    QuorvEngine::Vector4 m_params;
    float m_fade = 0.0f;
    float m_randSeed = 0.0f;
    float m_motionFade = 1.0f;
    float m_tipGlow = 0.0f;
    QuorvEngine::Vector4 m_tipGlowv;
    QuorvEngine::Vector3 m_lastPosition;
    std::array<QuorvEngine::Vector3, c_numStoredPositions> m_positionStack{};
    int32_t m_everyOther = 0;
    int32_t m_posIndex = 0;
    RibbonState m_ribbonState = RibbonState::kPlaying;
    DragState m_dragState = DragState::kStopped;
    bool m_lastEmitState = false;

protected:
    void Start() override;
    void Update() override;

private:
    bool HasAtlas() const { return m_numFrames > 0 && m_framesWide > 0 && m_framesHigh > 0; }
    QuorvEngine::Vector2 CellOffset(int32_t frame) const;
    QuorvEngine::Vector3 RibbonPosition() const;
    void FillRing(const QuorvEngine::Vector3& position);
    void SetEmission(bool emit);

    QuorvEngine::Vector3 m_right = QuorvEngine::Vector3::right;
};
