#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/ui/UICamera.h"
#include "foundation/util/IManagedSingleton.h"
#include "ui/input/eGameInput.h"
#include "ui/windows/UI3DCamera.h"

// The UI root: the shared popup and the UI scene. One of the two plain-object singletons that make
// themselves and register with the singleton manager.
class CUIManager : public IManagedSingleton
{
public:
    // What the shared popup window "ModalPopup" shows: texts already looked up, the button actions
    // (each may be empty) and the inputs that press the buttons.
    struct PopupContent
    {
        std::string title;
        std::string message;
        std::string button1;
        std::string button2;  // empty: a single button
        std::function<void()> action1;
        std::function<void()> action2;
        eGameInput input1 = eGameInput::kMenuSelect;
        eGameInput input2 = eGameInput::kMenuBack;
        bool useBackButton = false;
        std::function<void()> exitAction;
        bool exitActionOnClose = false;
    };

    // Creates the UI root once (a second call does nothing), initialises it, loading the UI scene
    // when asked, and registers it with the singleton manager.
    static void Create(bool loadScene);
    static CUIManager* Instance() { return s_instance.get(); }

    // The toolkit camera that raises every pointer event of the 2D UI; the input service switches it
    // off while game input is blocked. The UI root's set-up fills it in.
    static inline QuorvEngine::Ref<QuorvEngine::UICamera> s_uiCamera;
    // The camera that draws the 3D parts of the UI, or none; a location camera carries it while active.
    static inline QuorvEngine::Ref<UI3DCamera> s_ui3DCamera;
    // The UI root entity; the window manager rides under it. None until the UI root is set up.
    QuorvEngine::Ref<QuorvEngine::Entity> m_root;

    // Opens the shared popup with the texts of these localisation keys ("global" sheet; a missing key
    // gives the empty text). The one-button form goes back with kMenuBack.
    void EnableLocalizedPopup(std::string_view titleKey, std::string_view messageKey, std::string_view buttonKey,
                              std::function<void()> action, eGameInput input);
    void EnableLocalizedPopup(std::string_view titleKey, std::string_view messageKey, std::string_view button1Key,
                              std::string_view button2Key, std::function<void()> action1, std::function<void()> action2,
                              eGameInput input1, eGameInput input2, bool useBackButton, std::function<void()> exitAction,
                              bool exitActionOnClose);

    // The popup last opened, until it is closed. The popup window itself comes with the UI
    // framework; until then its content is kept here.
    const std::optional<PopupContent>& shownPopup() const { return m_shownPopup; }
    void DisablePopup() { m_shownPopup.reset(); }
    // A popup is up and waits for the player.
    bool IsModalActive() const { return m_shownPopup.has_value(); }
    // Opens the shared popup with texts already looked up.
    void EnablePopup(PopupContent content);

    // Forgets the UI root; the next Create makes a new one.
    void Shutdown() override;

    // Hides the whole UI (the UI root and the 3D UI camera) when it shows, and shows it again.
    void ToggleUI();

private:

    static inline std::unique_ptr<CUIManager> s_instance;
    std::optional<PopupContent> m_shownPopup;
};
