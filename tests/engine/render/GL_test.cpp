#include "engine/render/GL.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

using namespace QuorvEngine;

namespace {

class GLRecord : public ::testing::Test
{
protected:
    void SetUp() override { GL::Reset(); }
    void TearDown() override { GL::Reset(); }

    static void DrawLine(const Color& color)
    {
        GL::Begin(GL::LINES);
        GL::Color(color);
        GL::Vertex(Vector3(0, 0, 0));
        GL::Vertex(Vector3(1, 0, 0));
        GL::End();
    }

    Engine engine;
};

}  // namespace

// The record is the lines of the frame just drawn: a later frame's first line starts it afresh, and a
// frame that draws none leaves none, so nothing of an unloaded scene's gizmos is pictured or counted.
TEST_F(GLRecord, HoldsOnlyTheLinesOfTheCurrentFrame)
{
    DrawLine(Color::red);
    DrawLine(Color::green);
    ASSERT_EQ(GL::recordedLines().size(), 2u);

    engine.Step(1 / 30.0f);
    EXPECT_TRUE(GL::recordedLines().empty()) << "a frame without lines still reads the last frame's";

    engine.Step(1 / 30.0f);
    DrawLine(Color::blue);
    ASSERT_EQ(GL::recordedLines().size(), 1u);
    EXPECT_EQ(GL::recordedLines().front().color, Color::blue);
    EXPECT_TRUE(GL::recordedLines().front().end == Vector3(1, 0, 0));
}
