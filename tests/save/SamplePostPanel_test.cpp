#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetObjects.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPicture.h"
#include "engine/ui/UIRawImage.h"
#include "foundation/text/OmbrelLanguage.h"
#include "foundation/util/SingletonManager.h"
#include "save/ConfirmPostUI.h"
#include "save/SocialMediaManager.h"
#include "support/ResetGameStatics.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/ButtonTweener.h"
#include "ui/widgets/OmbrelUiInput.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/CWindowManager.h"
#include "ui/windows/ModalPopup.h"
#include "support/BuildPaths.h"

namespace {

using namespace QuorvEngine;

// The sample's shared popup as the "otherui" bundle brings it, under the UI root of the built-in
// resources.
class SamplePostPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BrimorTest::ResetGameStatics();
        UICamera::ResetState();
        m_resources = Application::resourcesPath();
        Application::SetResourcesPath(std::string(BRIMOR_BINARY_DIR) + "/content/Resources");
        Resources::Refresh();
    }

    void TearDown() override
    {
        Application::SetResourcesPath(m_resources);
        Resources::Refresh();
        SingletonManager::Shutdown();
        UICamera::ResetState();
        BrimorTest::ResetGameStatics();
    }

    std::string m_resources;
};

// The confirm-post form of the sample popup: the captured UI in its preview, the Twitter icon, the
// player's text, and buttons wired to post and cancel. The picture is written for people to look at.
TEST_F(SamplePostPanelTest, TheSamplePopupsPostFormShowsTheCaptureAndItsButtonsPostAndCancel)
{
    Engine engine;
    // The texts the buttons name, as the global sheet gives them.
    OmbrelLanguage::LoadCriticalLocalization();
    OmbrelLanguage::AddEntry("global", "GLOBAL_CODE_CONFIRM", "Confirm");
    OmbrelLanguage::AddEntry("global", "GLOBAL_CODE_CANCEL", "Cancel");
    CUIManager::Create(false);
    const std::string folder = std::string(BRIMOR_BINARY_DIR) + "/content/StreamingAssets/Bundles/UI/";
    ASSERT_NE(AssetBundle::LoadFromFile(folder + "uiatlases.bytes"), nullptr);
    AssetBundle* bundle = AssetBundle::LoadFromFile(folder + "otherui.bytes");
    ASSERT_NE(bundle, nullptr);
    const auto* original = bundle->LoadAsset<Entity>("ModalPopup");
    ASSERT_NE(original, nullptr);
    Instantiate(original, CUIManager::Instance()->m_root->transform());
    ModalPopup* popup = CWindowManager::Singleton()->GetWindow<ModalPopup>(ModalPopup::c_windowName);
    ASSERT_NE(popup, nullptr);
    ConfirmPostUI* panel = popup->m_confirmPostPopup.get();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->m_imagePreview && panel->m_inputField && panel->m_twitterIcon && panel->m_facebookIcon);
    ASSERT_NE(CUIManager::s_uiCamera.get(), nullptr);
    engine.Step(1.0f / 30.0f);

    // What the UI shows now (nothing but its clear) is captured; an orange stripe stands in for a scene.
    Texture2D* capture = SocialMediaManager::ScreenshotCurrentUI();
    ASSERT_NE(capture, nullptr);
    for (int32_t y = 300; y < 420; ++y)
        for (int32_t x = 0; x < 1280; ++x)
            capture->SetPixel(x, y, Color(1.0f, 0.55f, 0.1f, 1.0f));
    SocialMediaManager::m_imagePreview = capture;
    std::string posted;
    int32_t cancelled = 0;
    CUIManager::Instance()->EnableConfirmPostPopup(capture, false, [&posted](const std::string& text) { posted = text; },
                                                   [&cancelled] { ++cancelled; });
    ASSERT_TRUE(CWindowManager::Singleton()->IsWindowOpen(ModalPopup::c_windowName));
    EXPECT_TRUE(panel->entity()->activeSelf());
    EXPECT_TRUE(panel->m_twitterIcon->activeSelf());
    EXPECT_FALSE(panel->m_facebookIcon->activeSelf());
    EXPECT_EQ(panel->m_imagePreview->mainTexture(), capture);
    panel->m_inputField->SetValue("Evening on the quay");
    engine.Step(1.0f / 30.0f);

    // For people to look at: in the build folder, not left in the temporary one.
    const std::string path = std::string(BRIMOR_BINARY_DIR) + "/confirm-post.png";
    ASSERT_TRUE(UIPicture::Write(*CUIManager::s_uiCamera, path)) << path;
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    // The preview's middle row shows the orange stripe.
    Camera* camera = CUIManager::s_uiCamera->entity()->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    RenderTexture image(1920, 1080, 0);
    ASSERT_TRUE(UIPicture::Draw(*CUIManager::s_uiCamera, image));
    const Vector3 centre = camera->WorldToScreenPoint(panel->m_imagePreview->transform()->position());
    const Color32 middle = image.GetPixel(static_cast<int32_t>(centre.x), static_cast<int32_t>(centre.y));
    EXPECT_GT(middle.r, 200);
    EXPECT_LT(middle.b, 80);

    // The buttons of the template reach the panel.
    ButtonTweener* post = panel->entity()->transform()->Find("Post")->entity()->GetComponent<ButtonTweener>();
    ButtonTweener* cancel = panel->entity()->transform()->Find("Cancel")->entity()->GetComponent<ButtonTweener>();
    ASSERT_TRUE(post != nullptr && cancel != nullptr);
    EXPECT_EQ(post->m_label->text(), "Confirm");
    EXPECT_TRUE(post->m_callback.Execute());
    EXPECT_EQ(posted, "Evening on the quay");
    EXPECT_FALSE(panel->entity()->activeSelf());
    EXPECT_TRUE(cancel->m_callback.Execute());
    EXPECT_EQ(cancelled, 1) << "the cancel action outlives the post";
    SocialMediaManager::CancelPost();
    EXPECT_FALSE(SocialMediaManager::m_imagePreview);
    EXPECT_FALSE(CWindowManager::Singleton()->IsWindowOpen(ModalPopup::c_windowName));
}

}  // namespace
