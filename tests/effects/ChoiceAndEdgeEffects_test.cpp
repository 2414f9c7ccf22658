/*
 * Drives a pulsing choice effect and two edge-line effects through an engine that is stepped by
 * hand, then reads their fields, their materials and the camera's settings. The choice tests start
 * and stop the effect beside another playing sound and a bloom profile, so audio, bloom and shader
 * values come from the same frames. Both fixtures build on the audio fixture, which supplies the
 * engine, and add the camera that the effects are attached to. The cue token, screen size, log
 * sink and device capabilities are process-wide, so the tests set them or put them back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "effects/MajorChoiceImageEffect.h"
#include "effects/OmbrelEdgeDetectEffect.h"
#include "effects/StenciledEdgeDetection.h"
#include "engine/assets/Resources.h"
#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/SystemInfo.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessingBehaviour.h"
#include "engine/render/PostProcessingProfile.h"
#include "engine/render/TextureSettings.h"
#include "tests/audio/ZaltAudioFixture.h"

using namespace QuorvEngine;

namespace {

using Pulse = MajorChoiceImageEffect::State;

// A camera in a running engine with the audio service, whose "Global" sheet holds the choice's cue.
class ChoiceEffectTest : public ZaltAudioFixture
{
protected:
    void SetUp() override
    {
        ZaltAudioFixture::SetUp();
        // The effect's cue token is class-wide; the last test's audio service took its voices along.
        MajorChoiceImageEffect::ResetStatics();
        // The effect's pulses are what is tested, not its pixels: a small picture keeps thousands of
        // drawn frames quick under the sanitizers.
        QuorvEngine::Screen::width = 64;
        QuorvEngine::Screen::height = 36;
        WriteSheet("Global/Global", R"({ "cues": [ { "id": 1, "name": "MajorChoice", "length": 20000 } ] })");
        m_audio->loadAll("Global", "", false);
        m_camera = Entity::Create("Main", m_engine->entryScene())->AddComponent<Camera>();
    }

    // The effect, switched off as levels carry it; with a post-processing stack when asked.
    MajorChoiceImageEffect* Effect(bool postProcessing)
    {
        // The profile goes on the camera before the effect does, so the stack is there whenever
        // the effect looks for it. Without it m_profile stays null, and a test that asked for none
        // must not read it.
        if (postProcessing)
        {
            m_profile = PostProcessingProfile::Create();
            m_camera->entity()->AddComponent<PostProcessingBehaviour>()->profile = Ref<PostProcessingProfile>(m_profile);
        }
        auto* effect = m_camera->entity()->AddComponent<MajorChoiceImageEffect>();
        effect->m_shader = Ref<Shader>(Shader::Create("Hidden/MajorChoice"));
        effect->SetEnabled(false);
        return effect;
    }

    static ZaltAudioManager::ZaltPlayParams Cue()
    {
        ZaltAudioManager::ZaltPlayParams request = Request("MajorChoice", ZaltAudioManager::ePriorityLevel::High);
        request.cueSheet = "Global";
        return request;
    }

    void Run(float seconds, float dt)
    {
        // t adds up in float, so the number of steps can be one more than seconds / dt. Callers
        // leave a margin over the time they need, such as 0.6 s for a fade of 0.5 s.
        for (float t = 0; t < seconds; t += dt)
            m_engine->Step(dt);
    }

    Camera* m_camera = nullptr;
    PostProcessingProfile* m_profile = nullptr;
};

TEST_F(ChoiceEffectTest, StartingPausesTheSoundsAndBreathesBloomAndStoppingFadesOutAndGivesAllBack)
{
    MajorChoiceImageEffect* effect = Effect(true);
    ZaltAudioManager::PlayToken* bed = nullptr;
    const uint32_t bedId = Start("Bed", bed);
    // The bloom waves are functions of the engine's clock, so the 2.25 expected below holds only
    // if nothing has stepped it yet.
    ASSERT_EQ(Time::time(), 0.0f);

    effect->StartEffect(Cue());
    EXPECT_TRUE(effect->enabled());
    EXPECT_TRUE(bed->GetVoice(bedId)->isPaused());
    ASSERT_NE(MajorChoiceImageEffect::s_MajorChoiceTokenID, 0u);
    ZaltAudioVoice* cue = MajorChoiceImageEffect::s_MajorChoicetoken->GetVoice(MajorChoiceImageEffect::s_MajorChoiceTokenID);
    ASSERT_NE(cue, nullptr);
    EXPECT_FALSE(cue->isPaused());
    EXPECT_TRUE(m_profile->bloom.enabled);

    // At time 0 the waves sit at their middle: intensity 0.5 + 3.5 / 2.
    m_engine->Step(0.0001f);
    // The tiny step barely moves the wave: sin(0.0004) x 0.5 x 3.5 is about 0.0007, inside the
    // tolerance of 0.002.
    EXPECT_NEAR(m_profile->bloom.intensity, 2.25f, 0.002f);
    EXPECT_NEAR(m_profile->bloom.threshold, 0.6f, 0.001f);
    Run(0.6f, 0.01f);
    EXPECT_EQ(effect->m_startStopState, MajorChoiceImageEffect::StartStopState::kSActive);
    EXPECT_FLOAT_EQ(effect->m_fadeOnOff, 1.0f);
    const float t = Time::time();
    EXPECT_NEAR(m_profile->bloom.intensity, 0.5f + 3.5f * (std::sin(t * 4.0f) * 0.5f + 0.5f), 1e-4f);

    // A second start only fades in again; the saved bloom stays the scene's.
    effect->StartEffect(Cue());
    EXPECT_EQ(effect->m_fadeOnOff, 0.0f);
    // Saving again here would take the animated intensity for the scene's own, and stopping would
    // then restore the wrong value.
    EXPECT_FLOAT_EQ(effect->m_savedIntensity, 0.5f);
    Run(0.6f, 0.01f);

    effect->StopEffect();
    EXPECT_FALSE(bed->GetVoice(bedId)->isPaused()) << "the other sounds resume";
    EXPECT_EQ(MajorChoiceImageEffect::s_MajorChoicetoken->GetVoice(MajorChoiceImageEffect::s_MajorChoiceTokenID)->PlayState(),
              ZaltAudioVoice::ePlayStatus::kStopping);
    // The fade falls by dt / 0.5 a step: after three steps of 0.125 s it is 1 - 0.375 / 0.5 =
    // 0.25, and the fourth brings it to 0. The 0.6 s run before the stop is what makes it start
    // from 1.
    for (int i = 0; i < 3; ++i)
        m_engine->Step(0.125f);
    EXPECT_TRUE(effect->enabled()) << "still fading out";
    EXPECT_FLOAT_EQ(effect->m_fadeOnOff, 0.25f);
    m_engine->Step(0.125f);
    EXPECT_FALSE(effect->enabled()) << "off after 0.5 s";
    EXPECT_FALSE(effect->m_started);
    EXPECT_FLOAT_EQ(m_profile->bloom.intensity, 0.5f);
    EXPECT_FLOAT_EQ(m_profile->bloom.threshold, 1.1f);
    EXPECT_FALSE(m_profile->bloom.enabled);

    // Each picture hands the shader the pulse and the fade.
    effect->StartEffect(Cue());
    // Stops partway through the fade-in, at about 0.3 / 0.5 = 0.6, so a constant 0 or 1 in the
    // material would not pass.
    Run(0.3f, 0.01f);
    ASSERT_NE(effect->m_material.get(), nullptr);
    EXPECT_FLOAT_EQ(effect->m_material->GetVector("_Wiggle").w, effect->m_fadeOnOff);
    EXPECT_FLOAT_EQ(effect->m_material->GetVector("_DistortVector").z, effect->m_distortVector.z);
}

TEST_F(ChoiceEffectTest, PulsesRiseHoldFallAndRestWithinTheirRangesWithoutAPostProcessingStack)
{
    MajorChoiceImageEffect* effect = Effect(false);
    struct Range
    {
        float lo, hi;
    };
    // Seconds in each state, by state number: undistorted, distorting, returning, distorted.
    const Range spans[] = {{0.1f, 1.0f}, {0.2f, 0.5f}, {0.2f, 0.5f}, {0.4f, 2.0f}};
    constexpr float dt = 0.005f;
    for (uint32_t seed : {1u, 2u, 3u})
    {
        // Pulse timing and strength vary at random, so fixed seeds give runs that differ from each
        // other yet repeat exactly.
        Random::InitState(seed);
        effect->StartEffect(Cue());
        Pulse state = effect->m_state;
        float since = 0.0f;
        int pulses = 0;
        // 2000 frames of 5 ms are 10 s. With the longest spans a cycle takes 1.0 + 0.5 + 2.0 + 0.5
        // = 4 s and the first peak comes by 1.5 s, so the second is due by about 5.5 s, well
        // before the check for two pulses.
        for (int frame = 0; frame < 2000; ++frame)
        {
            const float before = effect->m_fade;
            m_engine->Step(dt);
            since += dt;
            if (effect->m_state == Pulse::kDistorting)
            {
                EXPECT_GE(effect->m_fade, before - 1e-6f) << "rising";
            }
            if (effect->m_state == state)
                continue;
            const Range span = spans[static_cast<int>(state)];
            // The state just left is judged by the time spent in it. The rest before the first
            // pulse is not timed; later rests are.
            if (pulses > 0 || state != Pulse::kUndistorted)
            {
                // A change is seen only at a frame's end, so two frames of slack are given: with
                // dt 0.005 an undistorted span may measure 0.09 to 1.01 s.
                EXPECT_LE(since, span.hi + 2 * dt) << "seed " << seed << " state " << static_cast<int>(state);
                if (state != Pulse::kReturning)
                {
                    EXPECT_GE(since, span.lo - 2 * dt) << "seed " << seed << " state " << static_cast<int>(state);
                }
            }
            if (effect->m_state == Pulse::kDistorted)
            {
                ++pulses;
                EXPECT_GE(effect->m_distortVector.z, 0.7f);
                EXPECT_LE(effect->m_distortVector.z, 1.0f);
                EXPECT_LE(std::hypot(effect->m_distortVector.x, effect->m_distortVector.y), 0.1f);
            }
            if (effect->m_state == Pulse::kUndistorted)
            {
                EXPECT_EQ(effect->m_distortVector.z, 0.0f);
            }
            state = effect->m_state;
            since = 0.0f;
        }
        EXPECT_GE(pulses, 2) << "seed " << seed;
        effect->StopEffect();
        Run(0.6f, 0.01f);
        ASSERT_FALSE(effect->enabled());
    }
}

// The stencilled edge effect and the depth-and-normals edge lines, drawn by the camera's image chain.
class EdgeEffectTest : public ZaltAudioFixture
{
protected:
    void SetUp() override
    {
        ZaltAudioFixture::SetUp();
        // The shader file must be on disk and the resources path set before Refresh, since the
        // edge-line effect is given no shader and finds this one by name.
        FileSystem::CreateDirectory(m_folder + "/Resources/Shaders");
        ASSERT_TRUE(FileSystem::WriteAllText(m_folder + "/Resources/Shaders/OmbrelEdgeDetectNormals.shader.json",
                                             R"({ "name": "Hidden/OmbrelEdgeDetectNormals" })"));
        Application::SetResourcesPath(m_folder + "/Resources");
        Resources::Refresh();
        m_camera = Entity::Create("Main", m_engine->entryScene())->AddComponent<Camera>();
        m_camera->farClipPlane = 100.0f;
    }

    Camera* m_camera = nullptr;
};

TEST_F(EdgeEffectTest, TheStencilledEffectHandsItsShaderTheCameraTexturesAndHatchScale)
{
    auto* effect = m_camera->entity()->AddComponent<StenciledEdgeDetection>();
    effect->edgeDetectShader = Ref<Shader>(Shader::Create("Hidden/StenciledEdgeDetection"));
    effect->sensitivityNormals = 0.5f;
    effect->m_hatchScale = Vector2(4.0f, 2.0f);
    effect->m_outlineJitter = 0.6f;
    // The fields are set before the frame because drawing it creates the material and copies them
    // in.
    Frames(1);
    Material* material = effect->edgeDetectMaterial.get();
    ASSERT_NE(material, nullptr);
    // sensitivityNormals lands in y and w; the 1.0 in x and z is a value the test did not set.
    EXPECT_EQ(material->GetVector("_Sensitivity"), Vector4(1.0f, 0.5f, 1.0f, 0.5f));
    EXPECT_EQ(material->GetFloat("_SampleDistance"), 2.0f);
    EXPECT_EQ(material->GetFloat("_OutlineJitter"), 0.6f);
    EXPECT_EQ(material->GetTextureScale("_HashTexture"), Vector2(4.0f, 2.0f));
    EXPECT_TRUE((m_camera->depthTextureMode & DepthTextureMode::Depth) == DepthTextureMode::Depth);
    Texture2D hash;
    effect->SetTextures(&hash, nullptr, nullptr);
    EXPECT_EQ(material->GetTexture("_HashTexture"), &hash);
    // The material holds the address of the local texture, so it is cleared before hash goes out
    // of scope.
    effect->SetTextures(nullptr, nullptr, nullptr);
}

TEST_F(EdgeEffectTest, TheEdgeLinesLoadTheirShaderAskForTheModesTexturesAndSwitchOffWhereUnsupported)
{
    auto* effect = m_camera->entity()->AddComponent<OmbrelEdgeDetectEffect>();
    Frames(1);
    ASSERT_NE(effect->edgeDetectMaterial.get(), nullptr);
    EXPECT_EQ(effect->edgeDetectShader->name(), "Hidden/OmbrelEdgeDetectNormals");
    EXPECT_EQ(m_camera->depthTextureMode, DepthTextureMode::Depth);
    EXPECT_FLOAT_EQ(effect->edgeDetectMaterial->GetFloat("_distanceClamp"), 0.25f / 100.0f);
    EXPECT_FLOAT_EQ(effect->edgeDetectMaterial->GetFloat("_Falloff"), 0.5f / 100.0f);
    EXPECT_EQ(effect->edgeDetectMaterial->GetVector("_Sensitivity"), Vector4(1, 1, 1, 1));

    // Switching to triangle depth-normals adds that texture on the next picture; depth stays on.
    effect->mode = OmbrelEdgeDetectEffect::EdgeDetectMode::TriangleDepthNormals;
    Frames(1);
    EXPECT_EQ(m_camera->depthTextureMode, DepthTextureMode::Depth | DepthTextureMode::DepthNormals);
    EXPECT_EQ(effect->oldMode, OmbrelEdgeDetectEffect::EdgeDetectMode::TriangleDepthNormals);

    // A device without depth targets switches it off with the warning.
    std::vector<std::string> log;
    // Installed just before the failing frame, so log holds what that frame writes and nothing
    // from the set-up.
    Debug::SetSink([&log](LogType, std::string_view message) { log.emplace_back(message); });
    SystemInfo::SetSupportsRenderTextureFormat(static_cast<int32_t>(RenderTextureFormat::Depth), false);
    Frames(1);
    // Both overrides would outlast this test unless undone; the sink in particular refers to the
    // local log.
    SystemInfo::Reset();
    Debug::SetSink({});
    EXPECT_FALSE(effect->enabled());
    EXPECT_FALSE(effect->isSupported);
    EXPECT_EQ(log, (std::vector<std::string>{
                       "The image effect Main (OmbrelEdgeDetectEffect) has been disabled as it's not supported on the current platform."}));
}

}  // namespace
