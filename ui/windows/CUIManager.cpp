/*
 * Owns the UI root and its cameras and is the one door through which other code shows the modal
 * popup. Create builds the single instance, and Init hooks it up to the web request service and
 * then finds or instantiates the root. The popup calls share m_popup, a reference to a window
 * owned elsewhere: some look it up when it is missing, the others do nothing until it is set. Most
 * overloads that show text end in one full EnablePopup, which opens the window and hands it the
 * content. Shutdown undoes the hooks before the instance goes.
 */
#include "ui/windows/CUIManager.h"

#include <utility>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRoot.h"
#include "foundation/files/WWWManager.h"
#include "foundation/output/Output.h"
#include "foundation/text/OmbrelLanguage.h"
#include "foundation/util/CallRecorder.h"
#include "foundation/util/SingletonManager.h"
#include "game/master/GameMaster.h"
#include "ui/windows/CWindowManager.h"
#include "ui/windows/ModalPopup.h"
#include "ui/windows/UI3DCamera.h"

using namespace QuorvEngine;

namespace {

// The "UIRoot" entity among the roots of every loaded scene.
Entity* FindLoadedRoot(std::string_view name)
{
    // Only top-level entities are compared, and the first match wins; null scenes and null roots
    // are skipped.
    for (int32_t i = 0; i < SceneManager::sceneCount(); ++i)
        if (const Scene* scene = SceneManager::GetSceneAt(i))
            for (Entity* root : scene->GetRootGameObjects())
                if (root != nullptr && root->name() == name)
                    return root;
    return nullptr;
}

UIRoot* ToolkitRoot(const Entity* root) { return root != nullptr ? root->GetComponent<UIRoot>() : nullptr; }

}  // namespace

void CUIManager::Create(bool loadScene)
{
    CallRecorder::Record(loadScene ? "CUIManager.Create load scene" : "CUIManager.Create");
    // While an instance exists a further call changes nothing, so the first call's loadScene
    // decides how the UI comes up.
    if (s_instance)
        return;
    s_instance = std::make_unique<CUIManager>();
    // Set before Init, so code that Init starts can already reach the manager through this
    // pointer.
    s_uiManager = s_instance.get();
    s_uiManager->Init(loadScene);
    SingletonManager::RegisterSingleton(s_uiManager);
}

void CUIManager::Init(bool loadScene)
{
    // The web requests' waiting and retry popups are this popup; the service reaches it through here.
    WWWManager::s_ui.IsPopupActive = [] { return s_uiManager != nullptr && s_uiManager->IsPopupActive(); };
    // These hooks capture nothing and look at s_uiManager on each call, so one that runs while
    // there is no manager answers false or does nothing.
    WWWManager::s_ui.IsLoadingActive = [] { return s_uiManager != nullptr && s_uiManager->IsLoadingActive(); };
    WWWManager::s_ui.IsWaitingActive = [] { return s_uiManager != nullptr && s_uiManager->IsWaitingActive(); };
    WWWManager::s_ui.EnableLoadingUI = [] {
        if (s_uiManager != nullptr)
            s_uiManager->EnableLoadingUI();
    };
    WWWManager::s_ui.EnableWaitingUI = [](bool showSpinner) {
        if (s_uiManager != nullptr)
            s_uiManager->EnableWaitingUI(showSpinner);
    };
    // The service's call carries no game input, so the button is bound to kMenuSelect here.
    WWWManager::s_ui.EnablePopup = [](const std::string& title, const std::string& message, const std::string& button,
                                      std::function<void()> action) {
        if (s_uiManager != nullptr)
            s_uiManager->EnablePopup(title, message, button, std::move(action), eGameInput::kMenuSelect);
    };
    // Goes to the window manager rather than the popup, since the service names the window to
    // close.
    WWWManager::s_ui.CloseWindow = [](const std::string& windowName) {
        if (CWindowManager* windows = CWindowManager::Singleton())
            windows->CloseWindow(windowName);
    };

    // With loadScene the root is expected in a scene that is already loaded and is searched for by
    // name. Otherwise the root and the 3D camera are instantiated from resources and the window
    // manager is loaded from here.
    if (loadScene)
    {
        CWindowManager::s_uiSceneLoaded.Subscribe(this, &CUIManager::SceneLoaded);
        m_root = FindLoadedRoot("UIRoot");
        SetupUIRoot();
        return;
    }
    if (const Entity* root = Resources::Load<Entity>("UI/UIRoot"))
    {
        m_root = Instantiate(root);
        SetupUIRoot();
    }
    if (const Entity* camera = Resources::Load<Entity>("UI/UI3DCamera"))
        Instantiate(camera);
    CWindowManager::Load();
}

// Works once: the handler's whole task is to end its own subscription.
void CUIManager::SceneLoaded() { CWindowManager::s_uiSceneLoaded.Unsubscribe(this, &CUIManager::SceneLoaded); }

void CUIManager::SetupUIRoot()
{
    Entity* root = m_root.get();
    if (root == nullptr)
        return;
    // Done before the camera is looked for, so the root is moved even when it has no child named
    // Camera. In that case the steps below are skipped and both s_uiCamera and m_fullScreenScale
    // stay as they were.
    GameMaster::MoveObjectToEntryScene(root, false);
    Transform* cameraNode = root->transform()->Find("Camera");
    if (cameraNode == nullptr)
        return;
    if (UICamera* camera = cameraNode->entity()->GetComponent<UICamera>())
        s_uiCamera = camera;
    const UIRoot* toolkitRoot = ToolkitRoot(root);
    const float adjustment = toolkitRoot != nullptr ? toolkitRoot->pixelSizeAdjustment() : 1.0f;
    // Screen pixels are turned into toolkit units: a 1920 by 1080 screen with an adjustment of 0.5
    // gives 960 by 540. Without a UIRoot component the factor is 1.
    m_fullScreenScale = Vector3(static_cast<float>(Screen::width) * adjustment, static_cast<float>(Screen::height) * adjustment, 0.0f);
}

// Takes the camera that CUICameraRelative follows and caches the two components found under it.
// Null clears all three references together, so none of them outlives the camera it came from.
void CUIManager::SetupUI3DCamera(UI3DCamera* camera)
{
    s_ui3DCamera = camera;
    if (camera == nullptr)
    {
        s_ui3DUICamera = nullptr;
        s_uiCamera3D = nullptr;
        return;
    }
    s_ui3DUICamera = camera->entity()->GetComponentInChildren<UICamera>(true);
    s_uiCamera3D = camera->entity()->GetComponentInChildren<Camera>(true);
}

int32_t CUIManager::ActiveHeight() const
{
    const UIRoot* root = ToolkitRoot(m_root.get());
    return root != nullptr ? root->activeHeight() : 0;
}

int32_t CUIManager::ActiveWidth() const
{
    // Guards the division below, which needs a height other than zero.
    if (m_fullScreenScale.y == 0.0f)
        return 0;
    // Only the ratio of the stored size matters, so the pixel adjustment cancels out. A stored
    // size of 2000 by 1000 and an active height of 720 give 1440; a fraction is cut off.
    return static_cast<int32_t>(m_fullScreenScale.x / m_fullScreenScale.y * static_cast<float>(ActiveHeight()));
}

Camera* CUIManager::CameraComponent()
{
    const UICamera* camera = s_uiCamera.get();
    return camera != nullptr ? camera->entity()->GetComponent<Camera>() : nullptr;
}

void CUIManager::ToggleUI()
{
    Entity* root = m_root.get();
    if (root == nullptr)
        return;
    root->SetActive(!root->activeSelf());
    // activeSelf is read again after the switch, so the 3D UI camera takes the root's new state
    // and the two go on and off together.
    if (UICamera* camera3D = s_ui3DUICamera.get())
        camera3D->SetEnabled(root->activeSelf());
}

void CUIManager::ShowHighlight(Entity* object, bool show)
{
    if (object == nullptr)
        return;
    // Searches direct children only and stops at the first one named Highlight; deeper ones and
    // further matches are left alone.
    for (int32_t i = 0; i < object->transform()->childCount(); ++i)
        if (Entity* child = object->transform()->GetChild(i)->entity(); child->name() == "Highlight")
        {
            child->SetActive(show);
            return;
        }
}

void CUIManager::EnableButton(Entity* object, bool enabled)
{
    if (object == nullptr)
        return;
    if (UIButton* button = object->GetComponent<UIButton>())
        button->SetIsEnabled(enabled);
}

// ------------------------------------------------------------------------------------- the popup

void CUIManager::SetPopup(ModalPopup* popup) { m_popup = popup; }

// Asks the window manager for the popup by name. The result replaces m_popup even when it is null,
// so callers must test m_popup again afterwards.
void CUIManager::InitPopup()
{
    const CWindowManager* windows = CWindowManager::Singleton();
    m_popup = windows != nullptr ? windows->GetWindow<ModalPopup>(c_popupName) : nullptr;
}

void CUIManager::OpenPopupWindow()
{
    if (CWindowManager* windows = CWindowManager::Singleton())
        windows->OpenWindow(c_popupName, false);
}

// Opens the window with whatever content it already has, for instance from SetupPopup. Unlike the
// overloads with text, it does not look the popup up.
void CUIManager::EnablePopup()
{
    if (m_popup)
        OpenPopupWindow();
}

void CUIManager::EnablePopup(const std::string& title, const std::string& message, const std::string& button, Callback callback,
                             eGameInput input)
{
    // The one-button form has no second action and no exit action and leaves the back button off,
    // so input is the only choice the caller makes about controls.
    EnablePopup(title, message, button, std::string(), std::move(callback), {}, input, eGameInput::kMenuBack, false, {}, false);
}

void CUIManager::EnablePopup(const std::string& title, const std::string& message, const std::string& button1Text,
                             const std::string& button2Text, Callback callback1, Callback callback2, eGameInput input1,
                             eGameInput input2, bool useBackButton, Callback exitCallback, bool exitCallbackOnClose)
{
    // The popup may not have been registered yet, so it is looked up at first need; if there is
    // still none, the request is dropped along with its callbacks.
    if (!m_popup)
        InitPopup();
    ModalPopup* popup = m_popup.get();
    if (popup == nullptr)
        return;
    popup->SetMode(ModalPopup::PopupMode::k2Buttons);
    OpenPopupWindow();
    CommonTools::Output::Msg("CUIManager: popup \"{0}\" \"{1}\"", title, message);
    // The callbacks are moved into the popup, so the parameters must not be used after this call.
    popup->EnablePopup(title, message, button1Text, button2Text, std::move(callback1), std::move(callback2), input1, input2,
                       useBackButton, std::move(exitCallback), exitCallbackOnClose);
}

// Takes the content by value so its actions can be moved out without touching the caller's copy. A
// value returned by shownPopup can be passed back in to show the same popup again.
void CUIManager::EnablePopup(PopupContent content)
{
    EnablePopup(content.title, content.message, content.button1, content.button2, std::move(content.action1),
                std::move(content.action2), content.input1, content.input2, content.useBackButton,
                std::move(content.exitAction), content.exitActionOnClose);
}

void CUIManager::EnableLocalizedPopup(std::string_view titleKey, std::string_view messageKey, std::string_view buttonKey,
                                      Callback action, eGameInput input)
{
    // Records the key rather than the translated text, so the entry reads the same in every
    // language.
    CallRecorder::Record("CUIManager.EnableLocalizedPopup " + std::string(messageKey));
    // The keys become text here, so the popup receives finished strings and knows nothing of the
    // keys.
    EnablePopup(OmbrelLanguage::Get(titleKey), OmbrelLanguage::Get(messageKey), OmbrelLanguage::Get(buttonKey), std::move(action),
                input);
}

void CUIManager::EnableLocalizedPopup(std::string_view titleKey, std::string_view messageKey, std::string_view button1Key,
                                      std::string_view button2Key, Callback action1, Callback action2, eGameInput input1,
                                      eGameInput input2, bool useBackButton, Callback exitAction, bool exitActionOnClose)
{
    CallRecorder::Record("CUIManager.EnableLocalizedPopup " + std::string(messageKey));
    EnablePopup(OmbrelLanguage::Get(titleKey), OmbrelLanguage::Get(messageKey), OmbrelLanguage::Get(button1Key),
                OmbrelLanguage::Get(button2Key), std::move(action1), std::move(action2), input1, input2, useBackButton,
                std::move(exitAction), exitActionOnClose);
}

// Fills the popup as the full EnablePopup does but neither opens the window nor logs; a later
// EnablePopup without arguments can open it.
void CUIManager::SetupPopup(const std::string& title, const std::string& message, const std::string& button1Text,
                            const std::string& button2Text, Callback callback1, Callback callback2, eGameInput input1,
                            eGameInput input2, bool useBackButton, Callback exitCallback, bool restrictExitCallback)
{
    if (!m_popup)
        InitPopup();
    ModalPopup* popup = m_popup.get();
    if (popup == nullptr)
        return;
    popup->SetMode(ModalPopup::PopupMode::k2Buttons);
    // restrictExitCallback lands in the same argument that exitCallbackOnClose fills in
    // EnablePopup, so true means the same to the popup in both calls.
    popup->EnablePopup(title, message, button1Text, button2Text, std::move(callback1), std::move(callback2), input1, input2,
                       useBackButton, std::move(exitCallback), restrictExitCallback);
}

void CUIManager::EnableLoadingUI()
{
    // There is no lookup here: until SetPopup or InitPopup has set m_popup, the request is
    // silently dropped. EnableWaitingUI follows the same rule.
    if (ModalPopup* popup = m_popup.get())
    {
        OpenPopupWindow();
        popup->EnableLoadingUI();
    }
}

void CUIManager::EnableWaitingUI(bool showSpinner)
{
    if (ModalPopup* popup = m_popup.get())
    {
        OpenPopupWindow();
        popup->EnableWaitingUI(showSpinner);
    }
}

void CUIManager::EnablePrivacyPolicyTermsUI()
{
    // Looks the popup up as the text popups do, so this can be the first popup ever asked for.
    if (!m_popup)
        InitPopup();
    if (ModalPopup* popup = m_popup.get())
    {
        popup->SetMode(ModalPopup::PopupMode::k2Buttons);
        OpenPopupWindow();
        CommonTools::Output::Msg("CUIManager: the terms popup");
        popup->EnablePrivacyPolicyTerms();
    }
}

void CUIManager::EnableConfirmPostPopup(Object* image, bool isFacebook, std::function<void(const std::string&)> confirmCB,
                                        Callback cancelCB)
{
    // Without a popup neither callback is called, so a caller cannot count on getting an answer.
    if (ModalPopup* popup = m_popup.get())
    {
        OpenPopupWindow();
        popup->EnableConfirmPostPopup(image, isFacebook, std::move(confirmCB), std::move(cancelCB));
    }
}

void CUIManager::EnableConfirmPostUploadingUI()
{
    // Changes only the popup's state and does not open the window, which EnableConfirmPostPopup is
    // expected to have done.
    if (ModalPopup* popup = m_popup.get())
        popup->EnableConfirmPostUploadingUI();
}

void CUIManager::DisableConfirmPostUploadingUI()
{
    if (ModalPopup* popup = m_popup.get())
        popup->DisableConfirmPostUploadingUI();
}

void CUIManager::DisableWaitingUI()
{
    if (ModalPopup* popup = m_popup.get())
        popup->DisableWaitingUI();
}

void CUIManager::DisablePopup()
{
    // Closing goes through the popup's own CloseWindow instead of the window manager.
    if (ModalPopup* popup = m_popup.get())
        popup->CloseWindow();
}

// Not a plain query: it may look the popup up and store it, so after a true result the calls that
// skip the lookup work as well.
bool CUIManager::CanShowPopup()
{
    if (!m_popup)
        InitPopup();
    return m_popup.get() != nullptr;
}

// This and the three queries below answer false when there is no popup, and none of them looks it
// up.
bool CUIManager::PopupEnabled() const { return m_popup && m_popup->IsActive(); }
bool CUIManager::IsPopupActive() const { return m_popup && m_popup->IsPopupActive(); }
bool CUIManager::IsLoadingActive() const { return m_popup && m_popup->IsLoadingActive(); }
bool CUIManager::IsWaitingActive() const { return m_popup && m_popup->IsWaitingActive(); }

std::optional<CUIManager::PopupContent> CUIManager::shownPopup() const
{
    // A true answer also proves that m_popup is set, which makes the dereference below valid.
    if (!IsPopupActive())
        return std::nullopt;
    return m_popup->ShownContent();
}

void CUIManager::Shutdown()
{
    // Dropped first, because the subscription holds a pointer to this object.
    CWindowManager::s_uiSceneLoaded.Unsubscribe(this, &CUIManager::SceneLoaded);
    // Empties all the service's hooks at once.
    WWWManager::s_ui = {};
    s_uiCamera = nullptr;
    // Cleared before the instance is destroyed, so code that runs during the destruction finds no
    // manager instead of a half-destroyed one.
    s_uiManager = nullptr;
    // Last statement: this object goes with it.
    s_instance.reset();
}
