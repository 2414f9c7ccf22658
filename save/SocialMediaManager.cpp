/*
 * Keeps the consumer credentials, photographs the UI into a texture and closes an open post. The
 * credentials start empty and change through SetConsumerCredentials, which ResetForTests also uses
 * to clear them. ScreenshotCurrentUI borrows the UI camera for one draw and hands its settings
 * back.
 */
#include "save/SocialMediaManager.h"

#include <memory>
#include <utility>

#include "engine/assets/AssetObjects.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/UICamera.h"
#include "ui/windows/CUIManager.h"

using namespace QuorvEngine;

QUORV_REGISTER_ENUM(SocialMediaManager::eSocialMediaAction, "SocialMediaManager+eSocialMediaAction")
{
    type.Add("kShare", SocialMediaManager::eSocialMediaAction::kShare)
        .Add("kInvite", SocialMediaManager::eSocialMediaAction::kInvite)
        .Add("kNone", SocialMediaManager::eSocialMediaAction::kNone);
}

QUORV_REGISTER_TYPE(SocialMediaManager, "SocialMediaManager", Component) {}

namespace {

// A function-local static is built on the first call, so the key can be read or set whatever the
// order in which other globals are initialised.
std::string& ConsumerKey()
{
    static std::string s_key;
    return s_key;
}

std::string& ConsumerSecret()
{
    static std::string s_secret;
    return s_secret;
}

}  // namespace

const std::string& SocialMediaManager::CONSUMER_KEY() { return ConsumerKey(); }

const std::string& SocialMediaManager::CONSUMER_SECRET() { return ConsumerSecret(); }

void SocialMediaManager::SetConsumerCredentials(std::string key, std::string secret)
{
    ConsumerKey() = std::move(key);
    ConsumerSecret() = std::move(secret);
}

// Returns a picture of the fixed capture size. The asset store receives the ownership, so the
// caller must not delete it. Without a UI camera the picture comes back with no pixels read into
// it.
Texture2D* SocialMediaManager::ScreenshotCurrentUI()
{
    RenderTexture* target = RenderTexture::Create(c_captureWidth, c_captureHeight, 24, RenderTextureFormat::ARGB32);
    Texture2D* picture = AssetStore::Instance().AddLoose(std::make_unique<Texture2D>(c_captureWidth, c_captureHeight, "ARGB32", false));
    picture->SetName("UI screenshot");
    if (!m_uiCam)
        if (UICamera* uiCamera = CUIManager::s_uiCamera.get())
            m_uiCam = uiCamera->entity()->GetComponent<Camera>();
    Camera* camera = m_uiCam.get();
    if (camera == nullptr)
    {
        RenderTexture::Release(target);
        return picture;
    }

    // ReadPixels names no source, so the target has to be active before the draw and stay so until
    // the pixels are read.
    RenderTexture::SetActive(target);
    // The viewport and target are kept because the full-size capture overwrites both, and the
    // camera goes on drawing the live UI afterwards.
    const Rect viewport = camera->rect;
    Ref<RenderTexture> ownTarget = camera->targetTexture;
    camera->targetTexture = target;
    camera->rect = Rect(0.0f, 0.0f, 1.0f, 1.0f);
    // A UI camera draws its widgets over its clear; any other camera only clears.
    if (UICamera* uiCamera = camera->GetComponent<UICamera>())
        uiCamera->Render();
    else
        camera->Render();

    picture->ReadPixels(Rect(0.0f, 0.0f, static_cast<float>(c_captureWidth), static_cast<float>(c_captureHeight)), 0, 0);

    camera->targetTexture = ownTarget;
    camera->rect = viewport;
    RenderTexture::SetActive(nullptr);
    RenderTexture::Release(target);
    return picture;
}

void SocialMediaManager::CancelPost()
{
    if (CUIManager* ui = CUIManager::Instance())
        ui->DisablePopup();
    m_imagePreview = nullptr;
}

void SocialMediaManager::ResetForTests()
{
    s_facebookUserID.reset();
    m_fbPermissions = {"publish_actions"};
    m_currentAction = eSocialMediaAction::kShare;
    m_imagePreview = nullptr;
    m_uiCam = nullptr;
    m_ids.clear();
    SetConsumerCredentials({}, {});
}
