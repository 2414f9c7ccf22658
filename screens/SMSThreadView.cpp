/*
 * Drives a scrolling list of contact rows and a scrolling column of message bubbles for the screen
 * that derives from it, taking the widgets from two pools. InitThreadView has to run first,
 * because AddContact and AddMessage add nothing until the pools exist. AddMessage queues the
 * bubbles of the thread the owner reports as new and shows just the first; StartReveal then starts
 * a coroutine that walks the queue and shows the rest. Arrow clicks, holds and panning act on the
 * scroll view chosen by the owner's two view queries.
 */
#include "screens/SMSThreadView.h"

#include <algorithm>

#include <fmt/format.h>

#include "audio/ZaltAudioVoice.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/InvariantText.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UITweener.h"
#include "engine/ui/UIWidget.h"
#include "foundation/output/Output.h"
#include "foundation/util/CEntityPool.h"
#include "game/master/GameMaster.h"
#include "screens/JournalWindow.h"
#include "screens/TextMessageUI.h"
#include "story/SMSObject.h"
#include "story/SMSTextObject.h"
#include "ui/hub/BrimorUI.h"
#include "ui/widgets/CTweenResetter.h"
#include "ui/widgets/ContactUI.h"
#include "ui/windows/CUIEventReceiver.h"

using QuorvEngine::Vector2;
using QuorvEngine::Vector3;

// The members left out start at their defaults. The row and bubble lists point into the other
// object's pools, and its coroutine handle and typing voice ID belong to a reveal this copy did
// not start.
SMSThreadView::SMSThreadView(const SMSThreadView& other)
    : m_arrowUp(other.m_arrowUp),
      m_arrowDown(other.m_arrowDown),
      m_contact(other.m_contact),
      m_contactGrid(other.m_contactGrid),
      m_contactScrollView(other.m_contactScrollView),
      m_message(other.m_message),
      m_messageTable(other.m_messageTable),
      m_messageScrollView(other.m_messageScrollView),
      s_scrollAmt(other.s_scrollAmt)
{
}

SMSThreadView::~SMSThreadView() = default;

namespace {

std::unique_ptr<CEntityPool> MakePool(CEntityPoolObject* source, QuorvEngine::Transform* parent, int32_t copies)
{
    // Without a template there is no pool, and the methods that use one test for that.
    if (source == nullptr)
        return nullptr;
    // Grows one row at a time once the copies made now are out, without an upper bound.
    auto pool = std::make_unique<CEntityPool>(source->entity(), parent != nullptr ? parent : source->transform()->parent(), copies, 0);
    // The template joins the pool as one more usable object, so it is hidden first and does not
    // show as an empty row or bubble.
    source->entity()->SetActive(false);
    pool->Add(source);
    return pool;
}

}  // namespace

void SMSThreadView::InitThreadView(int32_t contactRows)
{
    // The lambdas hold this pointer, so they are valid only while this view stays alive at the
    // same address.
    if (CUIEventReceiver* up = m_arrowUp.get()) {
        up->m_clickedCallback = [this](CUIEventReceiver* r) { UpArrowClicked(r); };
        up->m_holdCallback = [this](CUIEventReceiver* r) { UpArrowPressed(r); };
    }
    if (CUIEventReceiver* down = m_arrowDown.get()) {
        down->m_clickedCallback = [this](CUIEventReceiver* r) { DownArrowClicked(r); };
        down->m_holdCallback = [this](CUIEventReceiver* r) { DownArrowPressed(r); };
    }
    for (QuorvEngine::UIScrollView* view : {m_contactScrollView.get(), m_messageScrollView.get()}) {
        if (view == nullptr)
            continue;
        view->onDragFinished.Subscribe(this, &SMSThreadView::UpdateArrows);
        view->onStoppedMoving.Subscribe(this, &SMSThreadView::UpdateArrows);
    }
    // An existing pool is kept when this runs again. Without a grid the rows go under the
    // template's own parent.
    if (!m_contactPool)
        m_contactPool = MakePool(m_contact.get(), m_contactGrid ? m_contactGrid->transform() : nullptr, contactRows);
    if (!m_messagePool)
        m_messagePool = MakePool(m_message.get(), m_messageTable ? m_messageTable->transform() : nullptr, c_numMessages);
    // This is room for 40 bubbles, not a limit: a longer thread just makes the vector grow.
    m_activeMessages.reserve(c_numMessages * 2);
    m_newContacts.reserve(16);
    m_oldContacts.reserve(16);
}

void SMSThreadView::ReleaseRows()
{
    // Both lists hold plain pointers to pooled rows, so they are emptied together with the
    // release; otherwise they would point at rows that may be handed out again.
    if (m_contactPool)
        m_contactPool->ReleaseAllObjects();
    m_newContacts.clear();
    m_oldContacts.clear();
}

void SMSThreadView::ReleaseBubbles()
{
    // Stop a running reveal before calling this, since the routine indexes the queue again after
    // its waits. m_currentIndex is not reset here, so bubble numbering goes on from where it was.
    m_activeMessages.clear();
    if (m_messagePool)
        m_messagePool->ReleaseAllObjects();
}

// ---- rows and bubbles ----

ContactUI* SMSThreadView::AddContact(const std::string& contactName, int32_t newMessages)
{
    // A missing pool, an empty result and an object of another type all end up as null here.
    auto* row = m_contactPool ? dynamic_cast<ContactUI*>(m_contactPool->GetObject(true)) : nullptr;
    if (row == nullptr)
        return nullptr;
    row->m_tab = this;
    row->Setup(contactName, newMessages);
    // The number in the name is the list's size before the row is added, so the first unread
    // contact is New00 and the third read one is Old02.
    std::vector<ContactUI*>& list = newMessages > 0 ? m_newContacts : m_oldContacts;
    row->entity()->SetName(fmt::format("{}{:02}", newMessages > 0 ? "New" : "Old", list.size()));
    list.push_back(row);
    CommonTools::Output::Msg(fmt::format("SMS contact row {} {} new {}", row->entity()->name(), contactName, newMessages));
    return row;
}

void SMSThreadView::AddMessage(PlotloomData::SMSTextObject* textMessage)
{
    if (textMessage == nullptr || !m_messagePool)
        return;
    PlotloomData::SMSObject* thread = textMessage->SMSParent();
    auto* bubble = dynamic_cast<TextMessageUI*>(m_messagePool->GetObject(true));
    if (bubble == nullptr)
        return;
    // Taken before the push below, because it marks the first bubble of a new thread. With three
    // messages, the first is active at once and the other two stay inactive until the reveal
    // reaches them. Bubbles of a thread that is not new never enter the queue, so they do not turn
    // this false.
    const bool queueWasEmpty = m_activeMessages.empty();
    const bool tweenIn = thread != nullptr && !thread->Seen() && queueWasEmpty;
    bubble->Setup(textMessage, m_currentIndex, tweenIn);
    bubble->entity()->SetName(fmt::format("TextMessage{:02}", m_currentIndex));
    // The null test matters: a message without a parent thread would otherwise match an owner that
    // has no new thread.
    const bool isNew = thread != nullptr && thread == NewThread();
    if (isNew) {
        bubble->entity()->SetActive(queueWasEmpty);
        m_activeMessages.push_back(bubble);
    }
    CommonTools::Output::Msg(fmt::format("SMS bubble {} {} height {}{}", bubble->entity()->name(), TextMessageUI::LayoutName(bubble->m_layout),
                                         bubble->BackgroundHeight(), isNew ? (queueWasEmpty ? " new" : " waiting") : ""));
    ++m_currentIndex;
}

// ---- scrolling ----

QuorvEngine::UIScrollView* SMSThreadView::ActiveScrollView() const
{
    // The contact list wins if the owner reports both views as active.
    if (ContactViewActive())
        return m_contactScrollView.get();
    if (ConversationViewActive())
        return m_messageScrollView.get();
    return nullptr;
}

void SMSThreadView::ShowArrow(const QuorvEngine::Ref<CUIEventReceiver>& arrow, bool shown)
{
    if (arrow && arrow->entity()->activeSelf() != shown)
        arrow->entity()->SetActive(shown);
}

void SMSThreadView::UpdateArrows()
{
    // With neither view active the pointer is null and both arrows are hidden.
    const QuorvEngine::UIScrollView* view = ActiveScrollView();
    ShowArrow(m_arrowUp, view != nullptr && view->CanMoveTowardStart());
    ShowArrow(m_arrowDown, view != nullptr && view->CanMoveTowardEnd());
}

void SMSThreadView::OnPan(QuorvEngine::Entity* /*object*/, Vector2 delta)
{
    if (QuorvEngine::UIScrollView* view = ActiveScrollView()) {
        // Only the vertical part counts. A held up arrow passes 0.03, which becomes 0.036 per
        // callback, and a held down arrow gives -0.036.
        view->Pan(delta.y * c_scrollSpeed);
        UpdateArrows();
    }
}

void SMSThreadView::SubscribePan() { QuorvEngine::UICamera::onPan.Subscribe(this, &SMSThreadView::OnPan); }

void SMSThreadView::UnsubscribePan() { QuorvEngine::UICamera::onPan.Unsubscribe(this, &SMSThreadView::OnPan); }

void SMSThreadView::UpArrowPressed(CUIEventReceiver* /*receiver*/)
{
    // Tells ArrowStep that this press has already scrolled, so the click that follows must not add
    // a step.
    m_clickEndsHold = true;
    OnPan(nullptr, s_scrollAmt);
}

void SMSThreadView::DownArrowPressed(CUIEventReceiver* /*receiver*/)
{
    m_clickEndsHold = true;
    OnPan(nullptr, Vector2(-s_scrollAmt.x, -s_scrollAmt.y));
}

void SMSThreadView::ArrowStep(float direction)
{
    // The click that ends a hold has scrolled already.
    if (m_clickEndsHold) {
        // The flag is used up by one click, so the next plain click steps again.
        m_clickEndsHold = false;
        return;
    }
    QuorvEngine::UIScrollView* view = ActiveScrollView();
    if (view != nullptr) {
        // One click moves the view by one contact row, also in a conversation, and falls back to
        // 111 without a grid.
        const float step = m_contactGrid ? m_contactGrid->cellHeight : c_amtPerContact;
        view->MoveRelative(Vector3(0.0f, direction * step, 0.0f));
        view->RestrictWithinBounds();
    }
    UpdateArrows();
}

void SMSThreadView::UpArrowClicked(CUIEventReceiver* /*receiver*/) { ArrowStep(-1.0f); }

void SMSThreadView::DownArrowClicked(CUIEventReceiver* /*receiver*/) { ArrowStep(1.0f); }

void SMSThreadView::ContactHighlighted(int32_t index)
{
    m_highlightedContact = index;
    QuorvEngine::UIScrollView* view = m_contactScrollView.get();
    if (view == nullptr || view->viewHeight <= 0.0f)
        return;
    // Scrolls just far enough to bring the whole row into view. With a start of 0 and a view 444
    // high, row 5 spans 555 to 666, so from y 0 the view moves by 222. Going back to row 1, whose
    // top is 111, moves it by -111. A row already in view causes no move.
    const float top = static_cast<float>(index) * c_amtPerContact + m_scrollStartingPos;
    const float y = view->transform()->localPosition().y;
    if (y > top) {
        view->MoveRelative(Vector3(0.0f, top - y, 0.0f));
    } else {
        const float bottom = static_cast<float>(index + 1) * c_amtPerContact + m_scrollStartingPos;
        if (bottom > y + view->viewHeight)
            view->MoveRelative(Vector3(0.0f, bottom - (y + view->viewHeight), 0.0f));
    }
    view->RestrictWithinBounds();
    ShowArrow(m_arrowUp, view->CanMoveTowardStart());
    ShowArrow(m_arrowDown, view->CanMoveTowardEnd());
}

void SMSThreadView::ResetContactScroll()
{
    QuorvEngine::UIScrollView* view = m_contactScrollView.get();
    if (view != nullptr) {
        const float cell = m_contactGrid ? m_contactGrid->cellHeight : c_amtPerContact;
        // Counts the rows in both lists, so the contacts must be added before this call. Twelve
        // rows of 111 give a height of 1332.
        view->SetContentHeight(cell * static_cast<float>(m_newContacts.size() + m_oldContacts.size()));
        view->ResetPosition(false);
        // ContactHighlighted measures row positions from this resting place, so it is read after
        // the reset.
        m_scrollStartingPos = view->transform()->localPosition().y;
    }
    ShowArrow(m_arrowUp, false);
    ShowArrow(m_arrowDown, view != nullptr && view->CanMoveTowardEnd());
}

void SMSThreadView::UpdateViewAcceptingInput(bool accepting)
{
    for (CUIEventReceiver* arrow : {m_arrowUp.get(), m_arrowDown.get()}) {
        if (arrow != nullptr)
            arrow->UpdateAcceptingInput(accepting);
    }
    // The contact list is handled like a view without input: no panning and no selected object.
    if (!accepting || ContactViewActive()) {
        UnsubscribePan();
        QuorvEngine::UICamera::SetSelectedObject(nullptr);
    } else if (ConversationViewActive()) {
        SubscribePan();
        if (m_messageScrollView)
            QuorvEngine::UICamera::SetSelectedObject(m_messageScrollView->entity());
    }
}

void SMSThreadView::SelectForControlScheme()
{
    if (BrimorUI::CurrentScheme() != QuorvEngine::UICamera::ControlScheme::Controller)
        return;
    if (ContactViewActive())
        QuorvEngine::UICamera::SetSelectedObject(nullptr);
    else if (ConversationViewActive() && m_messageScrollView)
        QuorvEngine::UICamera::SetSelectedObject(m_messageScrollView->entity());
}

void SMSThreadView::SetupMessageScrollView()
{
    // The table is laid out before the scroll view is given its height and position.
    if (QuorvEngine::UITable* table = m_messageTable.get())
        table->Reposition();
    QuorvEngine::UIScrollView* view = m_messageScrollView.get();
    if (view == nullptr)
        return;
    // The table stacks the shown bubbles, each its box high plus the padding above and below.
    float height = 0.0f;
    if (const QuorvEngine::UITable* table = m_messageTable.get()) {
        const QuorvEngine::Transform* content = table->transform();
        for (int32_t i = 0; i < content->childCount(); ++i) {
            const QuorvEngine::Entity* child = content->GetChild(i)->entity();
            const auto* bubble = child->GetComponent<TextMessageUI>();
            // Bubbles still waiting for their turn are inactive and add no height. Two shown
            // bubbles of 60 and 90 with a vertical padding of 5 give 70 + 100 = 170.
            if (bubble != nullptr && child->activeSelf())
                height += static_cast<float>(bubble->BackgroundHeight()) + 2.0f * table->padding.y;
        }
    }
    view->SetContentHeight(height);
    // A conversation taller than the view is anchored at the bottom, so the latest message shows;
    // a shorter one starts at the top.
    const bool tall = height > view->viewHeight;
    view->ResetPosition(tall);
    CommonTools::Output::Msg(fmt::format("SMS conversation height {} anchored {}", static_cast<int32_t>(height), tall ? "bottom" : "top"));
}

// ---- the reveal ----

void SMSThreadView::PauseTypingSound(bool pause)
{
    if (m_TypingToken == nullptr)
        return;
    // The voice is looked up by ID on each call, and when none is found there is nothing to pause.
    if (ZaltAudioVoice* voice = m_TypingToken->GetVoice(m_typingTokenID)) {
        if (pause)
            voice->Pause(m_typingTokenID);
        else
            voice->Unpause(m_typingTokenID);
    }
}

void SMSThreadView::StopTypingSound()
{
    if (m_TypingToken == nullptr)
        return;
    if (ZaltAudioVoice* voice = m_TypingToken->GetVoice(m_typingTokenID))
        voice->Stop(m_typingTokenID, -1.0f);
}

bool SMSThreadView::Revealing() const { return m_revealing; }

void SMSThreadView::StartReveal()
{
    // An empty queue means no thread is waiting to be revealed, so neither routine nor sound
    // starts.
    if (m_activeMessages.empty())
        return;
    QuorvEngine::Component* host = ViewHost();
    if (host == nullptr)
        return;
    m_revealing = true;
    m_activeCR = host->StartCoroutine(CR_ActiveMessages());
    CommonTools::Output::Msg("Journal cue " + JournalWindow::s_TypingParams.ClipName);
    // The cue starts at once, while the routine is still in its first wait. The returned ID is
    // what the pause and stop calls use to find this voice.
    if (ZaltAudioManager* audio = ZaltAudioManager::Singleton())
        m_typingTokenID = audio->PlaySound(JournalWindow::s_TypingParams, m_TypingToken, m_typingTokenID, 0, -1.0f, false);
}

void SMSThreadView::StopReveal()
{
    // Remembered before the flag is cleared, so that calling this with no reveal running leaves
    // the time scale alone.
    const bool running = m_revealing;
    m_revealing = false;
    if (m_activeCR) {
        if (QuorvEngine::Component* host = ViewHost())
            host->StopCoroutine(m_activeCR);
        m_activeCR = {};
    }
    StopTypingSound();
    // The routine set the time scale to 1 for its waits; stopped early it puts it back as its end does.
    if (running) {
        CommonTools::Output::Msg("SMS reveal stopped");
        const GameMaster* master = GameMaster::Instance();
        if (master != nullptr && master->Paused())
            QuorvEngine::Time::SetTimeScale(0.0f);
    }
}

QuorvEngine::Routine SMSThreadView::CR_ActiveMessages()
{
    // The waits below need running time; under a pause, with the scale at 0, they would not end.
    QuorvEngine::Time::SetTimeScale(1.0f);
    co_await QuorvEngine::WaitForSeconds{c_newMsgWait};
    static constexpr const char* dots[3] = {".", "..", "..."};
    // Bubble 0 was shown by AddMessage, so the loop starts at 1. Each bubble takes three dot steps
    // and a closing wait of 0.6 seconds each, 2.4 in all; a thread of three messages needs about
    // 0.5 + 4.8 = 5.3 seconds.
    for (size_t i = 1; i < m_activeMessages.size(); ++i) {
        co_await QuorvEngine::WaitForEndOfFrame{};
        TextMessageUI* bubble = m_activeMessages[i];
        bubble->entity()->SetActive(true);
        float factor = 1.0f;
        // Later bubbles take over the progress of the first bubble's tween instead of playing
        // their own from the start; without such a tween they count as finished.
        if (const TextMessageUI* first = m_activeMessages[0]; first->m_tween && !first->m_tween->m_tweens.empty() && first->m_tween->m_tweens[0])
            factor = first->m_tween->m_tweens[0]->tweenFactor();
        bubble->SetTweenFactor(factor, true);
        bubble->ShowMinBG();
        const std::string* sender = bubble->sender();
        const bool mine = sender != nullptr && QuorvEngine::ToLowerInvariant(*sender).find("quenna") != std::string::npos;
        for (int32_t d = 0; d < 3; ++d) {
            bubble->SetMessageText(dots[d]);
            // The bubble has just become active, so the column is laid out once here, and the
            // later dots reuse that layout. The typing sound is heard only for the sender tested
            // above and is paused for others.
            if (d == 0) {
                SetupMessageScrollView();
                PauseTypingSound(!mine);
            }
            CommonTools::Output::Msg(fmt::format("SMS typing {} {}{}", bubble->entity()->name(), dots[d], mine ? " (typing heard)" : ""));
            co_await QuorvEngine::WaitForSeconds{c_newMsgSpeed};
        }
        // Silences the typing before the text appears, so it does not run on under the message
        // cue.
        PauseTypingSound(true);
        bubble->ShowFullMessage();
        if (sender != nullptr && bubble->m_textMessage != nullptr) {
            const bool sent = QuorvEngine::ToLowerInvariant(*sender) == "quenna";
            JournalWindow::PlayCue(sent ? JournalWindow::s_SendPerams : JournalWindow::s_RecievedPerams);
        }
        // The full text can need a taller box than the dots, so the height and the anchor are
        // worked out again.
        SetupMessageScrollView();
        co_await QuorvEngine::WaitForSeconds{c_newMsgSpeed};
    }
    StopTypingSound();
    // The pause state is read now, not at the start, because it may have changed during the waits.
    const GameMaster* master = GameMaster::Instance();
    if (master != nullptr && master->Paused())
        QuorvEngine::Time::SetTimeScale(0.0f);
    CommonTools::Output::Msg("SMS reveal done");
    m_revealing = false;
    m_activeCR = {};
}
