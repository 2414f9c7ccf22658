/*
 * Runs small scenes in fixed steps of 1/64 s and checks moths, flickering lights, moving props,
 * clip-driven particles, breaking glass and damage or smoke materials. A typical test sets a
 * component's fields directly, steps the engine, then compares the component's state with what
 * reached its light, transform, material or particle system. Results that depend on random draws
 * are checked by range, not by value. The last two tests boot a game master through its fixture,
 * because they need a main character and a pause state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actors/CharController.h"
#include "effects/AnimEffectPlayer.h"
#include "effects/AutoGlass.h"
#include "effects/EffectRamp.h"
#include "effects/IntensityJitter.h"
#include "effects/MothParticles.h"
#include "effects/PositionJitter.h"
#include "effects/SmokeVolumeManager.h"
#include "effects/TrailerMoviePlayer.h"
#include "effects/WindshieldController.h"
#include "engine/anim/Animation.h"
#include "engine/assets/AssetObjects.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Debug.h"
#include "engine/render/Light.h"
#include "game/master/GameMaster.h"
#include "tests/game/master/GameMasterFixture.h"

namespace {

using namespace QuorvEngine;

// 1/64 is a power of two, so a float holds it exactly and summed steps give exact times: 96 steps
// are 1.5 s. A step such as 1/60 would bring rounding into the comparisons below.
constexpr float c_step = 1.0f / 64.0f;

Entity* Node(Engine& engine, const std::string& name)
{
    return Entity::Create(name, engine.entryScene());
}

// A lamp's moth system that emits only when asked, with particles that stay where they are put.
ParticleSystem* MothSystem(Entity* lamp, int32_t count)
{
    auto* system = lamp->AddComponent<ParticleSystem>();
    system->playOnAwake = false;
    system->emissionEnabled = false;
    system->maxParticles = count;
    // Six seconds is shorter than the 20 s the moth test runs, so a lifetime left alone would
    // expire there. Zero start speed means that movement seen later comes from the moth component.
    system->startLifetime = 6;
    system->startSpeedMultiplier = 0;
    return system;
}

class AmbientEffectsTest : public ::testing::Test
{
protected:
    // Rounds a duration to whole steps: 0.5 s gives 32, and 1.5 s less one step gives 95.
    // Truncating could lose a step when the quotient lands just under a whole number.
    void Seconds(float seconds)
    {
        for (int32_t i = 0, n = static_cast<int32_t>(std::lround(seconds / c_step)); i < n; ++i)
            m_engine.Step(c_step);
    }

    Engine m_engine;
};

TEST_F(AmbientEffectsTest, MothsAreTakenOverOnceTheirSystemIsFullAndStayInTheirRegion)
{
    Random::InitState(7);
    Entity* lamp = Node(m_engine, "Lamp");
    ParticleSystem* system = MothSystem(lamp, 6);
    auto* moths = lamp->AddComponent<MothParticles>();
    moths->m_radius = 0.5f;
    // Five of six slots are filled, so after 32 steps the moths must still be unmanaged and lie at
    // the origin. The sixth fills the system, and a single step is then enough for the takeover.
    system->Emit(5);
    Seconds(0.5f);
    EXPECT_FALSE(moths->m_initialized);
    EXPECT_EQ(system->particles()[0].position, Vector3()) << "not full yet: left to the system";
    system->Emit(1);
    m_engine.Step(c_step);
    ASSERT_TRUE(moths->m_initialized);
    ASSERT_EQ(moths->m_destinations.size(), 6u);

    for (int32_t i = 0; i < 64 * 20; ++i)
    {
        m_engine.Step(c_step);
        ASSERT_GE(moths->m_lifeTime, 4.0f);
        ASSERT_LE(moths->m_lifeTime, 8.0f);
    }
    ASSERT_EQ(system->particleCount(), 6) << "no moth expires";
    float moved = 0.0f;
    for (const ParticleSystem::Particle& moth : system->particles())
    {
        EXPECT_LE(std::hypot(moth.position.x, moth.position.z), 0.5f + 1e-3f);
        EXPECT_LE(std::fabs(moth.position.y), 0.5f + 1e-3f);
        moved += moth.position.magnitude();
        // The component writes m_lifeTime first and the system then takes one step off it, so
        // m_lifeTime minus 1/64 is read here. In the opposite order the value would be the plain
        // m_lifeTime.
        EXPECT_FLOAT_EQ(moth.remainingLifetime, moths->m_lifeTime - c_step) << "set each frame, then aged by the system";
    }
    EXPECT_GT(moved, 0.0f);

    // A system that never fills, or none at all, stays unmanaged.
    auto* bare = Node(m_engine, "Bare")->AddComponent<MothParticles>();
    Seconds(0.25f);
    EXPECT_FALSE(bare->m_initialized);
}

TEST_F(AmbientEffectsTest, AJitteringLightWithoutColoursChangesIntensityOnly)
{
    Random::InitState(3);
    Entity* node = Node(m_engine, "Bulb");
    auto* light = node->AddComponent<Light>();
    light->SetColor(Color(0.1f, 0.2f, 0.3f, 1.0f));
    auto* jitter = node->AddComponent<IntensityJitter>();
    jitter->m_lights = {light, nullptr};
    jitter->m_intensityMinMax = Vector2(0.5f, 0.9f);
    jitter->m_flickerDelayMinMax = Vector2(0.1f, 0.2f);
    float last = light->intensity;
    int32_t changes = 0;
    // One second is 64 steps. Rounded up to whole steps, a 0.2 s delay takes 13 and fits four
    // times; a 0.1 s delay takes 7 and fits nine times, plus one change allowed at the start.
    // Hence the limits 4 and 10.
    for (int32_t i = 0; i < 64; ++i)
    {
        m_engine.Step(c_step);
        ASSERT_EQ(light->color(), Color(0.1f, 0.2f, 0.3f, 1.0f));
        if (light->intensity != last)
        {
            ++changes;
            last = light->intensity;
            ASSERT_GE(last, 0.5f);
            ASSERT_LE(last, 0.9f);
        }
    }
    EXPECT_GE(changes, 4);
    EXPECT_LE(changes, 10);

    const Color warm(1.0f, 0.8f, 0.5f, 1.0f);
    jitter->m_colors = {warm};
    Seconds(0.25f);
    EXPECT_EQ(light->color(), warm);
}

TEST_F(AmbientEffectsTest, ASwayMovesOnlyLocalXAndARampStopsAtItsEnd)
{
    Random::InitState(5);
    Entity* sign = Node(m_engine, "Sign");
    sign->transform()->SetLocalPosition(Vector3(1, 2, 3));
    auto* sway = sign->AddComponent<PositionJitter>();
    sway->m_posMinMax = Vector2(0.1f, 0.2f);
    sway->m_flickerDelayMinMax = Vector2(0.05f, 0.1f);
    sway->m_speed = 3.0f;
    for (int32_t i = 0; i < 64; ++i)
    {
        m_engine.Step(c_step);
        const Vector3 p = sign->transform()->localPosition();
        ASSERT_FLOAT_EQ(p.y, 2.0f);
        ASSERT_FLOAT_EQ(p.z, 3.0f);
        // The offset may reach 0.2 in either direction, so x stays between 0.8 and 1.2. It has to
        // be added to the remembered start; added to the current position, offsets would pile up
        // past this bound.
        ASSERT_LE(std::fabs(p.x - 1.0f), 0.2f + 1e-5f);
    }
    EXPECT_NE(sign->transform()->localPosition().x, 1.0f);

    Entity* glow = Node(m_engine, "Glow");
    glow->transform()->SetLocalPosition(Vector3(4, 9, 6));
    auto* ramp = glow->AddComponent<EffectRamp>();
    ramp->m_startY = -1.0f;
    ramp->m_endY = 2.0f;
    m_engine.Step(c_step);
    EXPECT_FLOAT_EQ(glow->transform()->localPosition().y, -1.0f + 3.0f * c_step / 3.0f);
    // 95 more steps make 96, or 1.5 s. At 3 units in 3 s the ramp has then risen 1.5 from -1, to
    // 0.5.
    Seconds(1.5f - c_step);
    EXPECT_FLOAT_EQ(glow->transform()->localPosition().y, 0.5f);
    Seconds(1.5f);
    EXPECT_EQ(glow->transform()->localPosition(), Vector3(4, 2, 6)) << "at its end after 3 s";
    glow->transform()->SetLocalPosition(Vector3(4, 7, 6));
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(glow->transform()->localPosition().y, 7.0f) << "then it stops writing";
}

TEST_F(AmbientEffectsTest, EffectTimesStartAndStopTheParticlesOfTheNamedClip)
{
    AnimationClip clip;
    clip.SetName("Spark");
    clip.length = 4.0f;
    Entity* welder = Node(m_engine, "Welder");
    auto* animation = welder->AddComponent<Animation>();
    animation->playAutomatically = false;
    animation->AddClip(&clip, "Spark");
    auto* player = welder->AddComponent<AnimEffectPlayer>();
    player->m_clip = &clip;
    player->m_effectTimes = {1.0f, 2.0f};
    player->m_particleSystem = Node(m_engine, "Sparks")->AddComponent<ParticleSystem>();
    player->m_particleSystem->Stop();
    // The first step turns the effect times into clip events that call Trigger, with a parameter
    // that alternates along the list: 1 starts the particles, 0 stops them. It comes before Play
    // so the events are in place when the clip begins.
    m_engine.Step(c_step);
    ASSERT_EQ(clip.events().size(), 2u);
    EXPECT_EQ(clip.events()[0].functionName, "Trigger");
    EXPECT_EQ(clip.events()[0].intParameter, 1);
    EXPECT_EQ(clip.events()[1].intParameter, 0);

    ASSERT_TRUE(animation->Play("Spark"));
    Seconds(0.5f);
    EXPECT_FALSE(player->m_particleSystem->isPlaying());
    Seconds(1.0f);
    EXPECT_TRUE(player->m_particleSystem->isPlaying());
    Seconds(1.0f);
    EXPECT_FALSE(player->m_particleSystem->isPlaying());

    // Without a clip, an animation or a system nothing happens.
    auto* lost = Node(m_engine, "Lost")->AddComponent<AnimEffectPlayer>();
    lost->m_effectTimes = {1.0f};
    m_engine.Step(c_step);
    lost->Trigger(1);
}

TEST_F(AmbientEffectsTest, AWindowBurstsFromFreeShardsThenReusesTheOldestInFlight)
{
    Random::InitState(11);
    Entity* window = Node(m_engine, "Window");
    window->transform()->SetPosition(Vector3(0, 1, 0));
    auto* glass = window->AddComponent<AutoGlass>();
    std::vector<Transform*> shards;
    for (int32_t i = 0; i < 5; ++i)
    {
        Entity* shard = Node(m_engine, "Shard" + std::to_string(i));
        shard->AddComponent<Rigidbody>();
        shards.push_back(shard->transform());
        glass->m_glassShards.push_back(shard->transform());
    }
    m_engine.Step(c_step);  // the first frame's burst: nine impacts
    EXPECT_TRUE(glass->m_freeShards.empty());
    ASSERT_EQ(glass->m_activeShards.size(), 5u);
    // Taken 4, 3, 2, 1, 0 from the stack, then the oldest four again: 4, 3, 2, 1.
    const std::vector<Transform*> order = {shards[0], shards[4], shards[3], shards[2], shards[1]};
    // Nine impacts meet five shards. The first five leave the flight order 4, 3, 2, 1, 0; the
    // other four each move the front entry to the back, which ends in 0, 4, 3, 2, 1 with the
    // oldest in front.
    for (size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(glass->m_activeShards[i].get(), order[i]) << i;
    for (Transform* shard : shards)
    {
        EXPECT_TRUE(shard->entity()->activeSelf());
        const Vector3 v = shard->entity()->GetComponent<Rigidbody>()->velocity();
        EXPECT_GE(v.z, 3.2f - 1e-5f);
        EXPECT_LE(v.z, 4.8f + 1e-5f);
        // An offset of 0.02 on two axes gives at most about 0.028. At the lowest speed of 3.2 a
        // shard would cover 0.05 in one step, so this bound also requires that the shards have not
        // travelled since the burst.
        EXPECT_LE((shard->position() - Vector3(0, 1, 0)).magnitude(), 0.02f * std::sqrt(2.0f) + 1e-5f);
    }

    // Nine times 1/9 + 0.0001 is about 1.0009, so the margin keeps the count at one impact even if
    // the product is cut to a whole number. Shard 0 is in front and moves to the back.
    glass->Whack(Vector3(0, 1, 0), Vector3(), 1.0f / 9.0f + 1e-4f);
    EXPECT_EQ(glass->m_activeShards.back().get(), shards[0]) << "one impact reuses the oldest";
    glass->Whack(Vector3(), Vector3(), 0.0f);
    glass->Whack(Vector3(), Vector3(), -3.0f);
    EXPECT_EQ(glass->m_activeShards.back().get(), shards[0]) << "no strength, no impact";
    Node(m_engine, "Empty")->AddComponent<AutoGlass>();
    m_engine.Step(c_step);
}

TEST_F(AmbientEffectsTest, AWindshieldShowsItsDamageFrameAndWritesOnlyChanges)
{
    Material* outer = Material::Create();
    Material* inner = Material::Create();
    auto* windshield = Node(m_engine, "Windshield")->AddComponent<WindshieldController>();
    windshield->m_windshieldMaterial = outer;
    windshield->m_innerWindshieldMaterial = inner;
    std::vector<std::unique_ptr<Texture2D>> textures;
    for (int32_t i = 0; i < 4; ++i)
        for (auto* list : {&windshield->m_diffuseAnim, &windshield->m_normalAnim, &windshield->m_specAnim})
        {
            textures.push_back(std::make_unique<Texture2D>());
            list->push_back(textures.back().get());
        }
    // Three normals now stand against four diffuse and specular frames. Frame 6 wraps by four to
    // 2, and that one index serves the three lists; wrapped by their own length the normals would
    // show entry 0 and fail below.
    windshield->m_normalAnim.pop_back();  // authored unevenly
    windshield->m_damageFrame = 6;
    windshield->m_damage = 0.3f;
    m_engine.Step(c_step);
    for (Material* material : {outer, inner})
    {
        EXPECT_EQ(material->GetTexture("_MainTex"), windshield->m_diffuseAnim[2].get());
        EXPECT_EQ(material->GetTexture("_BumpMap"), windshield->m_normalAnim[2].get());
        EXPECT_EQ(material->GetTexture("_SpecGlossMap"), windshield->m_specAnim[2].get());
        EXPECT_FLOAT_EQ(material->GetFloat("_Damage"), 0.3f);
    }
    Seconds(0.25f);
    EXPECT_EQ(outer->writeCount("_Damage"), 1);
    EXPECT_EQ(outer->writeCount("_MainTex"), 1);
    windshield->m_indent = 0.5f;
    windshield->m_damageFrame = 3;
    m_engine.Step(c_step);
    EXPECT_FLOAT_EQ(inner->GetFloat("_Indent"), 0.5f);
    EXPECT_EQ(inner->GetTexture("_BumpMap"), nullptr) << "the short list has no entry 3";
    // A negative frame counts from the end: -1 becomes 3 of four. The C++ remainder of -1 by 4 is
    // -1, so a plain remainder would not give a valid index.
    windshield->m_damageFrame = -1;
    m_engine.Step(c_step);
    EXPECT_EQ(outer->GetTexture("_MainTex"), windshield->m_diffuseAnim[3].get());
}

TEST_F(AmbientEffectsTest, SmokeVolumesTakeTheEnabledOverridesAndTrailersOnlyWarn)
{
    Material* smoke = Material::Create();
    auto* volumes = Node(m_engine, "Volumes")->AddComponent<SmokeVolumeManager>();
    volumes->m_materialsToApplyTo = {smoke, nullptr};
    volumes->ApplyValues();
    EXPECT_EQ(smoke->GetVector("_TexTile"), Vector4(0.5f, 0.5f, 0.5f, 0.0f));
    EXPECT_EQ(smoke->writeCount("_RimScale"), 0);
    volumes->m_overrideRim = volumes->m_overrideScrollSpeed = volumes->m_overrideFasdeDistances = true;
    volumes->m_fadeStartEnd = Vector2(2, 9);
    volumes->ApplyValues();
    EXPECT_FLOAT_EQ(smoke->GetFloat("_RimPow"), 7.0f);
    EXPECT_EQ(smoke->GetVector("_ScrollSpeed"), Vector4(1, 3, 1, 1));
    EXPECT_EQ(smoke->GetVector("_FadeDistance"), Vector4(2, 9, 0, 0));
    EXPECT_EQ(smoke->writeCount("_InvFade"), 0);

    std::vector<std::string> warnings;
    // The sink writes to a local vector through a reference, so it has to be taken out again
    // before the test returns. Other log types are dropped, leaving an exact comparison of
    // warnings.
    Debug::SetSink([&](LogType type, std::string_view text) {
        if (type == LogType::Warning)
            warnings.emplace_back(text);
    });
    Node(m_engine, "Trailer")->AddComponent<TrailerMoviePlayer>();
    m_engine.Step(c_step);
    Debug::SetSink({});
    EXPECT_EQ(warnings, std::vector<std::string>{"TrailerMoviePlayer is deprecated on this platform."});
}

class MothDangerTest : public GameMasterFixture
{
};

TEST_F(MothDangerTest, APlayerFacingTheMothsScaresThemAndOneWithThemBehindDoesNot)
{
    GameMaster* master = Boot();
    ASSERT_NE(master, nullptr);
    Random::InitState(9);
    Scene* scene = m_engine->entryScene();
    Entity* lamp = Entity::Create("Lamp", scene);
    ParticleSystem* system = MothSystem(lamp, 4);
    system->Emit(4);
    auto* moths = lamp->AddComponent<MothParticles>();
    Entity* flee = Entity::Create("Dark", scene);
    flee->transform()->SetPosition(Vector3(0, 0, 10));
    moths->m_fleePoint = flee->transform();
    auto* player = Entity::Create("Quenna", scene)->AddComponent<CharController>();
    master->SetMainCharacter(player);
    // Hidden rather than switched off: a switched-off controller stops being the main character,
    // and the moths only need its place and facing, not its own step.
    player->entity()->SetActive(false);
    // One unit away, walking away from the lamp: the moths are 180 degrees behind.
    player->transform()->SetPosition(Vector3(-1, 0, 0));
    player->transform()->SetRotation(Quaternion::LookRotation(Vector3(-1, 0, 0)));
    Frames(32, c_step);
    ASSERT_TRUE(moths->m_initialized);
    EXPECT_EQ(moths->m_state, MothParticles::State::kNormal);
    EXPECT_EQ(moths->m_fleeVector, Vector3(0, 0, 10));

    player->transform()->SetRotation(Quaternion::LookRotation(Vector3(1, 0, 0.3f)));
    Frames(1, c_step);
    // One frame makes two changes: the player scares the moths, and the re-target in that same
    // frame already ends their dash. So the state reads fled and the speed is back at m_speed.
    EXPECT_EQ(moths->m_state, MothParticles::State::kFled) << "scared; the first re-target ends the dash";
    EXPECT_FLOAT_EQ(moths->m_currentSpeed, moths->m_speed);
    EXPECT_GE(moths->m_dangerTimer, 4.5f);
    for (const Vector3& destination : moths->m_destinations)
        EXPECT_GT(destination.z, 9.0f) << "around the flee point";

    // At five units the player no longer renews the danger and its timer can run down. 513 frames
    // are 8 s plus one step for the change of state.
    player->transform()->SetPosition(Vector3(-5, 0, 0));
    Frames(64 * 8 + 1, c_step);
    EXPECT_EQ(moths->m_state, MothParticles::State::kNormal) << "back within 8 s of the danger's end";
}

TEST_F(MothDangerTest, JittersHoldStillWhileTheGameIsPaused)
{
    GameMaster* master = Boot();
    ASSERT_NE(master, nullptr);
    Entity* lamp = Entity::Create("Lamp", m_engine->entryScene());
    auto* light = lamp->AddComponent<Light>();
    auto* flicker = lamp->AddComponent<IntensityJitter>();
    flicker->m_lights = {light};
    flicker->m_intensityMinMax = Vector2(2, 3);
    flicker->m_flickerDelayMinMax = Vector2(0.05f, 0.1f);
    auto* sway = lamp->AddComponent<PositionJitter>();
    sway->m_posMinMax = Vector2(0.5f, 1.0f);
    sway->m_flickerDelayMinMax = Vector2(0.05f, 0.1f);
    sway->m_speed = 2.0f;
    // One running frame lets the components start. At 1/64 s it is shorter than the smallest delay
    // of 0.05 s, so neither the intensity nor the position may have changed when the pause begins.
    Frames(1, c_step);
    master->PauseGame(true, GameMaster::ePauseCause::kPauseWindow, false);
    Frames(32, c_step);
    EXPECT_FLOAT_EQ(light->intensity, 1.0f) << "the authored intensity stays while paused";
    EXPECT_EQ(lamp->transform()->localPosition(), Vector3());
    master->PauseGame(false, GameMaster::ePauseCause::kPauseWindow, false);
    Frames(32, c_step);
    EXPECT_GE(light->intensity, 2.0f);
    EXPECT_NE(lamp->transform()->localPosition(), Vector3());
}

}  // namespace
