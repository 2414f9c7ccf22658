#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/reflect/TypeBuilder.h"

namespace QuorvEngine {

// Layouts of the phone's on-screen keyboard.
enum class TouchScreenKeyboardType : int32_t
{
    Default = 0,
    ASCIICapable = 1,
    NumbersAndPunctuation = 2,
    URL = 3,
    NumberPad = 4,
    PhonePad = 5,
    NamePhonePad = 6,
    EmailAddress = 7,
};
QUORV_DECLARE_TYPE(TouchScreenKeyboardType)

// The phone's on-screen keyboard. A phone shows one keyboard at a time, so there is one: Open hands out
// that keyboard with its new settings (opening again replaces them). It becomes active from the frame
// after it was opened; the input script then types into it and ends it with done or cancel. Headless,
// what the game asked for (layout, autocorrection, multi-line, secure, placeholder) stays inspectable.
class TouchScreenKeyboard
{
public:
    static TouchScreenKeyboard* Open(std::string_view text, TouchScreenKeyboardType keyboardType = TouchScreenKeyboardType::Default,
                                     bool autocorrection = true, bool multiline = false, bool secure = false,
                                     std::string_view textPlaceholder = {});
    // The keyboard while it is opening or open; null once it is done, cancelled or closed.
    static TouchScreenKeyboard* current();
    // Asks the keyboard not to show its own line of text (class-wide, as the platforms have it).
    static inline bool hideInput = false;

    const std::string& text() const { return m_text; }
    void SetText(std::string_view text) { m_text = std::string(text); }
    bool active() const { return m_status == Status::kVisible; }
    bool done() const { return m_status == Status::kDone; }
    bool wasCanceled() const { return m_status == Status::kCanceled; }
    // Hides the keyboard without done or cancel.
    void Close();

    TouchScreenKeyboardType type() const { return m_type; }
    bool autocorrection() const { return m_autocorrection; }
    bool multiline() const { return m_multiline; }
    bool secure() const { return m_secure; }
    const std::string& textPlaceholder() const { return m_placeholder; }

    // Input's frame start: a keyboard opened in an earlier frame becomes active.
    static void BeginFrame(int32_t frame);
    // The input script's events; false (nothing changes) while no keyboard is active.
    static bool TypeText(std::string_view text);
    static bool Finish(bool cancelled);

    static void Reset();

private:
    enum class Status : uint8_t
    {
        kClosed,
        kOpening,
        kVisible,
        kDone,
        kCanceled,
    };

    Status m_status = Status::kClosed;
    int32_t m_openedFrame = 0;
    std::string m_text;
    TouchScreenKeyboardType m_type = TouchScreenKeyboardType::Default;
    bool m_autocorrection = true;
    bool m_multiline = false;
    bool m_secure = false;
    std::string m_placeholder;
};

}  // namespace QuorvEngine
