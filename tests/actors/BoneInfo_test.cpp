/*
 * Checks bone pose records and frames of them: blending two poses, weighing bones through a
 * feather set, and carrying poses to and from scene nodes. Two helpers build a bone with uniform
 * scale and yaw, and a feather set that is already indexed, so that expected values follow from
 * simple arithmetic. Frames pair up by index and need equal lengths for blending and applying,
 * while a plain copy accepts a shorter target. Failures come back as false or an empty optional,
 * and the reason is read from captured output. The last test needs real transforms and so runs on
 * a rig.
 */
#include "actors/BoneInfo.h"

#include <gtest/gtest.h>

#include <memory>

#include "actors/FeatherSet.h"
#include "actors/FeatherWeightPair.h"
#include "engine/anim/AnimFixture.h"
#include "tests/support/CaptureOutput.h"

using PlotloomData::BoneInfo;
using PlotloomData::FeatherSet;
using QuorvEngine::Quaternion;
using QuorvEngine::Vector3;

namespace {

BoneInfo Bone(const char* name, float x, float scale, float yawDegrees)
{
    return BoneInfo(name, Vector3(x, 0, 0), Vector3(scale, scale, scale), Quaternion::Euler(0, yawDegrees, 0));
}

// Returns a set that is ready for lookups. The pairs go straight into boneWeights, so
// InitDictionary runs after the last one, when it can see them all.
std::unique_ptr<FeatherSet> Feathers(std::initializer_list<std::pair<const char*, float>> weights)
{
    auto set = std::make_unique<FeatherSet>();
    for (const auto& [name, weight] : weights)
    {
        auto pair = std::make_unique<PlotloomData::FeatherWeightPair>();
        pair->boneName = name;
        pair->boneWeight = weight;
        set->boneWeights.push_back(std::move(pair));
    }
    set->InitDictionary();
    return set;
}

}  // namespace

TEST(BoneInfoTest, BlendSnapsNearTheEndsClampsBeyondAndKeepsOnlyASharedName)
{
    const BoneInfo lhs = Bone("Jaw", 0, 1, 0);
    const BoneInfo rhs = Bone("Jaw", 10, 3, 90);
    struct Case
    {
        float weight;
        float x;
        float scale;
    };
    // A plain lerp would give x = 0.0005 at weight 0.00005 and 9.9995 at 0.99995; the expected 0
    // and 10 hold only because the blend snaps to the end pose. Weights 1.5 and -2 are clamped,
    // not extrapolated to 15 and -20. At 0.25, x is 10 * 0.25 = 2.5 and the scale is 1 + 2 * 0.25
    // = 1.5.
    for (const Case& c : {Case{0.00005f, 0, 1}, Case{0.99995f, 10, 3}, Case{1.5f, 10, 3}, Case{-2.0f, 0, 1}, Case{0.25f, 2.5f, 1.5f}})
    {
        BoneInfo blended = BoneInfo::Blend(lhs, rhs, c.weight);
        EXPECT_EQ(blended.GetName(), "Jaw") << c.weight;
        EXPECT_FLOAT_EQ(blended.GetPosition().x, c.x) << c.weight;
        EXPECT_FLOAT_EQ(blended.GetScale().y, c.scale) << c.weight;
    }
    EXPECT_EQ(BoneInfo::Blend(lhs, rhs, 0.00005f).GetRotation(), lhs.GetRotation());
    EXPECT_EQ(BoneInfo::Blend(lhs, rhs, 0.99995f).GetRotation(), rhs.GetRotation());
    // At the midpoint a normalised lerp meets the same 45 degrees as a slerp. At other weights the
    // two differ slightly, so a new case there needs its own expected angle.
    EXPECT_NEAR(BoneInfo::Blend(lhs, rhs, 0.5f).GetRotation().eulerAngles().y, 45.0f, 0.01f) << "normalised lerp";

    // For two different names Blend returns a nameless record, while BlendInPlace leaves the
    // target the name it had. The in-place pose is blended all the same: x is half of 10.
    const BoneInfo other = Bone("Chin", 10, 3, 90);
    EXPECT_EQ(BoneInfo::Blend(lhs, other, 0.5f).GetName(), "");
    BoneInfo kept = Bone("Own", 0, 0, 0);
    BoneInfo::BlendInPlace(lhs, other, kept, 0.5f);
    EXPECT_EQ(kept.GetName(), "Own");
    EXPECT_FLOAT_EQ(kept.GetPosition().x, 5.0f);
}

TEST(BoneInfoTest, FeatheredBlendWeighsBonesByEndNameAndLeavesUnnamedBonesAtLhs)
{
    auto feathers = Feathers({{"Root/Neck/Jaw", 1.0f}, {"Lip", 0.5f}});
    EXPECT_EQ(feathers->GetBoneWeight("Jaw"), 1.0f);
    EXPECT_EQ(feathers->GetBoneWeight("Root/Neck/Jaw"), 0.0f) << "indexed by end name only";
    EXPECT_EQ(feathers->GetBoneWeight("Brow"), 0.0f);

    const BoneInfo::Frame lhs = {Bone("Jaw", 0, 1, 0), Bone("Lip", 0, 1, 0), Bone("Brow", 0, 1, 0)};
    const BoneInfo::Frame rhs = {Bone("Jaw", 8, 1, 0), Bone("Lip", 8, 1, 0), Bone("Brow", 8, 1, 0)};
    BoneInfo::Frame result(3);
    // The feather weight multiplies the overall weight of 0.5: Jaw moves 8 * 0.5 * 1.0 = 4, Lip 8
    // * 0.5 * 0.5 = 2, and Brow, which the set does not name, stays at the lhs position.
    ASSERT_TRUE(BoneInfo::BlendTo(&lhs, &rhs, result, *feathers, 0.5f));
    EXPECT_FLOAT_EQ(result[0].GetPosition().x, 4.0f);
    EXPECT_FLOAT_EQ(result[1].GetPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(result[2].GetPosition().x, 0.0f);

    // Without an overall weight the feathers act at full strength, so Lip moves 8 * 0.5 = 4. The
    // overload that takes a number and no feathers moves each bone alike, even Brow: 8 * 0.25 = 2.
    std::optional<BoneInfo::Frame> made = BoneInfo::BlendArray(&lhs, &rhs, *feathers);
    ASSERT_TRUE(made.has_value());
    EXPECT_FLOAT_EQ((*made)[1].GetPosition().x, 4.0f);
    made = BoneInfo::BlendArray(&lhs, &rhs, 0.25f);
    ASSERT_TRUE(made.has_value());
    EXPECT_FLOAT_EQ((*made)[2].GetPosition().x, 2.0f);

    // Mismatched frames write nothing.
    const BoneInfo::Frame shorter = {Bone("Jaw", 8, 1, 0)};
    BoneInfo::Frame untouched(3);
    // The overall weight of 1 makes a stray write visible: blending the first pair, Jaw with Jaw,
    // would leave the name "Jaw" in the result instead of the empty one.
    EXPECT_FALSE(BoneInfo::BlendTo(&lhs, &shorter, untouched, *feathers, 1.0f));
    EXPECT_FALSE(BoneInfo::BlendTo(&lhs, nullptr, untouched, *feathers, 1.0f));
    EXPECT_EQ(untouched[0].GetName(), "");
}

TEST(BoneInfoTest, TwoEntriesOfOneEndNameKeepTheFirstAndReportTheSet)
{
    BrimorTest::CaptureOutput output;
    // Both paths end in "Jaw", so they compete for one index entry; the earlier weight of 0.25
    // wins and the later one is reported.
    auto feathers = Feathers({{"Head/Jaw", 0.25f}, {"Jaw", 0.75f}});
    EXPECT_EQ(feathers->GetBoneWeight("Jaw"), 0.25f);
    EXPECT_TRUE(output.HasError("bone \"Jaw\" is named twice")) << output.Dump();
    // The helper does not set Parent, so the link comes from the set itself, and the pair that
    // lost its index entry has it too.
    EXPECT_EQ(feathers->boneWeights[1]->Parent, feathers.get());
}

TEST(BoneInfoTest, ArrayOperationsReportMissingOrMismatchedArguments)
{
    BrimorTest::CaptureOutput output;
    const BoneInfo::Frame two(2);
    const BoneInfo::Frame one(1);
    auto feathers = Feathers({});
    // The three calls go through different overloads: a plain weight, feathers alone, and feathers
    // with a weight. Each expects its own message, so an error captured earlier cannot satisfy a
    // later check.
    EXPECT_FALSE(BoneInfo::BlendArray(nullptr, &two, 1.0f).has_value());
    EXPECT_TRUE(output.HasError("lhs is missing"));
    EXPECT_FALSE(BoneInfo::BlendArray(&two, nullptr, *feathers).has_value());
    EXPECT_TRUE(output.HasError("rhs is missing"));
    EXPECT_FALSE(BoneInfo::BlendArray(&two, &one, *feathers, 0.5f).has_value());
    EXPECT_TRUE(output.HasError("lhs and rhs must have same length"));

    // An empty node list is still a list: against a frame of two it counts as a length mismatch,
    // not as a missing argument.
    const BoneInfo::Nodes noNodes;
    EXPECT_FALSE(BoneInfo::ApplyToTransformArray(nullptr, &noNodes));
    EXPECT_TRUE(output.HasError("frame is missing"));
    EXPECT_FALSE(BoneInfo::ApplyToTransformArray(&two, nullptr));
    EXPECT_TRUE(output.HasError("transforms is missing"));
    EXPECT_FALSE(BoneInfo::ApplyToTransformArray(&two, &noNodes));
    EXPECT_TRUE(output.HasError("frame and transforms must have same length"));
    EXPECT_FALSE(BoneInfo::ApplyToTransform(&two[0], nullptr));
    EXPECT_TRUE(output.HasError("transform is missing"));
}

TEST(BoneInfoTest, CopyToStopsAtTheShorterFrameAndRotationsComposeOnTheRight)
{
    BoneInfo::Frame source = {Bone("A", 1, 1, 0), Bone("B", 2, 1, 0), Bone("C", 3, 1, 0)};
    BoneInfo::Frame destination(2);
    // Three records into two: the third is dropped, and the target does not need to match the
    // source's length.
    BoneInfo::CopyTo(source, destination);
    EXPECT_EQ(destination[1].GetName(), "B");
    EXPECT_FLOAT_EQ(destination[1].GetPosition().x, 2.0f);

    BoneInfo bone = Bone("A", 1, 1, 0);
    bone.SetRotation(Quaternion::Euler(90, 0, 0));
    bone.AddRotation(Quaternion::Euler(0, 90, 0));
    // These two turns do not commute, so the check fixes the order: the added rotation is the
    // right-hand factor.
    EXPECT_EQ(bone.GetRotation(), Quaternion::Euler(90, 0, 0) * Quaternion::Euler(0, 90, 0));
    bone.AddPosition(Vector3(1, 2, 3));
    EXPECT_EQ(bone.GetPosition(), Vector3(2, 2, 3));
    // The default rotation has w = 0, unlike the identity rotation with its w of 1, so an empty
    // record is not a usable pose until a rotation is set.
    const Quaternion empty = BoneInfo().GetRotation();
    EXPECT_TRUE(empty.x == 0 && empty.y == 0 && empty.z == 0 && empty.w == 0) << "an empty record is all zeros";
}

class BoneInfoNodeTest : public AnimFixture
{
};

TEST_F(BoneInfoNodeTest, FramesTravelBetweenNodesAndRecords)
{
    QuorvEngine::Entity* rig = Rig();
    QuorvEngine::Transform* b = rig->transform()->Find("B");
    QuorvEngine::Transform* c = rig->transform()->Find("C");
    b->SetLocalPosition(Vector3(1, 2, 3));
    c->SetLocalScale(Vector3(2, 2, 2));
    const BoneInfo::Nodes nodes = {b, c};
    std::optional<BoneInfo::Frame> frame = BoneInfo::CreateFromTransformArray(&nodes);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ((*frame)[0].GetName(), "B");
    EXPECT_EQ((*frame)[0].GetPosition(), Vector3(1, 2, 3));
    EXPECT_EQ((*frame)[1].GetScale(), Vector3(2, 2, 2));

    // Applying goes by index and ignores the recorded names: C receives the pose recorded from B,
    // and B the scale recorded from C.
    const BoneInfo::Nodes swapped = {c, b};
    ASSERT_TRUE(BoneInfo::ApplyToTransformArray(&*frame, &swapped));
    EXPECT_EQ(c->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(b->localScale(), Vector3(2, 2, 2));

    // Copying from a node replaces the pose but leaves the record's name. C holds (1, 2, 3) by now
    // because of the swap above.
    BoneInfo named = Bone("Kept", 0, 1, 0);
    ASSERT_TRUE(BoneInfo::CopyFromTransform(c, &named));
    EXPECT_EQ(named.GetName(), "Kept");
    EXPECT_EQ(named.GetPosition(), Vector3(1, 2, 3));
}
