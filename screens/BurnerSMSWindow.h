#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "screens/SMSThreadView.h"
#include "ui/windows/CWindow.h"

class BottomRightButtons;
class ButtonMenu;
class JournalSelectionUI;

namespace QuorvEngine {
class Entity;
}

// The window "BurnerSMSWindow": the second phone, which shows only the burner threads. It reads the
// journal's thread store, lists the contacts and shows one conversation in delivery order; a thread
// delivered and not yet opened opens the phone straight on its conversation. While it is open the game
// is paused and the main camera blurred; closing it silences the voice of the message that opened it.
class BurnerSMSWindow : public CModalWindow, public SMSThreadView
{
    QUORV_TYPE(BurnerSMSWindow, CModalWindow)

public:
    enum class eSMSOption : int32_t
    {
        kSelect = 0,
        kBack = 1,
        kExit = 2,
    };

    static constexpr std::string_view c_windowName = "BurnerSMSWindow";
    static constexpr int32_t c_numContacts = 1;

    QuorvEngine::Ref<BottomRightButtons> m_options;
    QuorvEngine::Ref<ButtonMenu> m_contactMenu;
    QuorvEngine::Ref<QuorvEngine::Entity> m_messagesParent;
    std::vector<JournalSelectionUI*> m_contacts;
    std::vector<std::string> m_currentContacts;
    std::string m_currentContact;
    int32_t m_currentContactIndex = 0;
    bool m_showBack = true;
    // Not owned: the burner thread delivered last and not yet opened.
    static inline PlotloomData::SMSObject* s_newSMS = nullptr;

    bool DarkenBackground() const override { return false; }
    bool ColliderEnabled() const override { return false; }
    void OnOpen() override;
    void UpdateAcceptingInput() override;
    void _Close() override;
    void ResetWindow() override;
    void Back() override;

    void SelectPressed();
    void ExitPressed();
    void EnableBack(bool enable);
    void ShowOptions(bool showSelect, bool showBack, bool showExit);
    void SetupSelection();
    void SetupSpecific();
    void SetupPage();
    void BackInSpecific();
    void ResetObjects();
    void SetControlType();

    // Every frame while open: the journal input leaves when back is allowed.
    void Update() override;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    QuorvEngine::Component* ViewHost() override { return this; }
    bool ContactViewActive() const override;
    bool ConversationViewActive() const override;
    PlotloomData::SMSObject* NewThread() const override { return s_newSMS; }
};
