/*
 * Bakes a fixed stretch of animation from a set of rigs and then plays the result back. Start
 * registers the rigs, freezes their clips and opens one sequence. While playing, Update poses the
 * clips at the next bake time and LateUpdate bakes that pose; once the time is up, LateUpdate
 * saves, opens the written file on the following frame and moves on to testing. m_animTime and
 * m_frame serve as the bake clock first and as the streaming clock afterwards.
 */
#include "tools/test/TestAnimBaker.h"

#include <cmath>

#include "actors/OMSkeleton.h"
#include "engine/anim/Animation.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"
#include "timeline/AnimationBakeConstantData.h"
#include "timeline/BakedAnimPlayer.h"

using BakedAnims::AnimationBakeConstantData;

QUORV_REGISTER_TYPE(TestAnimBaker, "TestAnimBaker", QuorvEngine::Component)
{
    type.Field("m_secondsToBake", &TestAnimBaker::m_secondsToBake);
    type.Field("m_skeletons", &TestAnimBaker::m_skeletons);
    type.Field("m_testStreaming", &TestAnimBaker::m_testStreaming);
}

TestAnimBaker::TestAnimBaker()
    : m_animationBaker(std::make_unique<BakedAnims::AnimationBaker>()),
      m_streamingManager(std::make_unique<BakedAnims::BakedStreamingManager>())
{
}

// A copy takes the set-up and starts a bake of its own.
TestAnimBaker::TestAnimBaker(const TestAnimBaker& other)
    : QuorvEngine::Component(other),
      m_secondsToBake(other.m_secondsToBake),
      m_skeletons(other.m_skeletons),
      m_animationBaker(std::make_unique<BakedAnims::AnimationBaker>()),
      m_streamingManager(std::make_unique<BakedAnims::BakedStreamingManager>()),
      m_testStreaming(other.m_testStreaming)
{
}

TestAnimBaker::~TestAnimBaker() = default;

std::string TestAnimBaker::BakeFileBase()
{
    // The save and both playback readers build their paths from this one base, so the files opened
    // later are the ones written here.
    return QuorvEngine::Application::persistentDataPath() + "/" + c_bakeName;
}

void TestAnimBaker::SetSkeletonTimes(float seconds, bool stop) const
{
    for (const QuorvEngine::Ref<OMSkeleton>& skeleton : m_skeletons)
    {
        const OMSkeleton* rig = skeleton.get();
        QuorvEngine::Animation* animation = rig != nullptr ? rig->entity()->GetComponentInChildren<QuorvEngine::Animation>(true) : nullptr;
        // An empty reference or a rig without an Animation is passed over, and the other rigs are
        // still posed.
        if (animation == nullptr)
            continue;
        for (int32_t i = 0; i < animation->stateCount(); ++i)
        {
            QuorvEngine::AnimationState* state = animation->GetStateAt(i);
            // With stop set only the speeds change and seconds is ignored. A speed of 0 keeps the
            // clips from advancing by themselves, so the times that Update sets later are the ones
            // that get baked.
            if (stop)
                state->speed = 0.0f;
            else
                state->time = seconds;
        }
    }
}

void TestAnimBaker::Start()
{
    m_streamingManager->Init();
    m_player = entity()->GetComponent<BakedAnims::BakedAnimPlayer>();
    // Baking and streaming do not need the player, so a missing one is reported and the test goes
    // on.
    if (!m_player)
        CommonTools::Output::ErrorMsg("TestAnimBaker.Start: no BakedAnimPlayer beside it, whole-file playback is skipped");
    m_animationBaker->StartBakeScene(BakeFileBase());
    for (const QuorvEngine::Ref<OMSkeleton>& skeleton : m_skeletons)
    {
        OMSkeleton* rig = skeleton.get();
        if (rig == nullptr)
            continue;
        rig->UpdateBoneList(true);
        // A rig that the baker turns down is not offered to the player either, so the player is
        // given the baked rigs in the order of the bake.
        if (m_animationBaker->AddObject(rig) == -1)
            continue;
        if (BakedAnims::BakedAnimPlayer* player = m_player.get())
            player->AddObject(rig);
    }
    // The clips are stepped by hand, one bake frame per rendered frame.
    SetSkeletonTimes(0.0f, true);
    // The baker takes frames only into a sequence: the whole test is one.
    m_animationBaker->StartBakeSequence(c_bakeName, std::nullopt);
}

void TestAnimBaker::Update()
{
    // One frame rate for the bake and its playback: the one the written header states.
    const float fps = AnimationBakeConstantData::s_bakeFramesPerSecond;
    if (m_state == State::kPlaying)
    {
        // The time is checked before posing, so the end time itself is not baked. At a rate of 30
        // and 10 seconds, frames 0 to 299 are baked and frame 300, at 10.0, ends the run.
        if (m_animTime >= static_cast<float>(m_secondsToBake))
        {
            m_state = State::kDone;
            return;
        }
        SetSkeletonTimes(m_animTime, false);
        m_frame += 1.0f;
        // Divided out from the frame count instead of adding up steps, so rounding errors do not
        // pile up. The clips move one bake frame per rendered frame, however long that frame took.
        m_animTime = m_frame / fps;
    }
    else if (m_state == State::kTesting && m_testStreaming)
    {
        m_animTime += QuorvEngine::Time::deltaTime();
        // Streaming runs on real time, and the frame is the last whole one reached: at a rate of
        // 30, 1.25 seconds is 37.5 and gives frame 37.
        m_frame = std::floor(m_animTime * fps);
    }
}

void TestAnimBaker::LateUpdate()
{
    switch (m_state)
    {
        case State::kPlaying: m_animationBaker->BakeFrame(); break;
        // Update sets this state without posing a new frame, so the save happens in the same frame
        // and adds nothing to the bake. Opening the file waits for the next LateUpdate.
        case State::kDone:
            m_animationBaker->SaveBakedScene();
            m_state = State::kWritten;
            break;
        case State::kWritten:
            // Both readers take the sequence file; the scene header holds no frames.
            if (m_testStreaming)
            {
                m_streamingManager->ActivateSequence(BakeFileBase() + ".str.bytes");
                m_frame = 0.0f;
            }
            else if (BakedAnims::BakedAnimPlayer* player = m_player.get())
            {
                player->ActivateSequence(BakeFileBase() + ".str.bytes");
            }
            m_state = State::kTesting;
            break;
        case State::kTesting:
            if (!m_testStreaming)
                break;
            m_streamingManager->Update();
            // A result of -1 sets the clock back to zero, so the streamed playback starts over.
            if (m_streamingManager->SetSequenceTime(m_animTime) == -1.0f)
            {
                m_animTime = 0.0f;
                m_frame = 0.0f;
            }
            break;
    }
}
