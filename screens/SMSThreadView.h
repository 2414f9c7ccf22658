#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/ZaltAudioManager.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "foundation/util/CEntityPool.h"

class CUIEventReceiver;
class ContactUI;
class TextMessageUI;

namespace QuorvEngine {
class Component;
class Entity;
class UIGrid;
class UIScrollView;
class UITable;
}  // namespace QuorvEngine
namespace PlotloomData {
class SMSObject;
class SMSTextObject;
}  // namespace PlotloomData

// What the journal's message tab and the burner phone share: the contact rows and message bubbles
// with their pools, the two scroll views and their arrows, the reveal of a newly delivered thread
// bubble by bubble with typing dots and phone cues, and the scrolling to a highlighted row. The
// owner says which view is active and which thread is the new one.
class SMSThreadView
{
public:
    static constexpr int32_t c_numMessages = 20;
    static constexpr float c_scrollSpeed = 1.2f;
    static constexpr float c_newMsgSpeed = 0.6f;
    static constexpr float c_newMsgWait = 0.5f;
    static constexpr float c_amtPerContact = 111.0f;

    QuorvEngine::Ref<CUIEventReceiver> m_arrowUp;
    QuorvEngine::Ref<CUIEventReceiver> m_arrowDown;
    QuorvEngine::Ref<ContactUI> m_contact;
    QuorvEngine::Ref<QuorvEngine::UIGrid> m_contactGrid;
    QuorvEngine::Ref<QuorvEngine::UIScrollView> m_contactScrollView;
    QuorvEngine::Ref<TextMessageUI> m_message;
    QuorvEngine::Ref<QuorvEngine::UITable> m_messageTable;
    QuorvEngine::Ref<QuorvEngine::UIScrollView> m_messageScrollView;

    std::unique_ptr<CEntityPool> m_contactPool;
    std::unique_ptr<CEntityPool> m_messagePool;
    std::vector<TextMessageUI*> m_activeMessages;
    QuorvEngine::Coroutine m_activeCR;
    int32_t m_currentIndex = 0;
    float m_scrollStartingPos = 0.0f;
    std::vector<ContactUI*> m_newContacts;
    std::vector<ContactUI*> m_oldContacts;
    ZaltAudioManager::PlayToken* m_TypingToken = nullptr;
    uint32_t m_typingTokenID = 0;
    QuorvEngine::Vector2 s_scrollAmt{0.0f, 0.03f};
    // The row last highlighted by key or pad.
    int32_t m_highlightedContact = -1;

    SMSThreadView() = default;
    // A copied screen keeps the template's widgets; its pools and reveal are its own, made at its Init.
    SMSThreadView(const SMSThreadView& other);
    SMSThreadView& operator=(const SMSThreadView&) = delete;
    virtual ~SMSThreadView();

    // Arrow callbacks, scroll notices and the two pools (contacts rows made now, 20 bubbles).
    void InitThreadView(int32_t contactRows);
    // Rows and bubbles back to their pools; both contact lists emptied.
    void ReleaseRows();
    void ReleaseBubbles();

    void AddMessage(PlotloomData::SMSTextObject* textMessage);
    ContactUI* AddContact(const std::string& contactName, int32_t newMessages);
    void ContactHighlighted(int32_t index);
    void SetupMessageScrollView();
    void PauseTypingSound(bool pause);
    void StopTypingSound();
    // The reveal routine and the typing cue, when the queue holds bubbles.
    void StartReveal();
    // Ends the reveal early as its own end does: the time scale goes back to 0 under a pause.
    void StopReveal();
    bool Revealing() const;

    void UpArrowClicked(CUIEventReceiver* receiver);
    void DownArrowClicked(CUIEventReceiver* receiver);
    void UpArrowPressed(CUIEventReceiver* receiver);
    void DownArrowPressed(CUIEventReceiver* receiver);
    void UpdateArrows();
    void OnPan(QuorvEngine::Entity* object, QuorvEngine::Vector2 delta);
    void SubscribePan();
    void UnsubscribePan();
    // The scroll view of the active view: the contact list, the conversation or none.
    QuorvEngine::UIScrollView* ActiveScrollView() const;
    // Arrows shown as the given view can move; a list reset puts it at its start.
    void ResetContactScroll();
    // The arrows take input as their owner does. Panning and the pad's selection belong to a shown
    // conversation that takes input; the contact list, or an owner not taking input, has neither.
    void UpdateViewAcceptingInput(bool accepting);
    // Under the pad the selection follows the shown view: none on the contact list, the conversation's
    // scroll view on a conversation. Other schemes keep what they have.
    void SelectForControlScheme();

    QuorvEngine::Routine CR_ActiveMessages();

protected:
    virtual QuorvEngine::Component* ViewHost() = 0;
    virtual bool ContactViewActive() const = 0;
    virtual bool ConversationViewActive() const = 0;
    // The thread delivered last and still to be revealed; none when there is none.
    virtual PlotloomData::SMSObject* NewThread() const = 0;

private:
    void ShowArrow(const QuorvEngine::Ref<CUIEventReceiver>& arrow, bool shown);
    void ArrowStep(float direction);
    bool m_clickEndsHold = false;
    // Kept apart from the routine's handle: the engine ends a routine itself when its host goes inactive.
    bool m_revealing = false;
};
