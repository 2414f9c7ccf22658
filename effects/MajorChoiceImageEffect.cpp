/*
 * Distorts the camera image, shifts its colours and pulses the bloom, with a sound of its own, by
 * running two state machines side by side. The start/stop state ramps the overall weight
 * m_fadeOnOff, while the distortion state cycles through undistorted, distorting, distorted and
 * returning with random durations. Update advances both, and OnRenderImage hands the results to
 * the shader. StartEffect saves the bloom settings and enables the component; StopEffect only
 * begins the fade, and OnDisable puts the bloom back when the fade is over.
 */
#include "effects/MajorChoiceImageEffect.h"

#include <algorithm>
#include <cmath>

#include "audio/ZaltAudioVoice.h"
#include "camera/BrimorMainCamera.h"
#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/PostProcessingProfile.h"
#include "foundation/util/CallRecorder.h"

QUORV_REGISTER_ENUM(MajorChoiceImageEffect::StartStopState, "MajorChoiceImageEffect+StartStopState")
{
    using S = MajorChoiceImageEffect::StartStopState;
    type.Add("kStarting", S::kStarting).Add("kSActive", S::kSActive).Add("kStopping", S::kStopping);
}

QUORV_REGISTER_ENUM(MajorChoiceImageEffect::State, "MajorChoiceImageEffect+State")
{
    using S = MajorChoiceImageEffect::State;
    type.Add("kUndistorted", S::kUndistorted).Add("kDistorting", S::kDistorting).Add("kReturning", S::kReturning).Add("kDistorted", S::kDistorted);
}

QUORV_REGISTER_TYPE(MajorChoiceImageEffect, "MajorChoiceImageEffect", QuorvEngine::ImageEffect)
{
    type.Field("m_minDistort", &MajorChoiceImageEffect::m_minDistort);
    type.Field("m_maxDistort", &MajorChoiceImageEffect::m_maxDistort);
    type.Field("m_maxColorDistort", &MajorChoiceImageEffect::m_maxColorDistort);
    type.Field("m_distortedTime", &MajorChoiceImageEffect::m_distortedTime);
    type.Field("m_undistortedTime", &MajorChoiceImageEffect::m_undistortedTime);
    type.Field("m_transitionTime", &MajorChoiceImageEffect::m_transitionTime);
    type.Field("m_bloomIntesityRange", &MajorChoiceImageEffect::m_bloomIntesityRange);
    type.Field("m_bloomThresholdRange", &MajorChoiceImageEffect::m_bloomThresholdRange);
    type.Field("m_bloomSpeed", &MajorChoiceImageEffect::m_bloomSpeed);
    type.Field("m_wiggle", &MajorChoiceImageEffect::m_wiggle);
    type.Field("m_shader", &MajorChoiceImageEffect::m_shader);
}

using QuorvEngine::Random;

namespace {

// A range is kept as a vector, with one bound in x and the other in y.
float RandomIn(const QuorvEngine::Vector2& range) { return Random::Range(range.x, range.y); }

}  // namespace

MajorChoiceImageEffect* MajorChoiceImageEffect::OnMainCamera()
{
    QuorvEngine::Camera* camera = BrimorMainCamera::main();
    return camera != nullptr && camera->entity() != nullptr ? camera->entity()->GetComponent<MajorChoiceImageEffect>() : nullptr;
}

// The token and its id are static, so they outlive any one component. With the token null,
// StopEffect has no voice to look for.
void MajorChoiceImageEffect::ResetStatics()
{
    s_MajorChoicetoken = nullptr;
    s_MajorChoiceTokenID = 0;
}

void MajorChoiceImageEffect::Awake()
{
    m_postProcessingBehaviour = QuorvEngine::Ref<QuorvEngine::PostProcessingBehaviour>(GetComponent<QuorvEngine::PostProcessingBehaviour>());
}

// Null when the behaviour or its profile is missing, so callers must test it. The pointer leads
// into the profile itself, so what is written through it stays there until it is put back.
QuorvEngine::BloomModel* MajorChoiceImageEffect::Bloom() const
{
    QuorvEngine::PostProcessingBehaviour* post = m_postProcessingBehaviour.get();
    QuorvEngine::PostProcessingProfile* profile = post != nullptr ? post->profile.get() : nullptr;
    return profile != nullptr ? &profile->bloom : nullptr;
}

void MajorChoiceImageEffect::StartEffect(const ZaltAudioManager::ZaltPlayParams& request)
{
    CallRecorder::Record("MajorChoiceImageEffect.StartEffect");
    m_perams = request;
    if (ZaltAudioManager* audio = ZaltAudioManager::Singleton())
    {
        // The pause comes before the effect's own sound is played, so that this sound is not among
        // those paused.
        audio->PauseAllSounds(false, false);
        s_MajorChoiceTokenID = audio->PlaySound(m_perams, s_MajorChoicetoken, s_MajorChoiceTokenID, 0, -1.0f, false);
    }
    // A start while the effect is still running or fading out must not save again. The bloom holds
    // pulsed values by then, and OnDisable would later put those back as if they were the scene's.
    if (!m_started)
    {
        m_started = true;
        m_timeToChange = RandomIn(m_undistortedTime);
        m_fade = 0.0f;
        if (QuorvEngine::BloomModel* bloom = Bloom())
        {
            m_savedIntensity = bloom->intensity;
            m_savedThreshold = bloom->threshold;
            m_bloomSaveEnabled = bloom->enabled;
            bloom->enabled = true;
        }
    }
    m_startStopState = StartStopState::kStarting;
    // The weight climbs from 0 on each start, also when the previous fade had not finished.
    m_fadeOnOff = 0.0f;
    SetEnabled(true);
}

void MajorChoiceImageEffect::StopEffect()
{
    CallRecorder::Record("MajorChoiceImageEffect.StopEffect");
    if (s_MajorChoicetoken != nullptr)
        if (ZaltAudioVoice* voice = s_MajorChoicetoken->GetVoice(s_MajorChoiceTokenID))
            voice->Stop(s_MajorChoiceTokenID, -1.0f);
    if (ZaltAudioManager* audio = ZaltAudioManager::Singleton())
        audio->UnpauseAllSounds();
    // The component stays enabled so that Update can run the fade down; it is Update that disables
    // it at the end.
    m_startStopState = StartStopState::kStopping;
}

// Moves to the next distortion state, draws its duration, and sets the target and speed that
// Update steps by.
void MajorChoiceImageEffect::ChangeState()
{
    switch (m_state)
    {
        case State::kUndistorted:
        {
            m_state = State::kDistorting;
            m_timeToChange = RandomIn(m_transitionTime);
            // The y parts of the two limits bound the strength of the distortion; the x parts
            // bound the length of its random offset below.
            m_target = Random::Range(m_minDistort.y, m_maxDistort.y);
            const QuorvEngine::Vector2 offset = Random::insideUnitCircle() * Random::Range(m_minDistort.x, m_maxDistort.x);
            m_distortVector.x = offset.x;
            m_distortVector.y = offset.y;
            // Each channel is drawn between its own limit and 1, so a limit of 1 leaves that
            // channel at 1.
            m_colorDistort = QuorvEngine::Vector3(Random::Range(m_maxColorDistort.x, 1.0f), Random::Range(m_maxColorDistort.y, 1.0f),
                                                  Random::Range(m_maxColorDistort.z, 1.0f));
            // Spreads the rise evenly over the transition: a target of 0.3 in 1.5 seconds gives
            // 0.2 per second.
            m_speed = m_target / m_timeToChange;
            break;
        }
        case State::kDistorting:
            m_state = State::kDistorted;
            m_timeToChange = RandomIn(m_distortedTime);
            // Set exactly, because the frame steps seldom add up to the target.
            m_fade = m_target;
            m_distortVector.z = m_target;
            break;
        case State::kDistorted:
            m_state = State::kReturning;
            m_timeToChange = RandomIn(m_transitionTime);
            m_target = 0.0f;
            // The strength in z is at its peak here, so the negative speed brings it to 0 in the
            // drawn time: 0.3 over 0.5 seconds gives -0.6 per second.
            m_speed = -m_distortVector.z / m_timeToChange;
            break;
        case State::kReturning:
            m_state = State::kUndistorted;
            m_timeToChange = RandomIn(m_undistortedTime);
            // The target has been 0 since the return began, so this clears what the frame steps
            // left over.
            m_fade = m_target;
            m_distortVector.z = m_target;
            break;
    }
}

void MajorChoiceImageEffect::Update()
{
    const float dt = QuorvEngine::Time::deltaTime();
    if (m_startStopState == StartStopState::kStopping)
    {
        // At 2 per second, a full fade in or out takes half a second.
        m_fadeOnOff -= 2.0f * dt;
        if (m_fadeOnOff <= 0.0f)
        {
            m_fadeOnOff = 0.0f;
            SetEnabled(false);
            // Leaving here matters: OnDisable puts the saved bloom back, and the code below would
            // write pulsed values over it.
            return;
        }
    }
    else
    {
        m_fadeOnOff += 2.0f * dt;
        if (m_fadeOnOff >= 1.0f)
        {
            m_fadeOnOff = 1.0f;
            m_startStopState = StartStopState::kSActive;
        }
    }

    m_timeToChange -= dt;
    if (m_timeToChange <= 0.0f)
    {
        ChangeState();
        // The values ChangeState has just set stand for this frame, and the next frame starts
        // stepping from them.
        return;
    }
    if (m_state == State::kDistorting)
        m_fade += m_speed * dt;
    else if (m_state == State::kReturning)
    {
        m_fade += m_speed * dt;
        // The steps may reach 0 before the timer runs out. The return then ends early, so the
        // strength never goes negative.
        if (m_fade <= 0.0f)
        {
            m_fade = 0.0f;
            ChangeState();
        }
    }
    m_distortVector.z = m_fade;

    if (QuorvEngine::BloomModel* bloom = Bloom())
    {
        const float time = QuorvEngine::Time::time();
        // Maps the sine from -1..1 to 0..1. With an intensity range of (2, 4), a sine of 0 gives
        // 0.5 and so an intensity of 3. Intensity and threshold have a speed each, so they need
        // not pulse together.
        const float a = std::clamp(std::sin(time * m_bloomSpeed.x) * 0.5f + 0.5f, 0.0f, 1.0f);
        const float b = std::clamp(std::sin(time * m_bloomSpeed.y) * 0.5f + 0.5f, 0.0f, 1.0f);
        bloom->intensity = m_bloomIntesityRange.x + (m_bloomIntesityRange.y - m_bloomIntesityRange.x) * a;
        bloom->threshold = m_bloomThresholdRange.x + (m_bloomThresholdRange.y - m_bloomThresholdRange.x) * b;
    }
}

void MajorChoiceImageEffect::OnDisable()
{
    // Only what StartEffect saved goes back: an effect switched off before it ever ran leaves bloom as
    // the scene set it.
    if (!m_started)
        return;
    if (QuorvEngine::BloomModel* bloom = Bloom())
    {
        bloom->intensity = m_savedIntensity;
        bloom->threshold = m_savedThreshold;
        bloom->enabled = m_bloomSaveEnabled;
    }
    // Lets the next StartEffect save the bloom afresh.
    m_started = false;
}

void MajorChoiceImageEffect::OnRenderImage(QuorvEngine::RenderTexture* source, QuorvEngine::RenderTexture* destination)
{
    const bool supported = CheckSupport(true);
    // The material already held is passed in and the result stored back, so it is kept from one
    // frame to the next.
    m_material = QuorvEngine::Ref<QuorvEngine::Material>(CheckShaderAndCreateMaterial(m_shader.get(), m_material.get()));
    QuorvEngine::Material* material = m_material.get();
    if (!supported || material == nullptr)
    {
        // The destination must be filled even without a material, so the picture is copied
        // unchanged.
        QuorvEngine::Graphics::Blit(source, destination);
        return;
    }
    // The w part is overwritten with the fade weight for each image, so a value given to it in the
    // scene data has no effect; x, y and z pass through as set.
    m_wiggle.w = m_fadeOnOff;
    material->SetVector("_DistortVector", m_distortVector);
    material->SetVector("_ColorDistort", QuorvEngine::Vector4(m_colorDistort.x, m_colorDistort.y, m_colorDistort.z, 0.0f));
    material->SetVector("_Wiggle", m_wiggle);
    QuorvEngine::Graphics::Blit(source, destination, material, -1);
}
