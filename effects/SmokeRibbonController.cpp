/*
 * Turns the keyed state, the frame time and the cigarette's motion into two fades, a rise time and
 * a sway, and hands them to the ribbon, the tip and the emitter. m_fade follows the keyed state
 * and m_motionFade the speed; the shader gets their product. Order matters in Update: the motion
 * check may reset the rise time before it is packed for the shader, and the position ring is read
 * before the new position goes in. Start resolves the transforms and materials that Update uses,
 * and Update skips those that are missing.
 */
#include "effects/SmokeRibbonController.h"

#include <algorithm>
#include <cmath>

#include "camera/BrimorMainCamera.h"
#include "engine/anim/Animation.h"
#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"

using QuorvEngine::Vector2;
using QuorvEngine::Vector3;
using QuorvEngine::Vector4;

QUORV_REGISTER_TYPE(SmokeRibbonController, "SmokeRibbonController", QuorvEngine::Component)
{
    using C = SmokeRibbonController;
    type.Field("keyedState", &C::m_keyedState);
    type.Field("m_speed", &C::m_speed);
    type.Field("maxHeight", &C::m_maxHeight);
    type.Field("m_width", &C::m_width);
    type.Field("m_amplitude", &C::m_amplitude);
    type.Field("m_ribbonRenderer", &C::m_ribbonRenderer);
    type.Field("m_cigRenderer", &C::m_cigRenderer);
    type.Field("m_syncedEmitter", &C::m_syncedEmitter);
    type.Field("m_framesWide", &C::m_framesWide);
    type.Field("m_framesHigh", &C::m_framesHigh);
    type.Field("m_animSpeed", &C::m_animSpeed);
    type.Field("m_speedToDisable", &C::m_speedToDisable);
    type.Array("m_blazeTimes", &C::m_blazeTimes);
}

void SmokeRibbonController::OnAnimationEvent(std::string_view functionName, int32_t intParameter)
{
    if (functionName == "Blaze")
        Blaze(intParameter);
}

Vector3 SmokeRibbonController::RibbonPosition() const
{
    // Falls back to this object's own transform when the ribbon's is not set.
    const QuorvEngine::Transform* ribbon = m_ribbonTransform.get();
    return (ribbon != nullptr ? ribbon : transform())->position();
}

void SmokeRibbonController::FillRing(const Vector3& position) { m_positionStack.fill(position); }

void SmokeRibbonController::SetEmission(bool emit)
{
    if (QuorvEngine::ParticleSystem* emitter = m_syncedEmitter.get())
        emitter->emissionEnabled = emit;
    m_lastEmitState = emit;
}

// Frames run left to right, then on to the next row: on a 4 x 4 atlas frame 5 is column 1, row 1
// and gives (0.25, 0.75). Both dimensions are divisors, so callers check HasAtlas first.
Vector2 SmokeRibbonController::CellOffset(int32_t frame) const
{
    return Vector2(static_cast<float>(frame % m_framesWide) / static_cast<float>(m_framesWide),
                   1.0f - static_cast<float>(frame / m_framesWide) / static_cast<float>(m_framesHigh));
}

void SmokeRibbonController::Start()
{
    m_randSeed = QuorvEngine::Random::Range(0.2f, 3.1f);
    // HasAtlas tests this count, so it must be set before the starting frame is drawn.
    m_numFrames = m_framesWide * m_framesHigh;
    m_frame = HasAtlas() ? static_cast<float>(QuorvEngine::Random::Range(0, m_numFrames)) : 0.0f;

    if (QuorvEngine::ParticleSystem* emitter = m_syncedEmitter.get())
    {
        m_syncedEmitterTransform = emitter->transform();
        m_syncedEmitterPos = emitter->transform()->localPosition();
        // The emitter waits for still smoke; the remembered state starts off, so does the emitter.
        SetEmission(false);
    }

    // Times alternate between starting a drag (1) and going back to smoking (2). With times 1, 3,
    // 6 and 8, drags start at 1 and 6 and end at 3 and 8.
    if (!m_blazeTimes.empty())
        if (QuorvEngine::Animation* animation = GetComponent<QuorvEngine::Animation>())
            for (int32_t s = 0; s < animation->stateCount(); ++s)
                if (QuorvEngine::AnimationClip* clip = animation->GetStateAt(s)->clip())
                    for (size_t i = 0; i < m_blazeTimes.size(); ++i)
                        clip->AddEvent({m_blazeTimes[i], "Blaze", i % 2 == 0 ? 1 : 2});

    QuorvEngine::Renderer* ribbon = m_ribbonRenderer.get();
    m_ribbonTransform = ribbon != nullptr ? ribbon->transform() : transform();
    const Vector3 position = RibbonPosition();
    // A ring full of the current position makes the first move vector zero instead of a stretch
    // from the origin.
    FillRing(position);
    m_lastPosition = position;
    m_ribbonMaterial = ribbon != nullptr ? ribbon->material() : nullptr;
    QuorvEngine::Renderer* cig = m_cigRenderer.get();
    m_cigMaterial = cig != nullptr ? cig->material() : nullptr;
    // The ribbon starts in the playing state, so it is fully shown at once, with no fade-in.
    m_fade = 1.0f;
}

void SmokeRibbonController::Update()
{
    const float dt = QuorvEngine::Time::deltaTime();
    QuorvEngine::Renderer* ribbon = m_ribbonRenderer.get();

    // The keyed state is a level: re-read each frame, acting only where it changes the ribbon.
    if (m_keyedState == 1 && m_ribbonState == RibbonState::kPlaying)
    {
        m_ribbonState = RibbonState::kFading;
        m_dragState = DragState::kPlaying;
    }
    else if (m_keyedState == 2 && m_ribbonState != RibbonState::kPlaying)
    {
        // This branch is also taken in the middle of a fade-out: the remaining fade is dropped to
        // 0 and the smoke rises anew.
        m_smokeTime = 0.0f;
        m_fade = 0.0f;
        m_ribbonState = RibbonState::kPlaying;
        m_dragState = DragState::kStopped;
        if (ribbon != nullptr)
            ribbon->SetEnabled(true);
    }

    // A full swing of the glow takes half a second either way. At a glow of 0.5 the tip emission
    // is 0.5 + 1.3 * 0.5 = 1.15.
    const float glowStep = dt / c_tipGlowTime;
    m_tipGlow = m_dragState == DragState::kPlaying ? std::min(m_tipGlow + glowStep, 1.0f)
                                                   : std::max(m_tipGlow - glowStep, 0.0f);
    const float tip = c_minEmission + (c_maxEmission - c_minEmission) * m_tipGlow;
    m_tipGlowv = Vector4(tip, tip, tip, tip);

    // Without a main camera the last known right vector stays in use.
    if (QuorvEngine::Camera* camera = BrimorMainCamera::main())
        m_right = camera->transform()->right();

    m_smokeTime += dt * m_speed;

    if (m_ribbonState == RibbonState::kFading)
    {
        // A frame of 0.05 s takes 0.2 off the fade. The renderer is switched off once the value
        // drops below 0, so the fade-out is drawn first.
        m_fade -= dt / c_fadeOutTime;
        if (m_fade < 0.0f)
        {
            m_fade = 0.0f;
            m_ribbonState = RibbonState::kStopped;
            if (ribbon != nullptr)
                ribbon->SetEnabled(false);
        }
    }
    else if (m_ribbonState == RibbonState::kPlaying)
        m_fade = std::min(m_fade + dt / c_fadeInTime, 1.0f);

    // Reset each frame, so that the ribbon does not turn with the hand that holds the cigarette.
    if (ribbon != nullptr)
        ribbon->transform()->SetRotation(QuorvEngine::Quaternion::identity);

    // A frame of no time has not moved the cigarette at any speed.
    const Vector3 position = RibbonPosition();
    const float speed = dt > 0.0f ? Vector3::Distance(position, m_lastPosition) / dt : 0.0f;
    const float target = speed > m_speedToDisable ? 0.0f : 1.0f;
    // Smoke returns over one second but vanishes in an eighth of one; the min and max stop each
    // step at its target.
    if (m_motionFade < target)
        m_motionFade = std::min(m_motionFade + dt, target);
    else if (m_motionFade > target)
        m_motionFade = std::max(m_motionFade - 8.0f * dt, 0.0f);
    // The exact comparison holds because the max above yields exactly 0. While the smoke is gone,
    // the rise time stays at 0 and the ring follows the cigarette, so the returning smoke does not
    // trail back to where the movement began.
    if (m_motionFade == 0.0f)
    {
        m_smokeTime = 0.0f;
        FillRing(position);
    }

    // The 5 is in scaled smoke time: at m_speed 2 it is reached after 2.5 seconds. The speed test
    // stops emission at once, before the motion fade has run down and reset the time.
    const bool emit = speed <= m_speedToDisable && m_smokeTime > 5.0f && m_ribbonState == RibbonState::kPlaying;
    if (emit != m_lastEmitState)
        SetEmission(emit);

    m_motionFade = std::clamp(m_motionFade, 0.0f, 1.0f);
    m_lastPosition = position;
    m_params = Vector4(m_smokeTime, m_maxHeight, m_width, m_amplitude);

    if (QuorvEngine::Material* material = m_ribbonMaterial.get())
    {
        // m_posIndex is the next slot to be overwritten, thus the oldest entry, and the one after
        // it is the second oldest. With a store every second frame, that position is 37 or 38
        // frames old once the ring has gone round.
        const Vector3 old = m_positionStack[static_cast<size_t>((m_posIndex + 1) % c_numStoredPositions)];
        const Vector3 move = position - old;
        material->SetVector("_Params", m_params);
        material->SetVector("_Fade", Vector4(m_fade * m_motionFade, m_randSeed, 0.0f, 0.0f));
        material->SetVector("_WorldRight", Vector4(m_right.x, m_right.y, m_right.z, 0.0f));
        material->SetVector("_MoveVector", Vector4(move.x, move.y, move.z, 0.0f));
        // An atlas of no cells has no frame to show.
        if (HasAtlas())
        {
            // The whole part picks the cell and the fraction blends towards the next one: 6.25
            // shows frame 6 with a weight of 0.25 for frame 7. The modulo makes the last frame
            // blend into frame 0.
            const int32_t frame = static_cast<int32_t>(m_frame);
            material->SetTextureOffset("_MainTex", CellOffset(frame));
            const Vector2 next = CellOffset((frame + 1) % m_numFrames);
            material->SetVector("_OtherFrame_T", Vector4(next.x, next.y,
                                                         std::clamp(m_frame - static_cast<float>(frame), 0.0f, 1.0f), 0.0f));
        }
    }

    if (QuorvEngine::Material* cig = m_cigMaterial.get())
        cig->SetColor("_EmissionColor", QuorvEngine::Color(tip, tip, tip, tip));

    if (QuorvEngine::Transform* emitter = m_syncedEmitterTransform.get())
    {
        const float t = m_smokeTime;
        // The two waves add up to at most 1.2 times the amplitude. The sway follows the camera's
        // right vector in x and z, while the height stays at 70% of the maximum.
        const float s = m_amplitude * (std::sin(t + 4.6499996f) * std::cos(0.3f * t + 1.6200001f) +
                                       0.2f * std::sin(0.4f * t + 16.650002f));
        emitter->SetLocalPosition(Vector3(m_right.x * s, m_maxHeight * 0.7f, m_right.z * s));
    }

    if (ribbon != nullptr)
    {
        if (m_everyOther % 2 == 0)
        {
            // Stored after the shader values were set, so the move vector above compares against
            // earlier frames.
            m_positionStack[static_cast<size_t>(m_posIndex)] = position;
            m_posIndex = (m_posIndex + 1) % c_numStoredPositions;
        }
    }
    ++m_everyOther;

    if (HasAtlas())
    {
        m_frame += m_animSpeed * dt;
        // An infinite counter would keep the loop below running forever, and a NaN would stay in
        // the counter for good.
        if (!std::isfinite(m_frame))
            m_frame = 0.0f;
        const float frames = static_cast<float>(m_numFrames);
        // A long frame may pass several sheets: with 16 frames, 35 becomes 19 and then 3.
        while (m_frame >= frames)
            m_frame -= frames;
    }
}
