/*
 * Steps story markers by hand and checks what they do to the rumble manager or to the scene object
 * that owns them. Tick gives a step by two times, and the second is the time being evaluated. A
 * rumble marker starts a rumble or stops the running ones; a follow-path event samples a Path3D in
 * world space and writes the result to its owner. The expected places are read from the same path
 * at a known parameter, so these tests check the mapping from time to parameter rather than the
 * curve maths.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "storydata/BezierPath3D.h"
#include "storydata/ControllerRumbleEvent.h"
#include "storydata/FollowPathEvent.h"
#include "storydata/Path3D.h"
#include "storydata/SceneObject.h"
#include "tests/game/master/FakePadRumble.h"
#include "support/ExpectNear.h"
#include "tests/storydata/SoundFixture.h"

namespace {

using QuorvEngine::Quaternion;
using QuorvEngine::Vector3;

using BrimorTest::ExpectNear;

class RumbleEventTest : public SoundFixture
{
protected:
    void SetUp() override
    {
        // The master comes from the base fixture, so that has to be set up before a rumble manager
        // can be put into it.
        SoundFixture::SetUp();
        m_master->m_rumbleManager = std::make_unique<BrimorTest::FakePadRumble>();
        m_rumble = m_master->m_rumbleManager.get();
    }

    // Borrowed from the master, which owns the manager. It dangles once a test resets the manager.
    ForceFeedback* m_rumble = nullptr;
};

TEST_F(RumbleEventTest, AMarkerStartsItsRumbleWithThePulseTimesInOrder)
{
    PlotloomData::ControllerRumbleEvent marker;
    marker.startTime = 1.0f;
    // The durations and strengths all differ, so two values swapped on their way to the manager
    // fail a check.
    marker.Duration = 2.0f;
    marker.m_leftMotor = 1.5f;
    marker.m_rightMotor = 0.25f;
    marker.FadeInTime = 0.1f;
    marker.FadeOutTime = 0.3f;
    marker.Pulse = true;
    marker.PulsePauseDuration = 0.2f;
    marker.PulseDuration = 0.7f;
    // The step ends exactly on the start time of 1, and that is enough to set the marker off.
    marker.TimeChanged(Tick(0.9f, 1.0f));
    ASSERT_EQ(m_rumble->Rumbles().size(), 1u);
    const ForceFeedback::RumbleEvent& started = m_rumble->Rumbles().front();
    EXPECT_EQ(started.Duration, 2.0f);
    EXPECT_EQ(started.OriginalStrengthL, 1.0f) << "the manager clamps the strengths";
    EXPECT_EQ(started.OriginalStrengthR, 0.25f);
    EXPECT_EQ(started.FadeInDuration, 0.1f);
    EXPECT_EQ(started.FadeOutDuration, 0.3f);
    EXPECT_TRUE(started.Pulse);
    EXPECT_EQ(started.PulsePauseDuration, 0.2f);
    EXPECT_EQ(started.PulseDuration, 0.7f);
    EXPECT_FALSE(started.Continuous);

    // Fast-forwarding through the story feels nothing.
    m_graph->m_traversalSkipping = true;
    // The same step started a rumble above; the count staying at 1 shows that skipping holds the
    // marker back.
    marker.TimeChanged(Tick(0.9f, 1.0f));
    m_graph->m_traversalSkipping = false;
    EXPECT_EQ(m_rumble->Rumbles().size(), 1u);
}

TEST_F(RumbleEventTest, StopAllClearsAtOnceOrFadesEveryRumbleOut)
{
    // One timed rumble and one continuous one, because the fade has to reach both kinds.
    m_rumble->CreateRumble(5.0f, 1.0f, 1.0f, 0.0f, 0.0f, false, 0.0f, 0.0f, false);
    m_rumble->CreateRumble(0.0f, 0.5f, 0.5f, 0.0f, 0.0f, false, 0.0f, 0.0f, true);
    PlotloomData::ControllerRumbleEvent stop;
    stop.StopAll = true;
    stop.FadeOutTime = 0.5f;
    stop.Started();
    ASSERT_EQ(m_rumble->Rumbles().size(), 2u) << "a fade leaves them running";
    for (const ForceFeedback::RumbleEvent& rumble : m_rumble->Rumbles())
    {
        EXPECT_TRUE(rumble.FadeOut);
        // The second rumble was created continuous; the fade takes that flag away.
        EXPECT_FALSE(rumble.Continuous);
    }
    stop.FadeOutTime = 0.0f;
    stop.Started();
    EXPECT_TRUE(m_rumble->Rumbles().empty());

    // Without a rumble manager the marker does nothing.
    m_master->m_rumbleManager.reset();
    stop.Started();
}

class FollowPathEventTest : public SoundFixture
{
protected:
    void SetUp() override
    {
        SoundFixture::SetUp();
        // The quarter turn and the lift below take the end (4, 0, 4) to (4, 1, -4) in the world,
        // so an event that ignored the path's own transform would miss the expected places.
        m_path.bezier = std::make_unique<DataEditor::BezierPath3D>(Vector3(0, 0, 0), Vector3(4, 0, 4));
        m_path.bezier->CalculateSegInfo();
        m_path.SetLocalPosition(Vector3(0, 1, 0));
        m_path.SetLocalRotation(Quaternion::Euler(0, 90, 0));
        m_walker.SetInstance(QuorvEngine::Entity::Create("Walker"));
        // Away from the path, so a test can tell an owner that was never moved.
        m_walker.SetLocalPosition(Vector3(9, 9, 9));
        m_follow.SetOwner(&m_walker);
        m_follow.pathToFollow = &m_path;
        m_follow.startTime = 2.0f;
        m_follow.duration = 4.0f;
    }

    // Answers the expected world position at a path parameter, and the direction there when the
    // caller passes a place for it.
    Vector3 PathPoint(float t, Vector3* tangent = nullptr) const
    {
        Vector3 position;
        Vector3 direction;
        m_path.GetPointPosWorldSpace(t, position, direction);
        if (tangent != nullptr)
            *tangent = direction;
        return position;
    }

    // The path and the walker are declared before the event that points at them, so they are
    // destroyed after it.
    DataEditor::Path3D m_path;
    DataEditor::SceneObject m_walker;
    PlotloomData::FollowPathEvent m_follow;
};

TEST_F(FollowPathEventTest, HalfwayThroughItsSpanTheOwnerStandsAtTheMiddleOfThePathFacingAlongIt)
{
    m_follow.rotateToTangent = true;
    // The span runs from 2 to 6, so time 4 gives (4 - 2) / 4 = 0.5. Both the stored position and
    // the engine instance must have moved after this one call.
    m_follow.TimeChanged(Tick(3.9f, 4.0f));
    Vector3 tangent;
    ExpectNear(m_walker.localPosition(), PathPoint(0.5f, &tangent));
    ExpectNear(m_walker.Instance()->transform()->position(), PathPoint(0.5f));
    ExpectNear(m_walker.Instance()->transform()->forward(), tangent.normalized());
    ExpectNear(m_walker.localRotation() * Vector3::forward, tangent.normalized());

    Vector3 position;
    Vector3 direction;
    m_follow.GetPositionAndRotationAtTime(Tick(3.9f, 4.0f), position, direction);
    ExpectNear(position, PathPoint(0.5f));
    // Outside the span nothing is answered and nothing moves.
    m_follow.GetPositionAndRotationAtTime(Tick(6.5f, 7.0f), position, direction);
    EXPECT_EQ(position, Vector3::zero);
    EXPECT_EQ(direction, Vector3::zero);
    m_walker.SetLocalPosition(Vector3(9, 9, 9));
    m_follow.TimeChanged(Tick(6.5f, 7.0f));
    EXPECT_EQ(m_walker.localPosition(), Vector3(9, 9, 9));
}

TEST_F(FollowPathEventTest, TheOffsetsBoundTheActivePartButNotThePathParameter)
{
    // The active part now starts at 3, which leaves 2.5 outside. At 4 the parameter is still (4 -
    // 2) / 4 = 0.5, and not (4 - 3) / 3, because it counts from the start of the whole span.
    m_follow.startOffset = 1.0f;
    m_follow.TimeChanged(Tick(2.4f, 2.5f));
    EXPECT_EQ(m_walker.localPosition(), Vector3(9, 9, 9)) << "before the active part";
    m_follow.TimeChanged(Tick(3.9f, 4.0f));
    ExpectNear(m_walker.localPosition(), PathPoint(0.5f));
}

TEST_F(FollowPathEventTest, AZeroLengthSpanStandsAtThePathsEndAndAZeroTangentKeepsTheRotation)
{
    // Dividing by this duration would give no usable parameter; the event takes 1, the path's end,
    // instead.
    m_follow.duration = 0.0f;
    m_follow.rotateToTangent = true;
    m_walker.SetLocalRotation(Quaternion::Euler(0, 30, 0));
    // A path of one point has no tangent.
    m_path.bezier = std::make_unique<DataEditor::BezierPath3D>(Vector3(2, 0, 0), Vector3(2, 0, 0));
    m_path.bezier->CalculateSegInfo();
    m_follow.TimeChanged(Tick(1.99f, 2.0f));
    const Vector3 end = PathPoint(1.0f);
    ASSERT_TRUE(QuorvEngine::IsFinite(m_walker.localPosition()));
    ExpectNear(m_walker.localPosition(), end);
    EXPECT_NEAR(Quaternion::Angle(m_walker.localRotation(), Quaternion::Euler(0, 30, 0)), 0.0f, 1e-3f);

    // Without a path nothing is written.
    m_follow.pathToFollow = nullptr;
    m_walker.SetLocalPosition(Vector3(9, 9, 9));
    m_follow.TimeChanged(Tick(1.99f, 2.0f));
    EXPECT_EQ(m_walker.localPosition(), Vector3(9, 9, 9));
    // A missing path is passed over silently, without a warning.
    EXPECT_TRUE(m_output.Warnings().empty()) << m_output.Dump();
}

}  // namespace
