/*
 * Draws debug lines through a camera and inspects the lines recorded by GL instead of any pixels.
 * The fixture points resource loading at the packaged content and resets the static GL and camera
 * state around the test, while its engine supplies entities and frames.
 */
#include "foundation/util/GLUtil.h"

#include <gtest/gtest.h>

#include "camera/BrimorMainCamera.h"
#include "engine/assets/AssetObjects.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "support/CaptureOutput.h"
#include "support/PlatformTestFolder.h"
#include "support/BuildPaths.h"

using namespace QuorvEngine;

namespace {

class GLUtilTest : public PlatformTestFolder
{
protected:
    void SetUp() override
    {
        PlatformTestFolder::SetUp();
        GL::Reset();
        // The packaged content's resources, as the game finds them.
        Application::SetResourcesPath(std::string(BRIMOR_BINARY_DIR) + "/content/Resources");
        // Comes after the path change so that lookups use the new folder.
        Resources::Refresh();
    }
    void TearDown() override
    {
        GL::Reset();
        // The main camera is static and would otherwise outlast its entity, which goes away with
        // the engine member after TearDown.
        BrimorMainCamera::SetMain(nullptr);
        Resources::Refresh();
        PlatformTestFolder::TearDown();
    }

    Engine engine;
};

}  // namespace

TEST_F(GLUtilTest, ALineIsRecordedInTheMainCamerasViewInItsParentsSpace)
{
    BrimorTest::CaptureOutput output;
    // Without a main camera the call reports an error and records nothing.
    GLUtil::DrawLine(Vector3::zero, Vector3::one, Color::red);
    EXPECT_TRUE(output.HasError("GLUtil.DrawLine: there is no main camera to draw in"));
    EXPECT_TRUE(GL::recordedLines().empty());

    Entity* eye = Entity::Create("Eye");
    eye->transform()->SetLocalPosition(Vector3(0, 0, -10));
    BrimorMainCamera::SetMain(eye->AddComponent<Camera>());
    Entity* arm = Entity::Create("Arm");
    arm->transform()->SetLocalPosition(Vector3(1, 0, 0));

    GLUtil::DrawLine(Vector3(0, 0, 0), Vector3(0, 2, 0), Color::green, arm->transform());
    ASSERT_EQ(GL::recordedLines().size(), 1u);
    const GL::Line& line = GL::recordedLines().front();
    // The arm moves the start to (1, 0, 0) in the world. Seen from the eye at z -10 that is 10
    // units ahead, which view space writes as z -10.
    EXPECT_TRUE(Vector3::Approximately(line.start, Vector3(1, 0, -10))) << "the camera looks down its negative z";
    EXPECT_TRUE(Vector3::Approximately(line.end, Vector3(1, 2, -10)));
    EXPECT_EQ(line.color, Color::green);
    ASSERT_NE(GLUtil::lineMaterial(), nullptr);
    EXPECT_EQ(line.material, GLUtil::lineMaterial());
    EXPECT_EQ(GLUtil::lineMaterial()->shader, "Hidden/DebugLines");
    EXPECT_EQ(GL::modelview(), Matrix4x4::identity) << "the matrix state is restored";

    // No parent is given, so the points are taken as world positions. This second line joins the
    // first because no frame has passed.
    GLUtil::DrawLine(Vector3(0, 0, 0), Vector3(1, 0, 0), Color::blue);
    EXPECT_EQ(GL::recordedLines().size(), 2u);
    engine.Step(1 / 30.0f);
    GLUtil::DrawLine(Vector3(0, 0, 0), Vector3(1, 0, 0), Color::blue);
    EXPECT_EQ(GL::recordedLines().size(), 1u) << "a new frame starts a new record";
}
