/*
 * Checks how root-motion curves are read as positions and rotations, and how bone names are split
 * at their slashes. The tests share no fixture or state, and the one call expected to report an
 * error gets its own CaptureOutput. Much of the checking is about fallbacks: absent curves, names
 * without a separator, an empty name and an empty list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/CaptureOutput.h"
#include "tests/timeline/KeyCurves.h"
#include "timeline/AnimCurveData.h"
#include "timeline/BoneUtil.h"
#include "timeline/RootMotionData.h"

namespace {

using EngineData::BoneUtil;
using EngineData::RootMotionData;
using QuorvEngine::Vector3;

TEST(RootMotionData, CurvesReadInMetresAndAbsentCurvesReadZero)
{
    RootMotionData data;
    EXPECT_EQ(data.GetPositionAtTime(1.0f), Vector3::zero);
    EXPECT_EQ(data.GetLastPosition(), Vector3::zero);
    EXPECT_EQ(data.GetRotationAtTime(0.5f), Vector3::zero) << "no facing, no rotation";

    // A slope of 150 cm per second reads as 1.5 m at 1 s, while the two absent axes stay 0. Facing
    // is in degrees and is not scaled: 90 stays 90 below.
    data.transX = BrimorTest::LineCurve(150.0f);
    const Vector3 at1 = data.GetPositionAtTime(1.0f);
    EXPECT_FLOAT_EQ(at1.x, 1.5f);
    EXPECT_FLOAT_EQ(at1.y, 0.0f);
    EXPECT_FLOAT_EQ(at1.z, 0.0f);
    EXPECT_FLOAT_EQ(data.GetFirstPosition().x, 0.0f);
    EXPECT_EQ(data.GetRotationAtTime(0.5f), Vector3::zero);
    EXPECT_FLOAT_EQ(RootMotionData::ToQuorvScale(Vector3(100, 200, -50)).y, 2.0f);

    // The last reads take the time from the curve's entry count: two entries read at t = 1, three at
    // t = 2.
    data.facing = BrimorTest::ConstantCurve(90.0f);
    data.transZ = BrimorTest::LineCurve(40.0f);
    data.transZ->fx1.push_back(1.0f);
    // The added segment starts at t = 1 with value 40 and slope 40, so at t = 2 it gives 40 + 40 =
    // 80 cm, or 0.8 m. transX still has two entries and is read at t = 1, giving 1.5 and not 3:
    // each axis uses its own last time.
    data.transZ->fCoeff.push_back({0, 0, 40.0f, 40.0f});
    EXPECT_FLOAT_EQ(data.GetLastPosition().x, 1.5f);
    EXPECT_FLOAT_EQ(data.GetLastPosition().z, 0.8f);
    const Vector3 turn = data.GetLastRotation();
    EXPECT_FLOAT_EQ(turn.y, 90.0f);
    EXPECT_FLOAT_EQ(turn.x + turn.z, 0.0f);
    EXPECT_FLOAT_EQ(data.GetFirstRotation().y, 90.0f);
}

TEST(BoneUtil, NamesSplitAtTheSeparatorWithTheDocumentedFallbacks)
{
    EXPECT_EQ(BoneUtil::GetNumBoneParents("Root/Spine/Head"), 2);
    EXPECT_EQ(BoneUtil::GetNumBoneParents("Head"), 0);
    EXPECT_EQ(BoneUtil::GetNumBoneParents("/Head"), 0);
    // GetBoneParentName and GetBoneEndName agree on a nested name and differ on a bare one, where
    // the first gives an empty string and the second the whole name.
    EXPECT_EQ(BoneUtil::GetBoneParentName("Root/Spine/Head"), "Head");
    EXPECT_EQ(BoneUtil::GetBoneParentName("Head"), "");
    EXPECT_EQ(BoneUtil::GetBoneTopParentName("Root/Spine/Head"), "Root");
    EXPECT_EQ(BoneUtil::GetBoneTopParentName("Head"), "");
    EXPECT_EQ(BoneUtil::GetBoneEndName("Root/Spine/Head"), "Head");
    EXPECT_EQ(BoneUtil::GetBoneEndName("Head"), "Head");
    // The ancestors come back as full paths, topmost first, without the bone itself.
    EXPECT_EQ(BoneUtil::GetAllBonesFromBoneName("Root/Spine/Head"), (std::vector<std::string>{"Root", "Root/Spine"}));
    EXPECT_TRUE(BoneUtil::GetAllBonesFromBoneName("Head").empty());
    EXPECT_EQ(BoneUtil::StripNamespace("rig:Head"), "Head");
    // A colon in first place has no namespace before it, so the name stays whole.
    EXPECT_EQ(BoneUtil::StripNamespace(":Head"), ":Head");
    EXPECT_EQ(BoneUtil::StripNamespace("Head"), "Head");
    EXPECT_EQ(BoneUtil::GetBoneEndNameWithoutNamespace("Root/rig:Head"), "Head");
    // Empty parts are kept, so a leading or doubled slash shifts the index of the parts behind it.
    EXPECT_EQ(BoneUtil::SplitBoneName("/Root//Head"), (std::vector<std::string>{"", "Root", "", "Head"}));
    EXPECT_EQ(BoneUtil::SplitBoneName("Head"), (std::vector<std::string>{"Head"}));

    std::string path = "old";
    std::string name;
    ASSERT_TRUE(BoneUtil::GetPathAndNameFromFullBoneName("Root/Spine/Head", path, name));
    EXPECT_EQ(path, "Root/Spine");
    EXPECT_EQ(name, "Head");
    // A bare name must reset path to empty, or the caller would keep Root/Spine from the call
    // before.
    ASSERT_TRUE(BoneUtil::GetPathAndNameFromFullBoneName("Head", path, name));
    EXPECT_EQ(path, "");
    EXPECT_EQ(name, "Head");
    BrimorTest::CaptureOutput output;
    EXPECT_FALSE(BoneUtil::GetPathAndNameFromFullBoneName("", path, name));
    EXPECT_TRUE(output.HasError("fullName is null or empty"));
}

TEST(BoneUtil, TheRootBoneOfAListIsReproducible)
{
    std::vector<std::string> bones{"Root/Spine", "Root"};
    EXPECT_EQ(BoneUtil::GetRootBoneFromBoneList(bones), "Root");
    EXPECT_EQ(bones, (std::vector<std::string>{"Root", "Root/Spine"})) << "sorted in place";
    // Siblings keep their order, so the first one's end name is the answer every time.
    std::vector<std::string> siblings{"Root/B", "Root/A"};
    // Sorting by name would put Root/A first and answer A.
    EXPECT_EQ(BoneUtil::GetRootBoneFromBoneList(siblings), "B");
    std::vector<std::string> one{"Root/Spine"};
    // A single entry is handed back as it stands, path included, and not cut to its end name.
    EXPECT_EQ(BoneUtil::GetRootBoneFromBoneList(one), "Root/Spine");
    std::vector<std::string> none;
    EXPECT_EQ(BoneUtil::GetRootBoneFromBoneList(none), "");
}

}  // namespace
