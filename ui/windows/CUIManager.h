#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/UICamera.h"
#include "foundation/util/IManagedSingleton.h"
#include "ui/input/eGameInput.h"
#include "ui/windows/UI3DCamera.h"

class ModalPopup;

namespace QuorvEngine {
class Camera;
class Object;
}  // namespace QuorvEngine

// The UI root service: finds or makes the UI root and its UI camera, holds the cameras of the 3D UI,
// knows the full-screen scale and is the one door to the shared popup "ModalPopup". One of the two
// plain-object singletons that make themselves and register with the singleton manager.
class CUIManager : public IManagedSingleton
{
public:
    using Callback = std::function<void()>;

    // The eleven arguments of the popup's message form in one record, and what the popup shows now.
    struct PopupContent
    {
        std::string title;
        std::string message;
        std::string button1;
        std::string button2;  // empty: a single button
        Callback action1;
        Callback action2;
        eGameInput input1 = eGameInput::kMenuSelect;
        eGameInput input2 = eGameInput::kMenuBack;
        bool useBackButton = false;
        Callback exitAction;
        bool exitActionOnClose = false;
    };

    static constexpr std::string_view c_popupName = "ModalPopup";

    // Creates the UI root once (a second call does nothing), initialises it with the same flag and
    // registers it with the singleton manager.
    static void Create(bool loadScene);
    static CUIManager* Instance() { return s_uiManager; }
    static CUIManager* Singleton() { return s_uiManager; }

    // With loadScene, takes the "UIRoot" already in the loaded scenes; otherwise instantiates the
    // built-in "UI/UIRoot" and "UI/UI3DCamera" and has the window manager made from its resource.
    void Init(bool loadScene);
    // The UI-scene-loaded listener: only removes itself.
    void SceneLoaded();
    // Moves the root to the entry scene and takes the UI camera of its child "Camera".
    void SetupUIRoot();
    // Stores the 3D UI camera component and the toolkit and engine cameras among its children.
    static void SetupUI3DCamera(UI3DCamera* camera);

    // The single instance.
    static inline CUIManager* s_uiManager = nullptr;
    // The toolkit camera that raises every pointer event of the 2D UI; the input service switches it
    // off while game input is blocked.
    static inline QuorvEngine::Ref<QuorvEngine::UICamera> s_uiCamera;
    // The toolkit camera and the engine camera of the 3D UI, and its component.
    static inline QuorvEngine::Ref<QuorvEngine::UICamera> s_ui3DUICamera;
    static inline QuorvEngine::Ref<QuorvEngine::Camera> s_uiCamera3D;
    static inline QuorvEngine::Ref<UI3DCamera> s_ui3DCamera;

    QuorvEngine::Ref<QuorvEngine::Entity> m_root;
    QuorvEngine::Ref<ModalPopup> m_popup;
    QuorvEngine::Vector3 m_fullScreenScale;

    QuorvEngine::Vector3 FullScreenScale() const { return m_fullScreenScale; }
    static QuorvEngine::Vector2 NativeResolution() { return QuorvEngine::Vector2(1.0f, 1.0f); }
    // The toolkit root's active height in UI units (0 without a root).
    int32_t ActiveHeight() const;
    // The active height stretched to the screen's aspect, truncated.
    int32_t ActiveWidth() const;
    // The engine camera beside the UI camera, or none.
    static QuorvEngine::Camera* CameraComponent();
    // Flips the UI root on or off; the 3D UI's toolkit camera follows.
    void ToggleUI();
    static void ShowHighlight(QuorvEngine::Entity* object, bool show);
    static void EnableButton(QuorvEngine::Entity* object, bool enabled);

    // ---- the shared popup ----
    void SetPopup(ModalPopup* popup);
    void InitPopup();
    // Opens the popup without changing its form.
    void EnablePopup();
    void EnablePopup(const std::string& title, const std::string& message, const std::string& button, Callback callback,
                     eGameInput input);
    void EnablePopup(const std::string& title, const std::string& message, const std::string& button1Text,
                     const std::string& button2Text, Callback callback1, Callback callback2, eGameInput input1,
                     eGameInput input2, bool useBackButton, Callback exitCallback, bool exitCallbackOnClose);
    void EnablePopup(PopupContent content);
    void EnableLocalizedPopup(std::string_view titleKey, std::string_view messageKey, std::string_view buttonKey,
                              Callback action, eGameInput input);
    void EnableLocalizedPopup(std::string_view titleKey, std::string_view messageKey, std::string_view button1Key,
                              std::string_view button2Key, Callback action1, Callback action2, eGameInput input1,
                              eGameInput input2, bool useBackButton, Callback exitAction, bool exitActionOnClose);
    // The full form without opening the window.
    void SetupPopup(const std::string& title, const std::string& message, const std::string& button1Text,
                    const std::string& button2Text, Callback callback1, Callback callback2, eGameInput input1,
                    eGameInput input2, bool useBackButton, Callback exitCallback, bool restrictExitCallback);
    void EnableLoadingUI();
    void EnableWaitingUI(bool showSpinner);
    void EnablePrivacyPolicyTermsUI();
    void EnableConfirmPostPopup(QuorvEngine::Object* image, bool isFacebook, std::function<void(const std::string&)> confirmCB,
                                Callback cancelCB);
    void EnableConfirmPostUploadingUI();
    void DisableConfirmPostUploadingUI();
    void DisableWaitingUI();
    void DisablePopup();
    bool PopupEnabled() const;
    bool IsModalActive() const { return PopupEnabled(); }
    // Whether a popup asked for now would be shown: its window has come in with the UI. Before that
    // a popup is dropped, so a question that must be answered waits for this.
    bool CanShowPopup();
    bool IsPopupActive() const;
    bool IsLoadingActive() const;
    bool IsWaitingActive() const;

    // The message form the popup shows now (its message panel active), or none.
    std::optional<PopupContent> shownPopup() const;

    // Forgets the UI root; the next Create makes a new one.
    void Shutdown() override;

private:
    // Opens the window "ModalPopup" through the window manager, reopen false.
    void OpenPopupWindow();

    static inline std::unique_ptr<CUIManager> s_instance;
};
