/*
 * Checks how the controller spreads weight over idle and walk states and keeps the walks on a
 * common step cycle. The fixture wires hand-made animation states straight into the controller, so
 * weights and times can be set and read without playing anything. UpdateWalkWeights moves the
 * weights by at most fade speed times frame time and gives the idle its share. KeepWalksInStep
 * then maps the leading state's place in its cycle onto the other weighted walks. Both carry their
 * result over to the prop states.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "actors/CharAnimSet.h"
#include "actors/CharController.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/Engine.h"

namespace {

using QuorvEngine::AnimationState;

// A controller with states for the idle and the three default walks (clips of 1, 1.2 and 0.8 s),
// and prop twins for them.
class CharControllerBlendTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const float lengths[] = {2.0f, 1.0f, 1.2f, 0.8f};
        // The clip index doubles as the slot number, so these four lengths belong to idle, slow
        // walk, walk and jog in that order.
        for (size_t i = 0; i < m_clips.size(); ++i)
        {
            m_clips[i] = std::make_unique<QuorvEngine::AnimationClip>();
            m_clips[i]->length = lengths[i];
        }
        CharAnimSet::InitWalkSlots(m_controller.m_currentAnims, m_controller.m_defaultAnims);
        // The controller indexes its states by slot, so the lists cover every slot, and those
        // without an animation stay null.
        m_controller.m_animStates.assign(CharAnimSet::kNumAnims, nullptr);
        m_controller.m_propAnimStates.assign(CharAnimSet::kNumAnims, nullptr);
        for (int32_t slot : {CharAnimSet::kIdle, CharAnimSet::kWalkSlow, CharAnimSet::kWalk, CharAnimSet::kJog})
        {
            QuorvEngine::AnimationClip* clip = m_clips[static_cast<size_t>(slot)].get();
            m_states[static_cast<size_t>(slot)] = std::make_unique<AnimationState>(m_set.GetAnimName(slot), clip);
            // The twin shares the clip but has a weight and time of its own, which is how the
            // tests can tell that the controller updates both. The controller receives bare
            // pointers; the fixture owns the states.
            m_props[static_cast<size_t>(slot)] = std::make_unique<AnimationState>(m_set.GetAnimName(slot), clip);
            m_controller.m_animStates[static_cast<size_t>(slot)] = m_states[static_cast<size_t>(slot)].get();
            m_controller.m_propAnimStates[static_cast<size_t>(slot)] = m_props[static_cast<size_t>(slot)].get();
        }
    }
    AnimationState& State(int32_t slot) { return *m_states[static_cast<size_t>(slot)]; }
    // Keeps enabled in line with the weight, as the controller does when a weight reaches 0.
    void Set(int32_t slot, float weight)
    {
        State(slot).weight = weight;
        State(slot).enabled = weight > 0;
    }

    QuorvEngine::Engine m_engine;
    std::array<std::unique_ptr<QuorvEngine::AnimationClip>, 4> m_clips;
    CharAnimSet m_set;
    CharController m_controller;
    std::array<std::unique_ptr<AnimationState>, CharAnimSet::kNumAnims> m_states;
    std::array<std::unique_ptr<AnimationState>, CharAnimSet::kNumAnims> m_props;
};

TEST_F(CharControllerBlendTest, StoppingFadesTheWalksWhileTheIdleTakesTheRest)
{
    Set(CharAnimSet::kWalkSlow, 0.3f);
    Set(CharAnimSet::kWalk, 0.8f);
    m_controller.m_currFadeSpeed = m_set.c_maxIdleFade;
    // The step is 0.2 here: the walks go from 0.8 to 0.6 and from 0.3 to 0.1, and the idle gets
    // what is left, 1 - 0.7 = 0.3.
    m_controller.UpdateWalkWeights(m_set, 0.1f);
    EXPECT_FLOAT_EQ(State(CharAnimSet::kWalk).weight, 0.6f);
    EXPECT_FLOAT_EQ(State(CharAnimSet::kWalkSlow).weight, 0.1f);
    EXPECT_FLOAT_EQ(State(CharAnimSet::kIdle).weight, 0.3f);
    EXPECT_TRUE(State(CharAnimSet::kIdle).enabled);

    // A further 0.2 would take the slow walk from 0.1 below zero; it stops at 0 and is switched
    // off. The idle then holds 1 - 0.4 = 0.6.
    m_controller.UpdateWalkWeights(m_set, 0.1f);
    EXPECT_FLOAT_EQ(State(CharAnimSet::kWalk).weight, 0.4f);
    EXPECT_EQ(State(CharAnimSet::kWalkSlow).weight, 0.0f);
    EXPECT_FALSE(State(CharAnimSet::kWalkSlow).enabled);
    EXPECT_FLOAT_EQ(State(CharAnimSet::kIdle).weight, 0.6f);
    EXPECT_FLOAT_EQ(m_props[CharAnimSet::kIdle]->weight, 0.6f);
    EXPECT_FALSE(m_props[CharAnimSet::kWalkSlow]->enabled);
    EXPECT_FALSE(State(CharAnimSet::kJog).enabled);  // no position reached, never switched on
}

TEST_F(CharControllerBlendTest, BetweenTwoPositionsTheirSlotsShareTheFade)
{
    Set(CharAnimSet::kWalkSlow, 1.0f);
    Set(CharAnimSet::kIdle, 0.2f);
    // Progression 1.5 lies between position 1, the slow walk, and position 2, the walk. A fade of
    // 0.5 aims both at one half, but the step limit stops them at 1 - 0.35 and 0 + 0.35. The
    // idle's 0.2 is less than one step, so it is gone at once.
    m_controller.m_currProgression = 1.5f;
    m_controller.m_currentFade = 0.5f;
    m_controller.m_currFadeSpeed = m_set.c_maxFade;
    m_controller.UpdateWalkWeights(m_set, 0.05f);  // at most 0.35 a step
    EXPECT_FLOAT_EQ(State(CharAnimSet::kWalkSlow).weight, 0.65f);
    EXPECT_FLOAT_EQ(State(CharAnimSet::kWalk).weight, 0.35f);
    EXPECT_TRUE(State(CharAnimSet::kWalk).enabled);
    EXPECT_EQ(State(CharAnimSet::kIdle).weight, 0.0f);  // off its position it falls
    EXPECT_FALSE(State(CharAnimSet::kIdle).enabled);

    // A slot listed twice among the walks counts once against the idle.
    m_controller.SetWalkAnims(CharAnimSet::kWalk, CharAnimSet::kWalk, CharAnimSet::kJog);
    m_controller.m_currProgression = 0;
    m_controller.m_currentFade = 0;
    Set(CharAnimSet::kWalkSlow, 0);
    Set(CharAnimSet::kWalk, 0.5f);
    // A fade speed of 0 freezes the walk weights, leaving the idle's share as the one thing that
    // changes. It is 1 - 0.5; counting the doubled walk twice would leave 0.
    m_controller.m_currFadeSpeed = 0;
    m_controller.UpdateWalkWeights(m_set, 0.1f);
    EXPECT_FLOAT_EQ(State(CharAnimSet::kIdle).weight, 0.5f);
}

TEST_F(CharControllerBlendTest, TheOtherWalksFollowTheLeadingStepCycle)
{
    Set(CharAnimSet::kWalkSlow, 0.5f);
    Set(CharAnimSet::kWalk, 0.5f);
    Set(CharAnimSet::kJog, 0.0005f);  // too faint to follow
    m_controller.m_baseAnim = CharAnimSet::kWalkSlow;
    State(CharAnimSet::kWalkSlow).time = 0.15f;  // half of its first step
    State(CharAnimSet::kJog).time = 0.7f;
    m_props[CharAnimSet::kWalk]->time = 0.9f;
    m_controller.KeepWalksInStep(m_set, false);
    // Half of the slow walk's first step is 0.18 of the walk's cycle, and the walk's clip lasts
    // 1.2 s, which makes 0.216 s. The state times are in seconds, the step tables are normalised,
    // so the length has to be multiplied back in. The prop's earlier time of 0.9 is overwritten as
    // well.
    EXPECT_FLOAT_EQ(State(CharAnimSet::kWalk).time, 0.18f * 1.2f);
    EXPECT_FLOAT_EQ(m_props[CharAnimSet::kWalk]->time, 0.18f * 1.2f);
    EXPECT_FLOAT_EQ(State(CharAnimSet::kJog).time, 0.7f);
    EXPECT_FLOAT_EQ(State(CharAnimSet::kWalkSlow).time, 0.15f);

    // The idle leads from the first step's start.
    m_controller.m_baseAnim = CharAnimSet::kIdle;
    // 1.3 s into the 2 s idle has no counterpart among steps, since the idle's table is all zeros;
    // both walks are set to their start.
    State(CharAnimSet::kIdle).time = 1.3f;
    m_controller.KeepWalksInStep(m_set, true);
    EXPECT_FLOAT_EQ(State(CharAnimSet::kWalk).time, 0.0f);
    EXPECT_FLOAT_EQ(State(CharAnimSet::kWalkSlow).time, 0.0f);
    EXPECT_EQ(m_controller.m_u, 1);  // the idle sounds no footsteps

    // A leading state of no length reads as the start of its cycle.
    m_clips[CharAnimSet::kWalkSlow]->length = 0;
    m_controller.m_baseAnim = CharAnimSet::kWalkSlow;
    State(CharAnimSet::kWalk).time = 0.5f;
    m_controller.KeepWalksInStep(m_set, false);
    EXPECT_FLOAT_EQ(State(CharAnimSet::kWalk).time, 0.0f);
}

}  // namespace
