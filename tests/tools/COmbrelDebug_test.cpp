/*
 * Checks the debug drawing helpers by reading back the lines they leave in the static DebugLines
 * list. The tests draw through COmbrelDebug and then compare line counts, end points, colours and
 * lifetimes by index, so the order in which a shape emits its lines is part of what they fix. The
 * fixture supplies an engine, whose steps make timed lines expire, and resets the game statics
 * around it.
 */
#include "tools/COmbrelDebug.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/render/DebugLines.h"
#include "support/ResetGameStatics.h"

namespace {

using QuorvEngine::Color;
using QuorvEngine::DebugLines;
using QuorvEngine::Vector3;

class COmbrelDebugTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BrimorTest::ResetGameStatics();
        m_engine = std::make_unique<QuorvEngine::Engine>();
    }
    void TearDown() override
    {
        // The engine is destroyed before the statics are reset, the reverse of the order in SetUp.
        m_engine.reset();
        BrimorTest::ResetGameStatics();
    }
    std::unique_ptr<QuorvEngine::Engine> m_engine;
};

const Color c_colour(1.0f, 0.5f, 0.0f, 1.0f);

TEST_F(COmbrelDebugTest, ArrowsHaveARayAndTwoHeadLinesAndAZeroVectorDrawsZeroLengths)
{
    const struct
    {
        Vector3 start, end, headA, headB;
    } cases[] = {
        // Along x: the side is x cross up, (0, 0, 1) in this left-handed frame, a tenth long.
        {Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(1.9f, 0, 0.1f), Vector3(1.9f, 0, -0.1f)},
        // Along y the reference turns to forward: y cross z is x.
        {Vector3(1, 0, 0), Vector3(1, 3, 0), Vector3(1.1f, 2.9f, 0), Vector3(0.9f, 2.9f, 0)},
        {Vector3(4, 4, 4), Vector3(4, 4, 4), Vector3(4, 4, 4), Vector3(4, 4, 4)},
    };
    for (const auto& c : cases)
    {
        // The lines have a two-second life and no frame runs between cases, so without this reset
        // the second case would find six lines instead of three.
        DebugLines::Reset();
        COmbrelDebug::DrawDebugVector(c.start, c.end, c_colour, 2.0f);
        const std::vector<DebugLines::Line>& lines = DebugLines::Lines();
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0].start, c.start);
        EXPECT_TRUE(Vector3::Approximately(lines[0].end, c.end));
        // Both head lines start at the tip and run back. For the arrow from 0 to 2 along x they
        // end at x = 1.9, a tenth back, and z = 0.1 or -0.1, a tenth to either side.
        EXPECT_EQ(lines[1].start, c.end);
        EXPECT_TRUE(Vector3::Approximately(lines[1].end, c.headA)) << lines[1].end.x << " " << lines[1].end.z;
        EXPECT_TRUE(Vector3::Approximately(lines[2].end, c.headB));
        for (const DebugLines::Line& line : lines)
        {
            EXPECT_EQ(line.color, c_colour);
            EXPECT_EQ(line.duration, 2.0f);
        }
    }
}

TEST_F(COmbrelDebugTest, ABoxIsTwelveArrowsInFaceOrderThenAlongZ)
{
    // A centre of 0.5 and a size of 1 on each axis put the corners at 0 and 1, the coordinates in
    // the table below.
    COmbrelDebug::DrawBBox(QuorvEngine::Bounds(Vector3(0.5f, 0.5f, 0.5f), Vector3(1, 1, 1)), c_colour, 1.0f);
    const std::vector<DebugLines::Line>& lines = DebugLines::Lines();
    ASSERT_EQ(lines.size(), 36u);
    const Vector3 edges[12][2] = {
        {{0, 0, 0}, {1, 0, 0}}, {{1, 0, 0}, {1, 1, 0}}, {{1, 1, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 0}},
        {{0, 0, 1}, {1, 0, 1}}, {{1, 0, 1}, {1, 1, 1}}, {{1, 1, 1}, {0, 1, 1}}, {{0, 1, 1}, {0, 0, 1}},
        {{0, 0, 0}, {0, 0, 1}}, {{0, 1, 0}, {0, 1, 1}}, {{1, 0, 0}, {1, 0, 1}}, {{1, 1, 0}, {1, 1, 1}},
    };
    for (int i = 0; i < 12; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[static_cast<size_t>(i * 3)].start, edges[i][0]);
        EXPECT_EQ(lines[static_cast<size_t>(i * 3)].end, edges[i][1]);
    }
}

TEST_F(COmbrelDebugTest, AxesLiveOneFrameAndTimedLinesTheirGameTime)
{
    QuorvEngine::Entity* node = QuorvEngine::Entity::Create("Node", m_engine->entryScene());
    node->transform()->SetPosition(Vector3(1, 2, 3));
    m_engine->Step(0.1f);
    COmbrelDebug::DrawTransform(*node->transform());
    COmbrelDebug::DrawDebugVector(Vector3::zero, Vector3::up, 1.0f, c_colour, 0.25f);
    const std::vector<DebugLines::Line>& lines = DebugLines::Lines();
    // An axis is one plain line without a head, so three axes and one arrow make 3 + 3 lines. The
    // order is up, right, forward, each one unit long from (1, 2, 3).
    ASSERT_EQ(lines.size(), 6u);
    const Color green(0, 1, 0, 1), red(1, 0, 0, 1), blue(0, 0, 1, 1);
    EXPECT_EQ(lines[0].color, green);
    EXPECT_EQ(lines[0].end, Vector3(1, 3, 3));
    EXPECT_EQ(lines[1].color, red);
    EXPECT_EQ(lines[1].end, Vector3(2, 2, 3));
    EXPECT_EQ(lines[2].color, blue);
    EXPECT_EQ(lines[2].end, Vector3(1, 2, 4));

    // With a life of 0.25 and steps of 0.1, the arrow is still there after 0.1 and 0.2 and is gone
    // after 0.3. The axes do not outlast the first step.
    m_engine->Step(0.1f);
    EXPECT_EQ(DebugLines::Lines().size(), 3u) << "the axes are gone, the arrow stays";
    m_engine->Step(0.1f);
    EXPECT_EQ(DebugLines::Lines().size(), 3u);
    m_engine->Step(0.1f);
    EXPECT_TRUE(DebugLines::Lines().empty()) << "a quarter second of game time is over";
}

}  // namespace
