/*
 * Samples animation states on a rig and checks the bone position read back, the pose left behind,
 * and the flags and weights afterwards. Two clips move the same bone along different axes, so x
 * shows the walk's share and y the wave's. Without the save flag one state poses the rig alone and
 * the pose stays; with it the current mix is read and the rig is put back. The transform list is a
 * fixture member passed to each call.
 */
#include "foundation/util/UtilFunctions.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/AnimFixture.h"

using QuorvEngine::AnimationState;
using QuorvEngine::Quaternion;
using QuorvEngine::Ref;
using QuorvEngine::Transform;
using QuorvEngine::Vector3;

namespace {

class SampleAnimStateTest : public AnimFixture
{
protected:
    void SetUp() override
    {
        AnimFixture::SetUp();
        m_rig = Rig();
        // Moves the rig off the origin so that world and local positions differ: a result with z
        // 10 is a world position.
        m_rig->transform()->SetPosition(Vector3(0.0f, 0.0f, 10.0f));
        m_animation = m_rig->AddComponent<QuorvEngine::Animation>();
        // Keeps playback from starting by itself, so the states hold just what a test sets.
        m_animation->playAutomatically = false;
        // The hips move along x in "Walk" and along y in "Wave".
        m_animation->AddClip(Line("Walk", "Reference/Hips", {0, 0, 0}, {4, 0, 0}), "Walk");
        m_animation->AddClip(Line("Wave", "Reference/Hips", {0, 0, 0}, {0, 2, 0}), "Wave");
        m_walk = m_animation->GetState("Walk");
        m_wave = m_animation->GetState("Wave");
        m_hips = m_rig->transform()->Find("Reference/Hips");
    }

    QuorvEngine::Entity* m_rig = nullptr;
    QuorvEngine::Animation* m_animation = nullptr;
    AnimationState* m_walk = nullptr;
    AnimationState* m_wave = nullptr;
    Transform* m_hips = nullptr;
    std::vector<Ref<Transform>> m_transforms;
};

}  // namespace

TEST_F(SampleAnimStateTest, AStatePosesTheRigAloneAndTheOthersComeBack)
{
    m_walk->enabled = true;
    m_walk->weight = 0.7f;
    m_walk->time = 0.5f;
    // Weighted but switched off: it stays off, and loses its weight.
    m_wave->enabled = false;
    m_wave->weight = 0.4f;
    m_wave->time = 0.5f;

    // Filled with values no clip produces, so a skipped write would show.
    Vector3 position(9, 9, 9);
    Quaternion rotation(1, 0, 0, 0);
    UtilFunctions::SampleAnimState(m_animation, m_wave, position, rotation, m_transforms, "HIPS");

    // Halfway through the second the wave has moved 1 of its 2 units along y. The walk, although
    // enabled at weight 0.7, adds nothing to x.
    EXPECT_FLOAT_EQ(position.y, 1.0f) << "posed by the wave alone, at full weight";
    EXPECT_FLOAT_EQ(position.x, 0.0f);
    EXPECT_FLOAT_EQ(position.z, 10.0f);
    EXPECT_EQ(rotation, Quaternion::identity) << "only the position is read without the save flag";
    EXPECT_FLOAT_EQ(m_hips->localPosition().y, 1.0f) << "the rig keeps the sampled pose";
    EXPECT_EQ(m_transforms.size(), 8u) << "every node at and below the animation's";

    EXPECT_TRUE(m_walk->enabled);
    EXPECT_FLOAT_EQ(m_walk->weight, 0.7f);
    EXPECT_FALSE(m_wave->enabled);
    EXPECT_FLOAT_EQ(m_wave->weight, 1.0f) << "the sampled state keeps full weight";

    // A weight other than 0 is set again so that the loss checked below comes from the next call.
    m_wave->weight = 0.4f;
    UtilFunctions::SampleAnimState(m_animation, m_walk, position, rotation, m_transforms, "Hips");
    // The walk covers 4 units along x, so 0.5 s gives 2. The bone name matches whatever its case,
    // as with HIPS above.
    EXPECT_FLOAT_EQ(position.x, 2.0f);
    EXPECT_TRUE(m_walk->enabled) << "its own flag as before";
    EXPECT_FLOAT_EQ(m_walk->weight, 0.7f) << "an enabled, weighted state gets its weight back";
    EXPECT_FLOAT_EQ(m_wave->weight, 0.0f) << "a disabled state stays at 0";
}

TEST_F(SampleAnimStateTest, TheSaveFlagReadsTheCurrentMixAndLeavesTheRigAsItWas)
{
    m_walk->enabled = true;
    m_walk->weight = 1.0f;
    m_walk->time = 0.25f;
    // A pose the walk never passes through, so finding it again afterwards proves it was restored
    // and not sampled.
    m_hips->SetLocalPosition(Vector3(-3.0f, 0.5f, 0.0f));
    m_hips->SetLocalRotation(Quaternion::Euler(Vector3(0.0f, 30.0f, 0.0f)));
    const Vector3 before = m_hips->position();
    const Quaternion turned = m_hips->rotation();

    Vector3 position;
    Quaternion rotation;
    // A null state means no single state is picked: the enabled ones are mixed as they stand, here
    // just the walk at full weight, with 0.25 of 4 units giving x 1.
    UtilFunctions::SampleAnimState(m_animation, nullptr, position, rotation, m_transforms, "hips", true);
    EXPECT_FLOAT_EQ(position.x, 1.0f) << "the walk's pose at 0.25 s";
    EXPECT_FLOAT_EQ(position.z, 10.0f);
    EXPECT_NEAR(rotation.y, turned.y, 1e-6f) << "the clip keys no rotation";
    EXPECT_EQ(m_hips->position(), before) << "every bone is put back";
    EXPECT_TRUE(m_walk->enabled);

    // Asking for no bone still leaves the rig as it was.
    UtilFunctions::SampleAnimState(m_animation, nullptr, position, rotation, m_transforms, "", true);
    EXPECT_EQ(m_hips->position(), before);
    // The result of the previous call, x 1 and z 10, is overwritten with zero instead of being
    // left in place.
    EXPECT_EQ(position, Vector3(0, 0, 0));

    // No animation: zero and identity, nothing else.
    position = Vector3(1, 1, 1);
    // The state is valid, but without an animation it is not used. Both outputs are still written,
    // so callers never read old values.
    UtilFunctions::SampleAnimState(nullptr, m_walk, position, rotation, m_transforms, "Hips", true);
    EXPECT_EQ(position, Vector3(0, 0, 0));
    EXPECT_EQ(rotation, Quaternion::identity);
    UtilFunctions::Clear();
}
