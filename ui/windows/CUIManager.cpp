#include "ui/windows/CUIManager.h"

#include <utility>

#include "engine/core/Entity.h"
#include "foundation/text/OmbrelLanguage.h"
#include "foundation/util/CallRecorder.h"
#include "foundation/util/SingletonManager.h"
#include "ui/windows/UI3DCamera.h"

void CUIManager::Create(bool loadScene)
{
    CallRecorder::Record(loadScene ? "CUIManager.Create load scene" : "CUIManager.Create");
    if (s_instance)
        return;
    // Loading the UI scene comes with the UI framework's windows.
    s_instance = std::make_unique<CUIManager>();
    SingletonManager::RegisterSingleton(s_instance.get());
}

void CUIManager::EnableLocalizedPopup(std::string_view titleKey, std::string_view messageKey, std::string_view buttonKey,
                                      std::function<void()> action, eGameInput input)
{
    EnableLocalizedPopup(titleKey, messageKey, buttonKey, {}, std::move(action), {}, input, eGameInput::kMenuBack, false, {},
                         false);
}

void CUIManager::EnableLocalizedPopup(std::string_view titleKey, std::string_view messageKey, std::string_view button1Key,
                                      std::string_view button2Key, std::function<void()> action1,
                                      std::function<void()> action2, eGameInput input1, eGameInput input2,
                                      bool useBackButton, std::function<void()> exitAction, bool exitActionOnClose)
{
    CallRecorder::Record("CUIManager.EnableLocalizedPopup " + std::string(messageKey));
    PopupContent content;
    content.title = OmbrelLanguage::Get(titleKey);
    content.message = OmbrelLanguage::Get(messageKey);
    content.button1 = OmbrelLanguage::Get(button1Key);
    content.button2 = OmbrelLanguage::Get(button2Key);
    content.action1 = std::move(action1);
    content.action2 = std::move(action2);
    content.input1 = input1;
    content.input2 = input2;
    content.useBackButton = useBackButton;
    content.exitAction = std::move(exitAction);
    content.exitActionOnClose = exitActionOnClose;
    EnablePopup(std::move(content));
}

void CUIManager::EnablePopup(PopupContent content) { m_shownPopup = std::move(content); }

void CUIManager::Shutdown()
{
    s_uiCamera = nullptr;
    // Last statement: this object goes with it.
    s_instance.reset();
}

void CUIManager::ToggleUI()
{
    QuorvEngine::Entity* root = m_root.get();
    const bool show = root == nullptr || !root->activeSelf();
    if (root != nullptr)
        root->SetActive(show);
    if (UI3DCamera* camera = s_ui3DCamera.get())
        camera->entity()->SetActive(show);
}
