/*
 * Shows one short notice at a time, keeping its text, time-out, owner, key and callback in
 * statics. ShowInformMessage fills them and opens the window, and OnOpen starts the fade-in.
 * Update then watches for the story leaving the owner's node, the time-out and the key press; each
 * of these leads to ResetData(true), which drops the statics except the text and starts the
 * fade-out. The text stays until CloseWindow runs at the fade's end, so InformMessageRunning still
 * answers true during the fade.
 */
#include "screens/UserInformWindow.h"

#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UITweener.h"
#include "foundation/util/CallRecorder.h"
#include "game/master/GameMaster.h"
#include "story/GraphManager.h"
#include "ui/input/InputManager.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/ButtonTweener.h"
#include "ui/widgets/CTweenResetter.h"
#include "ui/windows/CWindowManager.h"

using DataEditor::Graph::EditableDataObjectGraphed;

QUORV_REGISTER_TYPE(UserInformWindow, "UserInformWindow", COverlayWindow)
{
    type.Field("m_displayButton", &UserInformWindow::m_displayButton);
    type.Field("m_tweenResetter", &UserInformWindow::m_tweenResetter);
}

// ------------------------------------------------------------------------------- the statics

bool UserInformWindow::ShowInformMessage(std::string_view message, float messageDuration, EditableDataObjectGraphed* owningNode, eGameInput boundKey,
                                         Callback callback)
{
    // Read before HandleInformData overwrites the text. A message that is still fading out counts
    // as showing.
    const bool wasEmpty = s_messageText.empty();
    HandleInformData(message, messageDuration, owningNode, boundKey, std::move(callback));
    if (CallRecorder::IsRecording())
        CallRecorder::Record("UserInformWindow.ShowInformMessage " + s_messageText);
    return wasEmpty;
}

// Replaces the previous message as a whole; its callback is dropped without being run. The statics
// are set before the window manager is looked up, so they hold the new message even when there is
// no manager.
void UserInformWindow::HandleInformData(std::string_view message, float messageDuration, EditableDataObjectGraphed* owningNode, eGameInput boundKey,
                                        Callback callback)
{
    if (messageDuration > 0.0f)
    {
        s_messageTimer.Init(messageDuration);
        s_messageTimer.Restart();
    }
    else
        s_messageTimer.Reset();
    s_owningNode = owningNode;
    s_requestedKey = boundKey;
    s_messageText = message;
    s_callback = std::move(callback);
    CWindowManager* windows = CWindowManager::Singleton();
    if (windows == nullptr)
        return;
    auto* window = CWindowManager::Find<UserInformWindow>();
    // A message shown while the last one fades out turns the fade back in; the close waiting on the
    // fade's end would otherwise take the new message with it.
    if (window != nullptr && window->m_closeOnFadeEnd && windows->IsWindowOpen(c_windowName))
        window->ResetData(false);
    windows->OpenWindow(c_windowName, false);
}

void UserInformWindow::UpdateInformMessage(std::string_view message)
{
    const CWindowManager* windows = CWindowManager::Singleton();
    if (windows == nullptr || !windows->IsWindowOpen(c_windowName))
        return;
    s_messageText = message;
    if (s_messageTimer.Running())
        s_messageTimer.Restart();
    if (CallRecorder::IsRecording())
        CallRecorder::Record("UserInformWindow.UpdateInformMessage " + s_messageText);
}

void UserInformWindow::Clear()
{
    s_owningNode = nullptr;
    if (auto* window = CWindowManager::Find<UserInformWindow>())
        window->ResetWindow();
}

void UserInformWindow::NodeUnloading(const EditableDataObjectGraphed* node)
{
    if (node != nullptr && s_owningNode == node)
        s_owningNode = nullptr;
}

void UserInformWindow::ResetStatics()
{
    s_messageText.clear();
    s_messageTimer = CTimer();
    s_owningNode = nullptr;
    s_requestedKey = eGameInput::kNone;
    s_callback = nullptr;
}

// ------------------------------------------------------------------------------- the window

void UserInformWindow::OnOpen()
{
    COverlayWindow::OnOpen();
    ResetData(false);
}

void UserInformWindow::ShowText()
{
    ButtonTweener* button = m_displayButton.get();
    OmbrelUiLabel* label = button != nullptr ? button->m_label.get() : nullptr;
    // An equal text is not written again: a warm frame allocates nothing.
    if (label != nullptr && label->text() != s_messageText)
        label->SetText(s_messageText);
}

// With isOut false this starts the fade-in and calls off a pending close; with true it ends the
// message's claims at once and leaves the closing to the end of the fade. Once the owner and key
// are reset, Update can no longer end the same message through them.
void UserInformWindow::ResetData(bool isOut)
{
    if (ButtonTweener* button = m_displayButton.get())
    {
        button->Init();
        ShowText();
    }
    CTweenResetter* fade = m_tweenResetter.get();
    if (fade != nullptr)
    {
        fade->Init();
        fade->m_playForward = !isOut;
    }
    QuorvEngine::UITweener* tween = fade != nullptr ? fade->m_tween.get() : nullptr;
    if (isOut)
    {
        s_messageTimer.Reset();
        s_owningNode = nullptr;
        s_callback = nullptr;
        s_requestedKey = eGameInput::kNone;
        // The flag is still set if a fade-out is already under way, so a second call adds no
        // second handler. The handler tests its Ref and the flag when it runs, because the window
        // may be gone or the close called off by then.
        if (tween != nullptr && !m_closeOnFadeEnd)
            tween->onFinished.emplace_back([self = QuorvEngine::Ref<UserInformWindow>(this)] {
                if (!self || !self->m_closeOnFadeEnd)
                    return;
                self->m_closeOnFadeEnd = false;
                self->CloseWindow();
            });
        m_closeOnFadeEnd = tween != nullptr;
    }
    else
    {
        // Removes the close handler of an interrupted fade-out. The whole list goes, including
        // handlers added to this tween elsewhere.
        if (tween != nullptr)
            tween->onFinished.clear();
        m_closeOnFadeEnd = false;
    }
    if (fade != nullptr)
        fade->ResetTweenIfChangingEnabled(true);
    // Without a fade there is nothing to wait for.
    if (isOut && tween == nullptr)
        CloseWindow();
}

void UserInformWindow::TriggerBoundKey()
{
    // The callback may show a new message; it is taken first so that the fade-out below is this one's.
    Callback callback = std::move(s_callback);
    s_callback = nullptr;
    if (callback)
        callback();
    ResetData(true);
}

// Clearing the text is what makes InformMessageRunning answer false. With the flag cleared too, a
// close handler left on the tween does nothing when it runs.
void UserInformWindow::CloseWindow()
{
    s_messageText.clear();
    m_closeOnFadeEnd = false;
    COverlayWindow::CloseWindow();
}

void UserInformWindow::ResetWindow()
{
    COverlayWindow::ResetWindow();
    if (auto* window = CWindowManager::Find<UserInformWindow>())
    {
        window->ResetData(true);
        // Closes at once instead of waiting for the fade that ResetData has just started.
        window->CloseWindow();
    }
}

void UserInformWindow::Update()
{
    ShowText();
    GameMaster* master = GameMaster::Instance();
    // Tested before AcceptingInput, so a notice goes away with its node even while the window
    // takes no input.
    if (s_owningNode != nullptr && master != nullptr && master->m_graphManager && master->m_graphManager->CurrentGraphNode() != s_owningNode)
    {
        ResetData(true);
        return;
    }
    // The time-out stands still here as well: a message with 1 s left still has 1 s when input is
    // accepted again.
    if (!AcceptingInput())
        return;
    if (s_messageTimer.Running())
    {
        s_messageTimer.Update(QuorvEngine::Time::deltaTime());
        // The time-out wins over a key press in the same frame: ResetData has dropped the
        // callback, and the return skips the key test.
        if (s_messageTimer.IsElapsed())
        {
            ResetData(true);
            return;
        }
    }
    const InputManager* input = master != nullptr ? master->m_inputManager.get() : nullptr;
    if (s_requestedKey != eGameInput::kNone && input != nullptr && input->GetInputState(s_requestedKey) == eInputState::kDown)
        TriggerBoundKey();
}
