/*
 * Renders a camera into a 4 by 2 target and checks which pixels its clear touches, then reads
 * pixels back into a texture and checks the view matrix. The test is one long sequence in which
 * later steps rely on the pixels and camera settings left by earlier ones, so the steps cannot be
 * reordered freely.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

using namespace QuorvEngine;

TEST(CameraRender, ACameraFillsItsViewportOfTheTargetUnlessItClearsOnlyDepthOrNothing)
{
    Engine engine;
    Ref<RenderTexture> target(RenderTexture::Create(4, 2, 24));
    ASSERT_TRUE(target);
    EXPECT_EQ(target->depth(), 24);
    auto* camera = Entity::Create("Eye")->AddComponent<Camera>();
    camera->targetTexture = target.get();
    camera->backgroundColor = Color(0, 0, 1, 1);
    // The right half of a target 4 pixels wide is columns 2 and 3; columns 0 and 1 must stay
    // untouched.
    camera->rect = Rect(0.5f, 0, 0.5f, 1);
    camera->Render();
    EXPECT_EQ(target->GetPixel(0, 0), Color32(0, 0, 0, 0));
    EXPECT_EQ(target->GetPixel(1, 1), Color32(0, 0, 0, 0));
    EXPECT_EQ(target->GetPixel(2, 0), Color32(0, 0, 255, 255));
    EXPECT_EQ(target->GetPixel(3, 1), Color32(0, 0, 255, 255));

    camera->rect = Rect(0, 0, 1, 1);
    camera->backgroundColor = Color(1, 0, 0, 1);
    for (CameraClearFlags flags : {CameraClearFlags::Depth, CameraClearFlags::Nothing})
    {
        camera->clearFlags = flags;
        camera->Render();
        // This pixel has not been drawn so far, so red here would show that the colour was
        // cleared.
        EXPECT_EQ(target->GetPixel(0, 0), Color32(0, 0, 0, 0));
    }
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(std::nanf(""), 1, 0, 1);
    camera->Render();
    EXPECT_EQ(target->GetPixel(0, 0), Color32(0, 255, 0, 255)) << "a channel that is not a number draws as 0";

    // Read back from the lower left: a part of the target into a part of a texture.
    Texture2D texture(3, 3, "RGB24", false);
    texture.ReadPixels(Rect(0, 0, 2, 1), 1, 2);
    EXPECT_EQ(RenderTexture::active(), nullptr);
    EXPECT_EQ(texture.GetPixel(1, 2), Color(0, 0, 0, 1)) << "no active target: nothing is read";
    RenderTexture::SetActive(target.get());
    // Two pixels from the lower left go to (1, 2) and (2, 2); their neighbours keep the starting
    // black.
    texture.ReadPixels(Rect(0, 0, 2, 1), 1, 2);
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(texture.GetPixel(1, 2), Color(0, 1, 0, 1));
    EXPECT_EQ(texture.GetPixel(2, 2), Color(0, 1, 0, 1));
    EXPECT_EQ(texture.GetPixel(0, 2), Color(0, 0, 0, 1));
    EXPECT_EQ(texture.GetPixel(1, 1), Color(0, 0, 0, 1));

    camera->transform()->SetLocalPosition(Vector3(0, 0, -10));
    EXPECT_EQ(camera->worldToCameraMatrix().MultiplyPoint3x4(Vector3(1, 2, 0)), Vector3(1, 2, -10))
        << "the view looks down its negative z";
    EXPECT_EQ(RenderTexture::Create(0, 2, 24), nullptr);
    RenderTexture::Release(target.get());
    // The reference turns false once its texture is released, without being reassigned.
    EXPECT_FALSE(target);
}
