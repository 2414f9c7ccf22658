#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "ui/input/eGameInput.h"

namespace DataEditor::Graph {
class EditableDataObjectGraphed;
}

// The short notice at the edge of the screen that tells the player what an input does ("[SPACE]
// Leave"). Its widget and timing come with the in-game screens; until then it keeps the one message
// shown, so that its owner can update or answer it.
class UserInformWindow
{
public:
    struct InformMessage
    {
        std::string text;
        float seconds = 0.0f;
        DataEditor::Graph::EditableDataObjectGraphed* owner = nullptr;
        eGameInput boundInput = eGameInput::kNone;
        // Called when the player taps the message (touch screens), or none.
        std::function<void()> callback;
    };

    static bool InformMessageRunning() { return s_running; }
    // Shows the message for that long; false when one runs already.
    static bool ShowInformMessage(std::string_view text, float seconds, DataEditor::Graph::EditableDataObjectGraphed* owner,
                                  eGameInput boundInput, std::function<void()> callback);
    // Replaces the running message's text.
    static void UpdateInformMessage(std::string_view text);
    // Takes the message away.
    static void HideInformMessage();
    static const InformMessage& currentMessage() { return s_message; }

private:
    static bool s_running;
    static InformMessage s_message;
};
