#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "foundation/util/CTimer.h"
#include "ui/input/eGameInput.h"
#include "ui/windows/CWindow.h"

class ButtonTweener;
class CTweenResetter;

namespace DataEditor::Graph {
class EditableDataObjectGraphed;
}

// The one player notice, "UserInformWindow": a short message such as "[SPACE] Leave". It may time
// out, may belong to the story node current when it was shown (it goes when the story moves on) and
// may wait for one game input, whose press runs a callback and takes the message away. The message
// lives in statics, so any part of the game shows, updates, asks and clears it without the window;
// the window only fades it in and out.
class UserInformWindow : public COverlayWindow
{
    QUORV_TYPE(UserInformWindow, COverlayWindow)

public:
    using Callback = std::function<void()>;
    static constexpr std::string_view c_windowName = "UserInformWindow";

    QuorvEngine::Ref<ButtonTweener> m_displayButton;
    // Forward fades in, backward fades out.
    QuorvEngine::Ref<CTweenResetter> m_tweenResetter;

    static inline std::string s_messageText;
    static inline CTimer s_messageTimer;
    static inline DataEditor::Graph::EditableDataObjectGraphed* s_owningNode = nullptr;
    static inline eGameInput s_requestedKey = eGameInput::kNone;
    static inline Callback s_callback;

    // True when no message was showing before. A duration of 0 or less never times out.
    static bool ShowInformMessage(std::string_view message, float messageDuration, DataEditor::Graph::EditableDataObjectGraphed* owningNode,
                                  eGameInput boundKey, Callback callback);
    // Only while the window is open: the new text, and a running time-out starts again.
    static void UpdateInformMessage(std::string_view message);
    static bool InformMessageRunning() { return !s_messageText.empty(); }
    // Forgets the owner and fades the window out and closes it.
    static void Clear();
    // An owner whose node unloads is forgotten, so no later frame compares against a freed node.
    static void NodeUnloading(const DataEditor::Graph::EditableDataObjectGraphed* node);
    // Back to no message and a closed window's statics (a fresh run).
    static void ResetStatics();

    // Runs the callback, if any, and fades the message out.
    void TriggerBoundKey();
    void ResetData(bool isOut);
    void CloseWindow() override;
    void ResetWindow() override;
    void OnOpen() override;
    // The back key never dismisses a notice.
    void Back() override {}
    // The frame step: the text, the owner's node, the time-out and the awaited input.
    void Update() override;

private:
    static void HandleInformData(std::string_view message, float messageDuration, DataEditor::Graph::EditableDataObjectGraphed* owningNode,
                                 eGameInput boundKey, Callback callback);
    void ShowText();
    // Set while the close waits on the end of the fade-out; the close runs once.
    bool m_closeOnFadeEnd = false;
};
