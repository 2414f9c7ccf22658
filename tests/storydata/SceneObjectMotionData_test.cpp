/*
 * Checks how replacing motion data affects a light and from what time its position and rotation
 * count as present; absent motion and tracks without points both count as not present.
 */
#include <gtest/gtest.h>

#include <memory>

#include "storydata/LightInstance.h"
#include "timeline/MotionAnimationData.h"

namespace {

using EngineData::MotionAnimationData;
using QuorvEngine::Quaternion;
using QuorvEngine::Vector3;

TEST(SceneObjectMotionData, ReplacingTheMotionForgetsTheLastTickAndThePresenceReadsFollowTheFirstPoint)
{
    PlotloomData::LightInstance object;
    // Any value other than -1 will do here, so the reset below can be seen.
    object.m_lastUpdateTime = 4.0f;
    EXPECT_FALSE(object.IsMotionDataPositionPresentBeforeTime(10.0f)) << "no motion data";

    auto data = std::make_unique<MotionAnimationData>();
    data->SetPositionTrack(std::make_unique<EngineData::MotionAnimationPositionTrack>());
    data->SetRotationTrack(std::make_unique<EngineData::MotionAnimationRotationTrack>());
    // The object takes ownership, so a raw pointer is kept for adding points later.
    MotionAnimationData* held = data.get();
    object.SetMotionAnimationData(std::move(data));
    EXPECT_EQ(object.motionAnimationData(), held);
    EXPECT_FLOAT_EQ(object.m_lastUpdateTime, -1.0f);
    EXPECT_FALSE(object.IsMotionDataPositionPresentBeforeTime(10.0f)) << "a track without points";
    EXPECT_FALSE(object.IsMotionDataRotationPresentBeforeTime(10.0f));

    held->PositionTrack()->AddPoint(2.0f, Vector3(1, 0, 0));
    held->RotationTrack()->AddPoint(3.0f, Quaternion::identity, 1, 1.0f);
    EXPECT_FALSE(object.IsMotionDataPositionPresentBeforeTime(1.5f));
    // The first point counts from its own time on: position starts at 2, so 1.5 is too early and
    // 2.0 is already enough.
    EXPECT_TRUE(object.IsMotionDataPositionPresentBeforeTime(2.0f));
    EXPECT_FALSE(object.IsMotionDataRotationPresentBeforeTime(2.5f));
    EXPECT_TRUE(object.IsMotionDataRotationPresentBeforeTime(3.0f));

    object.m_lastUpdateTime = 7.0f;
    object.SetMotionAnimationData(nullptr);
    EXPECT_EQ(object.motionAnimationData(), nullptr);
    EXPECT_FLOAT_EQ(object.m_lastUpdateTime, -1.0f);
    EXPECT_FALSE(object.IsMotionDataPositionPresentBeforeTime(5.0f));
}

}  // namespace
