/*
 * Steps a cigarette's smoke controller through fixed slices of engine time and checks what it
 * writes to its materials, emitter and own fields. Cigarette() builds the object, Seconds()
 * advances it, and Fade() and Tip() read the materials back. Within a test the checks build on the
 * steps already run, so changing one duration shifts the later ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "effects/SmokeRibbonController.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/assets/AssetObjects.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "foundation/files/StringHash.h"
#include "timeline/KeyablePropertiesAttributeSetters.h"

namespace {

using namespace QuorvEngine;

// A power of two, so binary floats hold it and these step sums exactly. A wait of 0.25 s is 16
// whole steps, which lets end values be compared without drift.
constexpr float c_step = 1.0f / 64.0f;

class SmokeRibbonTest : public ::testing::Test
{
protected:
    // A cigarette with its ribbon on a child node, and an emitter whose emission starts on.
    SmokeRibbonController* Cigarette()
    {
        Entity* root = Entity::Create("Cigarette", m_engine.entryScene());
        auto* smoke = root->AddComponent<SmokeRibbonController>();
        smoke->m_cigRenderer = root->AddComponent<MeshRenderer>();
        smoke->m_cigRenderer->sharedMaterials = {Material::Create()};
        Entity* ribbon = Entity::Create("Ribbon", m_engine.entryScene());
        ribbon->transform()->SetParent(root->transform(), false);
        smoke->m_ribbonRenderer = ribbon->AddComponent<MeshRenderer>();
        smoke->m_ribbonRenderer->sharedMaterials = {Material::Create()};
        Entity* emitter = Entity::Create("Emitter", m_engine.entryScene());
        emitter->transform()->SetParent(root->transform(), false);
        smoke->m_syncedEmitter = emitter->AddComponent<ParticleSystem>();
        smoke->m_speed = 1.0f;
        smoke->m_maxHeight = 0.5f;
        return smoke;
    }

    void Seconds(float seconds)
    {
        // Rounds to whole steps: 1.7 s is 108.8 steps and runs 109, 0.1 s is 6.4 and runs 6. Near
        // a threshold the checks depend on these counts, not on the written seconds.
        for (int32_t i = 0, n = static_cast<int32_t>(std::lround(seconds / c_step)); i < n; ++i)
            m_engine.Step(c_step);
    }

    // Dereferences the material unchecked, so the controller needs its ribbon renderer and a step
    // first; without a renderer the material stays null.
    static float Fade(const SmokeRibbonController* smoke) { return smoke->m_ribbonMaterial->GetVector("_Fade").x; }
    static float Tip(const SmokeRibbonController* smoke) { return smoke->m_cigMaterial->GetColor("_EmissionColor").r; }

    Engine m_engine;
};

TEST_F(SmokeRibbonTest, ADragFadesTheRibbonAndGlowsTheTipThenSmokingFadesBackAndStartsTheEmitterLate)
{
    SmokeRibbonController* smoke = Cigarette();
    using CommonTools::Utils::StringHash;
    KeyablePropertiesAttributeSetters::SetAttributeInt(smoke, StringHash::MakeTag("SmokeRibbonController"),
                                                       StringHash::MakeTag("keyedState"), 1);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(Fade(smoke), 0.0f) << "faded out in 0.25 s";
    // The fade is 0 after 16 steps; the stopped state and hidden renderer are checked one step
    // later. At 17 steps the tip is still short of the 32 it needs for full glow.
    m_engine.Step(c_step);
    EXPECT_EQ(smoke->m_ribbonState, SmokeRibbonController::RibbonState::kStopped);
    EXPECT_FALSE(smoke->m_ribbonRenderer->enabled());
    EXPECT_LT(Tip(smoke), 1.8f);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(Tip(smoke), 1.8f) << "full glow after 0.5 s";
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(Tip(smoke), 1.8f) << "the held state glows on";
    EXPECT_FALSE(smoke->m_ribbonRenderer->enabled());
    EXPECT_FALSE(smoke->m_syncedEmitter->emissionEnabled) << "the emitter waits from the start";

    smoke->m_keyedState = 2;
    m_engine.Step(c_step);
    EXPECT_TRUE(smoke->m_ribbonRenderer->enabled());
    EXPECT_FLOAT_EQ(smoke->m_smokeTime, c_step) << "the rise restarts";
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Tip(smoke), 0.5f) << "the tip falls to its minimum in 0.5 s";
    Seconds(1.7f);
    // Since the state became 2, 1 + 32 + 109 = 142 steps have run, about 2.22 s, just under the
    // 2.25 s fade. The next 6 bring it to 2.31 s.
    EXPECT_LT(Fade(smoke), 1.0f);
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(Fade(smoke), 1.0f) << "faded in over 2.25 s";
    Seconds(2.6f);
    // Now 314 steps, about 4.91 s; the 8 that follow make 5.03 s and cross the limit.
    EXPECT_FALSE(smoke->m_syncedEmitter->emissionEnabled) << "4.9 s of smoke";
    Seconds(0.125f);
    EXPECT_TRUE(smoke->m_syncedEmitter->emissionEnabled) << "after 5 s of still smoke";
    const Vector3 swayed = smoke->m_syncedEmitter->transform()->localPosition();
    EXPECT_FLOAT_EQ(swayed.y, 0.35f) << "the emitter rides at 0.7 of the ribbon's height";
    EXPECT_FLOAT_EQ(swayed.z, 0.0f) << "it sways along the right axis only";
}

TEST_F(SmokeRibbonTest, FastMovementFadesTheSmokeAndRestartsItsRise)
{
    SmokeRibbonController* smoke = Cigarette();
    // Longer than the 5 s of still smoke the emitter needs, so emission is on before the hand
    // moves.
    Seconds(6.0f);
    ASSERT_TRUE(smoke->m_syncedEmitter->emissionEnabled);
    Transform* hand = smoke->transform();
    // Eight steps are exactly 1/8 s. Emission must be off from the first fast step, not just once
    // the fade has ended.
    for (int32_t i = 0; i < 8; ++i)
    {
        hand->SetPosition(hand->position() + Vector3(0.02f, 0, 0));  // 1.28 units a second
        m_engine.Step(c_step);
        EXPECT_FALSE(smoke->m_syncedEmitter->emissionEnabled);
    }
    EXPECT_FLOAT_EQ(smoke->m_motionFade, 0.0f) << "faded within 1/8 s";
    EXPECT_FLOAT_EQ(smoke->m_smokeTime, 0.0f);
    EXPECT_EQ(smoke->m_ribbonMaterial->GetVector("_MoveVector"), Vector4()) << "the trail starts afresh";

    Seconds(0.5f);
    EXPECT_NEAR(smoke->m_motionFade, 0.5f, 1e-5f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(smoke->m_motionFade, 1.0f) << "back in over 1 s";
    EXPECT_FLOAT_EQ(smoke->m_smokeTime, 1.0f) << "from smoke time 0";

    // Slow drift stays under the limit and keeps the smoke; the trail shows how far it went.
    for (int32_t i = 0; i < 64; ++i)
    {
        hand->SetPosition(hand->position() + Vector3(0, 0, 0.01f));  // 0.64 units a second
        m_engine.Step(c_step);
    }
    EXPECT_FLOAT_EQ(smoke->m_motionFade, 1.0f);
    EXPECT_GT(smoke->m_ribbonMaterial->GetVector("_MoveVector").z, 0.3f);
}

TEST_F(SmokeRibbonTest, BlazeTimesBecomeEventsOnEveryStateAndCallBlaze)
{
    std::vector<std::unique_ptr<AnimationClip>> clips;
    Entity* root = Entity::Create("Smoker", m_engine.entryScene());
    auto* animation = root->AddComponent<Animation>();
    animation->playAutomatically = false;
    for (const char* name : {"Idle", "Talk"})
    {
        clips.push_back(std::make_unique<AnimationClip>());
        clips.back()->SetName(name);
        clips.back()->length = 5.0f;
        animation->AddClip(clips.back().get(), name);
    }
    auto* smoke = root->AddComponent<SmokeRibbonController>();
    smoke->m_blazeTimes = {1.0f, 2.5f, 4.0f};
    m_engine.Step(c_step);
    for (const auto& clip : clips)
    {
        ASSERT_EQ(clip->events().size(), 3u) << clip->name();
        EXPECT_FLOAT_EQ(clip->events()[1].time, 2.5f);
        EXPECT_EQ(clip->events()[0].functionName, "Blaze");
        // The parameter alternates along the list, 1, 2, 1, and becomes the keyed state when the
        // event arrives: the first blaze starts a drag, the second returns to smoking.
        EXPECT_EQ(clip->events()[0].intParameter, 1);
        EXPECT_EQ(clip->events()[1].intParameter, 2);
        EXPECT_EQ(clip->events()[2].intParameter, 1);
    }
    ASSERT_TRUE(animation->Play("Talk"));
    // 80 steps pass the event at 1 s but not the one at 2.5 s; the 96 after them reach 2.75 s,
    // still before 4 s.
    Seconds(1.25f);
    EXPECT_EQ(smoke->m_keyedState, 1);
    EXPECT_EQ(smoke->m_ribbonState, SmokeRibbonController::RibbonState::kFading);
    Seconds(1.5f);
    EXPECT_EQ(smoke->m_keyedState, 2);
}

TEST_F(SmokeRibbonTest, AtlasFramesStillFramesAndMissingPartsAreSafe)
{
    SmokeRibbonController* smoke = Cigarette();
    smoke->m_framesWide = 2;
    smoke->m_framesHigh = 2;
    smoke->m_animSpeed = 8.0f;
    m_engine.Step(c_step);
    smoke->m_frame = 2.5f;
    m_engine.Step(c_step);
    Material* ribbon = smoke->m_ribbonMaterial.get();
    // Frame 2 of a 2 by 2 atlas is column 0, row 1, so its offset is (0, 0.5). Frame 3 follows at
    // (0.5, 0.5), and the third component is the blend towards it, the fraction of 2.5.
    EXPECT_EQ(ribbon->GetTextureOffset("_MainTex"), Vector2(0.0f, 0.5f));
    EXPECT_EQ(ribbon->GetVector("_OtherFrame_T"), Vector4(0.5f, 0.5f, 0.5f, 0.0f));
    EXPECT_FLOAT_EQ(smoke->m_frame, 2.625f);
    smoke->m_frame = 3.9f;
    m_engine.Step(c_step);
    EXPECT_EQ(ribbon->GetVector("_OtherFrame_T").x, 0.0f) << "the frame after the last is the first";
    // One step adds 8 / 64 = 0.125, and 4.025 less the 4 frames leaves 0.025.
    EXPECT_NEAR(smoke->m_frame, 0.025f, 1e-5f) << "wraps below the frame count";

    // A still frame of no time, an atlas of no cells, and a cigarette with nothing attached.
    m_engine.Step(0.0f);
    // Over a step of no time, a speed taken as distance over time would be 0 / 0, and the NaN
    // would carry into later fades.
    EXPECT_FALSE(std::isnan(smoke->m_motionFade));
    EXPECT_FLOAT_EQ(smoke->m_motionFade, 1.0f);
    auto* bare = Entity::Create("Bare", m_engine.entryScene())->AddComponent<SmokeRibbonController>();
    bare->m_animSpeed = 30.0f;
    auto* empty = Cigarette();
    empty->m_framesWide = 3;
    empty->m_animSpeed = 30.0f;
    m_engine.Step(c_step);
    m_engine.Step(0.0f);
    m_engine.Step(c_step);
    // Three cells wide with the height left unset gives no frames, so the frame must stay at 0 and
    // no neighbouring frame may be written, whatever the animation speed.
    EXPECT_EQ(empty->m_numFrames, 0);
    EXPECT_FLOAT_EQ(empty->m_frame, 0.0f);
    EXPECT_EQ(empty->m_ribbonMaterial->writeCount("_OtherFrame_T"), 0);
    EXPECT_EQ(bare->m_ribbonMaterial.get(), nullptr);
    EXPECT_EQ(bare->m_ribbonTransform.get(), bare->transform());
}

}  // namespace
