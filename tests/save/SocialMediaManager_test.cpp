/*
 * Checks the confirm-post panel and the capture of the UI, which meet only in the static state of
 * SocialMediaManager and CUIManager. The first test sets up a panel by hand and alternates Post
 * and Cancel to follow how long each action is kept. The second builds a small scene with one
 * sprite, draws it once through the UI camera as a reference, then compares the capture with it
 * pixel by pixel. Both tests run on a fresh engine, with the game's statics reset before it is
 * made and again after it is gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraClearFlags.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRawImage.h"
#include "engine/ui/UISprite.h"
#include "save/ConfirmPostUI.h"
#include "save/SocialMediaManager.h"
#include "support/ResetGameStatics.h"
#include "ui/widgets/OmbrelUiInput.h"
#include "ui/windows/CUIManager.h"

namespace {

using namespace QuorvEngine;

class SocialMediaManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BrimorTest::ResetGameStatics();
        m_engine = std::make_unique<Engine>();
    }

    // The manager and the static camera are cleared while the engine still exists, because both
    // can refer to objects made during the test. Left set, s_uiCamera would carry a pointer into
    // the next test, and the capture there would no longer start from the case without a UI
    // camera.
    void TearDown() override
    {
        SocialMediaManager::ResetForTests();
        CUIManager::s_uiCamera = nullptr;
        m_engine.reset();
        BrimorTest::ResetGameStatics();
    }

    std::unique_ptr<Engine> m_engine;
};

// The panel's two buttons: a post hands over the field's text and keeps the cancel action, so a later
// cancel still reaches it; a cancel forgets both, so a later post calls nothing. Without Facebook the
// Twitter icon shows; missing actions are harmless.
TEST_F(SocialMediaManagerTest, PostKeepsTheCancelActionAndCancelForgetsBoth)
{
    Entity* panelNode = Entity::Create("ConfirmPost");
    auto* panel = panelNode->AddComponent<ConfirmPostUI>();
    Entity* twitter = Entity::Create("Twitter");
    Entity* facebook = Entity::Create("Facebook");
    panel->m_twitterIcon = twitter;
    panel->m_facebookIcon = facebook;
    Entity* previewNode = Entity::Create("Preview");
    previewNode->transform()->SetParent(panelNode->transform(), false);
    panel->m_imagePreview = previewNode->AddComponent<UIRawImage>();
    Entity* inputNode = Entity::Create("Text");
    inputNode->transform()->SetParent(panelNode->transform(), false);
    panel->m_inputField = inputNode->AddComponent<OmbrelUiInput>();
    m_engine->Step(0.02f);
    panel->m_inputField->SetValue("Low tide at the quay");

    Texture2D picture(8, 8, "ARGB32", false);
    std::string posted;
    int32_t cancelled = 0;
    // Both actions capture locals by reference, so the panel must not call them after the test
    // body ends. The last Setup of this test replaces them with null.
    panel->Setup(&picture, false, [&posted](const std::string& text) { posted = text; }, [&cancelled] { ++cancelled; });
    panel->Open();
    EXPECT_TRUE(panelNode->activeSelf());
    EXPECT_TRUE(twitter->activeSelf());
    EXPECT_FALSE(facebook->activeSelf());
    EXPECT_EQ(panel->m_imagePreview->mainTexture(), &picture);

    panel->Post();
    EXPECT_EQ(posted, "Low tide at the quay");
    EXPECT_FALSE(panelNode->activeSelf());
    // Emptied so that a second call would show: the field still holds its text, and a post action
    // still held would fill the string again.
    posted.clear();
    panel->Post();
    EXPECT_EQ(posted, "") << "the post action is forgotten once used";
    panel->Cancel();
    EXPECT_EQ(cancelled, 1) << "the cancel action outlives a post";

    panel->Setup(&picture, true, [&posted](const std::string& text) { posted = text; }, [&cancelled] { ++cancelled; });
    EXPECT_TRUE(facebook->activeSelf());
    EXPECT_FALSE(twitter->activeSelf());
    panel->Cancel();
    EXPECT_EQ(cancelled, 2);
    // Both calls come after a cancel, so neither may reach its action: posted stays empty since
    // the clear above, and the count stays at 2 instead of rising to 3.
    panel->Post();
    panel->Cancel();
    EXPECT_EQ(posted, "") << "a cancel forgets the post action";
    EXPECT_EQ(cancelled, 2) << "and its own";
    panel->Setup(nullptr, false, nullptr, nullptr);
    panel->Post();
    panel->Cancel();
}

// The capture of a UI camera showing a red sprite is the UI camera's own picture of it at 1280 by 720,
// the camera's target and viewport come back, and without a UI camera the picture is empty.
TEST_F(SocialMediaManagerTest, TheCaptureIsTheUICamerasPictureAtTheCaptureSize)
{
    // Runs before the screen's size is set below, so 1280 by 720 has to come from the capture
    // itself. The pixel read is the middle of that picture.
    Texture2D* none = SocialMediaManager::ScreenshotCurrentUI();
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->width, 1280);
    EXPECT_EQ(none->height, 720);
    EXPECT_EQ(none->GetPixel(640, 360), Color(0, 0, 0, 0)) << "no UI camera: an empty picture";

    Screen::width = 1280;
    Screen::height = 720;
    Entity* cameraNode = Entity::Create("UICam");
    cameraNode->transform()->SetPosition(Vector3(0, 0, -100));
    auto* camera = cameraNode->AddComponent<Camera>();
    camera->orthographic = true;
    // Half of the 720 pixel height, so one world unit covers one pixel. The sprite at (-200, 100)
    // is therefore expected at (640 - 200, 360 + 100) = (440, 460).
    camera->orthographicSize = 360.0f;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0, 0, 1, 1);
    // A viewport smaller than the view, from x 320 to 960 and y 180 to 540. Pixel (5, 5) lies
    // outside it, so finding the clear colour there shows that the capture widened the viewport
    // while drawing.
    camera->rect = Rect(0.25f, 0.25f, 0.5f, 0.5f);
    auto* ui = cameraNode->AddComponent<UICamera>();
    CUIManager::s_uiCamera = ui;

    auto white = std::make_unique<Texture2D>(4, 4, "RGBA32", false);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            white->SetPixel(x, y, Color(1, 1, 1, 1));
    auto atlas = std::make_unique<UIAtlas>();
    atlas->SetTexture(white.get());
    UISpriteData blank;
    blank.name = "blank";
    blank.width = 4;
    blank.height = 4;
    atlas->sprites.push_back(blank);
    Entity* panel = Entity::Create("Panel");
    panel->AddComponent<UIPanel>();
    Entity* spriteNode = Entity::Create("Red");
    spriteNode->transform()->SetParent(panel->transform(), false);
    spriteNode->transform()->SetLocalPosition(Vector3(-200, 100, 0));
    auto* sprite = spriteNode->AddComponent<UISprite>();
    sprite->SetAtlas(atlas.get());
    sprite->SetSpriteName("blank");
    sprite->SetDimensions(80, 60);
    sprite->SetColor(Color(1, 0, 0, 1));
    m_engine->Step(0.02f);

    // The UI camera's own picture of the same state, drawn into a target of the capture's size.
    auto reference = std::make_unique<RenderTexture>(1280, 720, 24);
    // The reference needs the full viewport and its own target. Both are put back before the
    // capture, so the later checks on them tell what the capture restored, not what this block
    // left. No frame runs in between, so both pictures show one state.
    const Rect viewport = camera->rect;
    camera->rect = Rect(0, 0, 1, 1);
    camera->targetTexture = reference.get();
    ASSERT_TRUE(ui->Render());
    camera->targetTexture = nullptr;
    camera->rect = viewport;

    Texture2D* picture = SocialMediaManager::ScreenshotCurrentUI();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->format, "ARGB32");
    bool same = true;
    // Stops at the first difference, which gives one failure instead of up to 921600. The
    // picture's float colour is turned into 8-bit channels first, as the render target returns
    // those.
    for (int y = 0; y < 720 && same; ++y)
        for (int x = 0; x < 1280 && same; ++x)
            same = Color32(picture->GetPixel(x, y)) == reference->GetPixel(x, y);
    EXPECT_TRUE(same);
    EXPECT_EQ(picture->GetPixel(640 - 200, 360 + 100), Color(1, 0, 0, 1)) << "the red sprite";
    EXPECT_EQ(Color32(picture->GetPixel(5, 5)), Color32(0, 0, 255, 255)) << "the clear fills the whole view";
    EXPECT_EQ(camera->targetTexture.get(), nullptr);
    EXPECT_EQ(camera->rect, viewport);
    EXPECT_EQ(RenderTexture::active(), nullptr);

    SocialMediaManager::m_imagePreview = picture;
    SocialMediaManager::CancelPost();
    EXPECT_FALSE(SocialMediaManager::m_imagePreview);
    EXPECT_TRUE(SocialMediaManager::CONSUMER_KEY().empty()) << "the posting credentials are settings, empty unless set";
}

}  // namespace
