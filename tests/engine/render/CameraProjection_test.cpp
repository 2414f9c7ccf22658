/*
 * Checks how a camera turns its lens, viewport and transform into matrices and screen points, how
 * matrices set by hand replace the computed ones, and how command buffers are kept per event. The
 * fixture gives each test a new engine, a reset screen and one unturned camera at (1, 2, 3). The
 * expected numbers rest on that position and on a screen of 1920 by 1080, whose centre is (960,
 * 540). Computed results are compared within a tolerance, while matrices set by hand must come
 * back exactly.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/GL.h"
#include "engine/render/RenderTexture.h"
#include "EngineLog.h"

using namespace QuorvEngine;

namespace {

void ExpectMatrixNear(const Matrix4x4& actual, const Matrix4x4& expected)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "element " << i;
}

void ExpectVectorNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraProjection : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The screen state is shared between tests, so it is reset both before and after each one.
        Screen::Reset();
        camera = Entity::Create("Eye")->AddComponent<Camera>();
        camera->transform()->SetPosition(Vector3(1, 2, 3));
    }
    void TearDown() override { Screen::Reset(); }

    // Built with the fixture object, so it exists before SetUp creates the camera and lasts until
    // after TearDown.
    Engine engine;
    Camera* camera = nullptr;
};

}  // namespace

TEST_F(CameraProjection, MatricesOfASixtyDegreeLensAtSixteenByNineMatchHandComputedOnes)
{
    ASSERT_FLOAT_EQ(camera->aspect(), 16.0f / 9.0f);
    // cot(30 degrees) = sqrt(3); near 0.3, far 1000.
    const float cot = std::sqrt(3.0f);
    Matrix4x4 projection;
    // The horizontal scale is the vertical one divided by the aspect: 1.732 * 9 / 16 is about
    // 0.974.
    projection.m00 = cot * 9.0f / 16.0f;
    projection.m11 = cot;
    // Together with m23 and m32 this maps the near distance 0.3 to depth -1 and the far distance
    // 1000 to depth 1 after the division by w.
    projection.m22 = -(1000.0f + 0.3f) / (1000.0f - 0.3f);
    projection.m23 = -2.0f * 1000.0f * 0.3f / (1000.0f - 0.3f);
    projection.m32 = -1.0f;
    ExpectMatrixNear(camera->projectionMatrix(), projection);
    ExpectMatrixNear(GL::GetGPUProjectionMatrix(camera->projectionMatrix(), true), projection);

    // No turn: view space is the world moved by -position with z flipped.
    Matrix4x4 view = Matrix4x4::identity;
    view.m22 = -1.0f;
    // The camera stands at (1, 2, 3), so x and y move by -1 and -2. The z offset is +3 because the
    // flip turns z - 3 into 3 - z.
    view.m03 = -1.0f;
    view.m13 = -2.0f;
    view.m23 = 3.0f;
    ExpectMatrixNear(camera->worldToCameraMatrix(), view);
    ExpectMatrixNear(camera->cameraToWorldMatrix(), view.inverse());

    // The viewport shapes the aspect; an orthographic lens spans its size both ways.
    camera->rect = Rect(0, 0, 0.5f, 1);
    // Half of the width leaves 960 by 1080 pixels, which is 8:9.
    EXPECT_FLOAT_EQ(camera->aspect(), 8.0f / 9.0f);
    camera->orthographic = true;
    camera->orthographicSize = 2;
    // The orthographic size is half the height, so y runs from -2 to 2 and x from about -1.78 to
    // 1.78.
    ExpectMatrixNear(camera->projectionMatrix(), Matrix4x4::Ortho(-2 * 8.0f / 9.0f, 2 * 8.0f / 9.0f, -2, 2, 0.3f, 1000));
}

TEST_F(CameraProjection, SetMatricesOverrideTheComputedOnesUntilResetAndBadOnesAreRefused)
{
    const Matrix4x4 computed = camera->projectionMatrix();
    const Matrix4x4 placed = camera->worldToCameraMatrix();
    const Matrix4x4 custom = Matrix4x4::Scale(Vector3(2, 3, 4));
    camera->SetProjectionMatrix(custom);
    camera->SetWorldToCameraMatrix(custom);
    // Neither the new lens angle nor the new position may show while the matrices set by hand are
    // in force.
    camera->fieldOfView = 20;
    camera->transform()->SetPosition(Vector3(9, 9, 9));
    EXPECT_EQ(camera->projectionMatrix(), custom);
    EXPECT_EQ(camera->worldToCameraMatrix(), custom);

    EngineLog output;
    Matrix4x4 broken = Matrix4x4::identity;
    // A single NaN element is enough to have the whole matrix refused, once by each setter, which
    // gives the two messages counted below.
    broken.m11 = std::nanf("");
    camera->SetProjectionMatrix(broken);
    camera->SetWorldToCameraMatrix(broken);
    camera->SetAspect(0.0f);
    EXPECT_EQ(camera->projectionMatrix(), custom) << "a NaN matrix is left out";
    EXPECT_EQ(output.Count("NaN"), 2u);

    // Lens and position go back to their first values before the reset, because the computed
    // matrices follow the current state and would otherwise differ from the saved ones.
    camera->fieldOfView = 60;
    camera->transform()->SetPosition(Vector3(1, 2, 3));
    camera->ResetProjectionMatrix();
    camera->ResetWorldToCameraMatrix();
    ExpectMatrixNear(camera->projectionMatrix(), computed);
    ExpectMatrixNear(camera->worldToCameraMatrix(), placed);
}

TEST_F(CameraProjection, AnObliqueProjectionPutsTheNearPlaneOnTheClipPlane)
{
    // Planes in view space (normal, distance term): straight ahead at 5 and tilted.
    for (Vector4 plane : {Vector4(0, 0, -1, -5), Vector4(0.3f, 0.2f, -0.93f, -4.0f)})
    {
        const Matrix4x4 oblique = camera->CalculateObliqueMatrix(plane);
        const Vector3 normal(plane.x, plane.y, plane.z);
        // Points of the plane: along three view rays, where each meets it.
        for (Vector3 ray : {Vector3(0, 0, -1), Vector3(0.2f, 0.1f, -1), Vector3(-0.3f, 0.15f, -1)})
        {
            // Solves normal · (ray * t) + w = 0 for t. The first plane and the ray straight ahead
            // give t = 5 and the point (0, 0, -5). The ray must not run parallel to the plane.
            const float t = -plane.w / Vector3::Dot(normal, ray);
            const Vector3 onPlane = ray * t;
            // Depth -1 is the near end of the clip range, so the given plane has taken the place
            // of the near plane.
            EXPECT_NEAR(oblique.MultiplyPoint(onPlane).z, -1.0f, 1e-3f);
        }
    }
}

TEST_F(CameraProjection, ScreenToWorldUndoesWorldToScreenAndCornersSpanTheView)
{
    camera->transform()->SetRotation(Quaternion::Euler(10, 30, 5));
    for (bool orthographic : {false, true})
    {
        camera->orthographic = orthographic;
        for (Vector3 world : {Vector3(1, 2, 13), Vector3(-4, 1, 8), Vector3(6, 5, 20)})
        {
            // The z of the screen point holds the distance ahead of the camera; without it the way
            // back to the world point would not be unique.
            const Vector3 screen = camera->WorldToScreenPoint(world);
            ExpectVectorNear(camera->ScreenToWorldPoint(screen), world);
        }
    }
    // The numbers below assume a perspective lens and no turn, so both are restored after the
    // loop.
    camera->orthographic = false;
    camera->transform()->SetRotation(Quaternion::identity);
    // The centre of the screen at distance 10 lies 10 ahead of the camera.
    ExpectVectorNear(camera->ScreenToWorldPoint(Vector3(960, 540, 10)), Vector3(1, 2, 13));

    std::array<Vector3, 4> corners;
    camera->CalculateFrustumCorners(Rect(0, 0, 1, 1), 10, corners);
    // At distance 10 the half height is 10 * tan(30 degrees), about 5.77, and the half width about
    // 10.26. The corners are relative to the camera, not world points, and run from lower left by
    // way of the upper corners to lower right.
    const float halfHeight = 10 * std::tan(30.0f * Mathf::Deg2Rad);
    const float halfWidth = halfHeight * 16.0f / 9.0f;
    ExpectVectorNear(corners[0], Vector3(-halfWidth, -halfHeight, 10));
    ExpectVectorNear(corners[1], Vector3(-halfWidth, halfHeight, 10));
    ExpectVectorNear(corners[2], Vector3(halfWidth, halfHeight, 10));
    ExpectVectorNear(corners[3], Vector3(halfWidth, -halfHeight, 10));
}

TEST_F(CameraProjection, ACameraUnderAScaledParentSeesWorldUnits)
{
    // The UI camera rides under its root, which scales the UI down to world units.
    Entity* root = Entity::Create("Root");
    root->transform()->SetLocalScale(Vector3(2.0f / 768.0f, 2.0f / 768.0f, 2.0f / 768.0f));
    Camera* scaled = Entity::Create("UIEye")->AddComponent<Camera>();
    // The camera takes on the root's scale of 2/768, but the view must still measure in world
    // units, so that scale may not enter its matrix.
    scaled->transform()->SetParent(root->transform(), false);
    scaled->orthographic = true;
    scaled->orthographicSize = 1.0f;
    // A widget corner 96 by 160 UI pixels off the centre: 0.25 by 0.4167 world units.
    const Vector3 corner = root->transform()->TransformPoint(Vector3(96, 160, 0));
    // Half the screen height, 540 pixels, covers one world unit, so the point lands at (1095,
    // 765). Its depth is 0 because it lies in the camera's own plane.
    ExpectVectorNear(scaled->WorldToScreenPoint(corner), Vector3(960.0f + 0.25f * 540.0f, 540.0f + 160.0f / 384.0f * 540.0f, 0.0f));
    ExpectVectorNear(scaled->ScreenToWorldPoint(scaled->WorldToScreenPoint(corner)), corner);
}

TEST_F(CameraProjection, CommandBuffersAreListedPerEventInOrder)
{
    CommandBuffer* upres = CommandBuffer::Create("UpresMain");
    CommandBuffer* outline = CommandBuffer::Create("OutlineTransparent");
    camera->AddCommandBuffer(CameraEvent::BeforeForwardOpaque, upres);
    camera->AddCommandBuffer(CameraEvent::AfterGBuffer, outline);
    camera->AddCommandBuffer(CameraEvent::BeforeForwardOpaque, upres);
    EXPECT_EQ(camera->GetCommandBuffers(CameraEvent::BeforeForwardOpaque), (std::vector<CommandBuffer*>{upres, upres}));
    EXPECT_EQ(camera->GetCommandBuffers(CameraEvent::AfterGBuffer), (std::vector<CommandBuffer*>{outline}));

    // Removes one entry per call: of the two listings of upres, one stays.
    camera->RemoveCommandBuffer(CameraEvent::BeforeForwardOpaque, upres);
    EXPECT_EQ(camera->GetCommandBuffers(CameraEvent::BeforeForwardOpaque), (std::vector<CommandBuffer*>{upres}));
    camera->RemoveCommandBuffer(CameraEvent::AfterGBuffer, upres);
    camera->RemoveCommandBuffer(CameraEvent::AfterGBuffer, outline);
    camera->RemoveCommandBuffer(CameraEvent::AfterGBuffer, outline);
    EXPECT_TRUE(camera->GetCommandBuffers(CameraEvent::AfterGBuffer).empty()) << "removing twice is ignored";

    // A rebuild: clear the event, record afresh, add once.
    camera->RemoveCommandBuffers(CameraEvent::BeforeForwardOpaque);
    upres->Clear();
    RenderTexture* reduced = RenderTexture::Create(768, 432, 24);
    // With only a source given, the copy goes to the camera's target.
    upres->Blit(reduced);
    upres->Blit(nullptr, reduced, nullptr, 2);
    camera->AddCommandBuffer(CameraEvent::BeforeForwardOpaque, upres);
    EXPECT_EQ(camera->commandBufferCount(), 1);
    ASSERT_EQ(upres->commands().size(), 2u);
    EXPECT_TRUE(upres->commands()[0].toCameraTarget);
    EXPECT_EQ(upres->commands()[0].source.get(), reduced);
    EXPECT_EQ(upres->commands()[1].source.get(), nullptr);
    EXPECT_EQ(upres->commands()[1].destination.get(), reduced);
    EXPECT_EQ(upres->commands()[1].pass, 2);

    // Starts after the copy with the null source, so the count covers only the two calls below,
    // neither of which may leave an entry.
    EngineLog output;
    upres->DrawRenderer(nullptr, nullptr);
    camera->AddCommandBuffer(CameraEvent::AfterEverything, nullptr);
    EXPECT_EQ(upres->commands().size(), 2u);
    EXPECT_EQ(camera->commandBufferCount(), 1);
    EXPECT_EQ(output.Count("null"), 2u);
}
