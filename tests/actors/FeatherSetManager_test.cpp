/*
 * Checks how a speech pose is laid over a body pose on a small rig, and how a position driver
 * applies a single request. The fixture gives the manager an animation, a feather set naming only
 * the chest, and frames built from its own node list: the pose at rest, and a copy with each bone
 * moved by 4 along x. A test hands over the speech frame and its weights, steps the engine and
 * reads local positions. Frames are passed by pointer, so they must stay alive while the engine
 * steps.
 */
#include "actors/FeatherSetManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "actors/AnimationPositionDriver.h"
#include "actors/FeatherSet.h"
#include "actors/FeatherWeightPair.h"
#include "engine/anim/AnimFixture.h"
#include "tests/support/AllocationCounter.h"

using PlotloomData::BoneInfo;
using PlotloomData::FeatherSetManager;
using QuorvEngine::Quaternion;
using QuorvEngine::Transform;
using QuorvEngine::Vector3;

namespace {

class FeatherSetManagerTest : public AnimFixture
{
protected:
    void SetUp() override
    {
        AnimFixture::SetUp();
        auto pair = std::make_unique<PlotloomData::FeatherWeightPair>();
        pair->boneName = "Reference/Hips/Spine/Chest";
        pair->boneWeight = 1.0f;
        m_feathers.boneWeights.push_back(std::move(pair));
        // Comes after the pair is added, since the lookup is built from the list.
        m_feathers.InitDictionary();

        m_rig = Rig();
        auto* animation = m_rig->AddComponent<QuorvEngine::Animation>();
        // Keeps a clip from posing the bones, so the positions read later come from the manager.
        animation->playAutomatically = false;
        m_manager = m_rig->AddComponent<FeatherSetManager>();
        m_manager->SetAnimation(animation);
        m_manager->SetFeatherSet(&m_feathers);

        // Frames match the manager's node list by index, so they are built from that list once the
        // manager is set up.
        m_body = *BoneInfo::CreateFromTransformArray(&m_manager->m_transformsBuffer);
        m_speech = m_body;
        for (BoneInfo& bone : m_speech)
            bone.AddPosition(Vector3(4, 0, 0));
        m_manager->SetBaseFrame(&m_body);
        m_manager->SetCurrentFrame(&m_body);
    }

    Transform* Node(const char* path) { return m_rig->transform()->Find(path); }

    PlotloomData::FeatherSet m_feathers;
    QuorvEngine::Entity* m_rig = nullptr;
    FeatherSetManager* m_manager = nullptr;
    BoneInfo::Frame m_body;
    BoneInfo::Frame m_speech;
};

}  // namespace

TEST_F(FeatherSetManagerTest, NodeListIsTheActiveRigDepthFirst)
{
    std::vector<std::string> names;
    for (const Transform* node : m_manager->m_transformsBuffer)
        names.push_back(node->entity()->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Rig", "B", "C", "Reference", "Hips", "Spine", "Chest", "Leg"}));
    EXPECT_EQ(m_manager->m_adjustedFrameBuffer.size(), names.size());
}

TEST_F(FeatherSetManagerTest, LateStepLaysTheSpeechPoseOverFeatheredBonesOnly)
{
    engine.Step(0.1f);
    EXPECT_FLOAT_EQ(Node("Reference/Hips/Spine/Chest")->localPosition().x, 0.0f) << "inert without a speech frame";

    m_manager->SetSpeechFrame(&m_speech);
    // The chest's offset of 4 at half weight gives 2. The other bones carry the same offset in the
    // speech frame, so a blend leaking past the feather set would show up as a move.
    m_manager->SetSpeechFrameWeight(1.0f, 0.5f);
    // The body frame was taken with the rig at the origin; the rig has moved since.
    m_rig->transform()->SetLocalPosition(Vector3(0, 3, 0));
    m_rig->transform()->SetLocalRotation(Quaternion::Euler(0, 30, 0));
    engine.Step(0.1f);
    EXPECT_FLOAT_EQ(Node("Reference/Hips/Spine/Chest")->localPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(Node("Reference/Hips/Spine")->localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(Node("B")->localPosition().x, 0.0f);
    EXPECT_EQ(m_rig->transform()->localPosition(), Vector3(0, 3, 0)) << "bone 0 re-rooted on the animation node";
    EXPECT_NEAR(m_rig->transform()->localRotation().eulerAngles().y, 30.0f, 0.01f);

    // A speech frame of another length blends and applies nothing.
    BoneInfo::Frame shorter(m_speech.begin(), m_speech.begin() + 2);
    m_manager->SetSpeechFrame(&shorter);
    // A marker value that neither pose contains, so any write to the chest would show.
    Node("Reference/Hips/Spine/Chest")->SetLocalPosition(Vector3(9, 0, 0));
    engine.Step(0.1f);
    EXPECT_FLOAT_EQ(Node("Reference/Hips/Spine/Chest")->localPosition().x, 9.0f);
}

TEST_F(FeatherSetManagerTest, WarmLateStepAllocatesNothing)
{
    m_manager->SetSpeechFrame(&m_speech);
    m_manager->SetSpeechFrameWeight(1.0f, 1.0f);
    // The first step may allocate while it warms up; only the second is counted.
    engine.Step(0.1f);
    BrimorTest::AllocationCounter counter;
    engine.Step(0.1f);
    EXPECT_EQ(counter.count(), 0);
}

TEST_F(FeatherSetManagerTest, PositionDriverAppliesARequestOnceInThatFramesLateStep)
{
    auto* driver = m_rig->AddComponent<AnimationPositionDriver>();
    Transform* hips = Node("Reference/Hips");
    driver->SetRootTransform(hips);
    engine.Step(0.1f);
    EXPECT_FALSE(driver->enabled()) << "no request: nothing to apply";

    // A request switches the driver on, and the late step that applies it switches it off again.
    driver->ApplyAnimationPosition(Vector3(1, 2, 3), Quaternion::Euler(0, 90, 0));
    EXPECT_TRUE(driver->enabled());
    engine.Step(0.1f);
    EXPECT_EQ(hips->localPosition(), Vector3(1, 2, 3));
    EXPECT_FALSE(driver->enabled());
    EXPECT_EQ(driver->GetAppliedPosition(), Vector3(1, 2, 3));

    // Moves the bone away from the requested place, so a second application would be visible.
    hips->SetLocalPosition(Vector3(5, 5, 5));
    engine.Step(0.1f);
    EXPECT_EQ(hips->localPosition(), Vector3(5, 5, 5)) << "not applied again without a new request";
}
