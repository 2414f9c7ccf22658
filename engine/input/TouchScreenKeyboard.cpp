/*
 * Keeps the one on-screen keyboard as a single static object whose status decides what each call
 * may do. Open fills it and marks it opening, a later BeginFrame makes it visible, and TypeText
 * and Finish take effect only from then on. Open and current hand out the same address, so a
 * pointer kept from an earlier Open shows the settings of the latest one.
 */
#include "engine/input/TouchScreenKeyboard.h"

#include "engine/core/Time.h"

namespace QuorvEngine {

namespace {
TouchScreenKeyboard s_keyboard;
}  // namespace

QUORV_REGISTER_ENUM(TouchScreenKeyboardType, "QuorvEngine.TouchScreenKeyboardType")
{
    type.Add("Default", TouchScreenKeyboardType::Default)
        .Add("ASCIICapable", TouchScreenKeyboardType::ASCIICapable)
        .Add("NumbersAndPunctuation", TouchScreenKeyboardType::NumbersAndPunctuation)
        .Add("URL", TouchScreenKeyboardType::URL)
        .Add("NumberPad", TouchScreenKeyboardType::NumberPad)
        .Add("PhonePad", TouchScreenKeyboardType::PhonePad)
        .Add("NamePhonePad", TouchScreenKeyboardType::NamePhonePad)
        .Add("EmailAddress", TouchScreenKeyboardType::EmailAddress);
}

TouchScreenKeyboard* TouchScreenKeyboard::Open(std::string_view text, TouchScreenKeyboardType keyboardType,
                                               bool autocorrection, bool multiline, bool secure,
                                               std::string_view textPlaceholder)
{
    TouchScreenKeyboard& k = s_keyboard;
    k.m_status = Status::kOpening;
    // BeginFrame compares against this number: opened in frame 10, the keyboard stays opening
    // through BeginFrame(10) and turns visible at BeginFrame(11).
    k.m_openedFrame = Time::frameCount();
    k.m_text = std::string(text);
    k.m_type = keyboardType;
    k.m_autocorrection = autocorrection;
    k.m_multiline = multiline;
    k.m_secure = secure;
    k.m_placeholder = std::string(textPlaceholder);
    return &k;
}

TouchScreenKeyboard* TouchScreenKeyboard::current()
{
    Status status = s_keyboard.m_status;
    return status == Status::kOpening || status == Status::kVisible ? &s_keyboard : nullptr;
}

void TouchScreenKeyboard::Close()
{
    // A keyboard already done or cancelled keeps that status, so a late Close does not erase the
    // outcome.
    if (m_status == Status::kOpening || m_status == Status::kVisible)
        m_status = Status::kClosed;
}

void TouchScreenKeyboard::BeginFrame(int32_t frame)
{
    if (s_keyboard.m_status == Status::kOpening && frame > s_keyboard.m_openedFrame)
        s_keyboard.m_status = Status::kVisible;
}

bool TouchScreenKeyboard::TypeText(std::string_view text)
{
    if (!s_keyboard.active())
        return false;
    // Replaces the whole text; nothing is appended.
    s_keyboard.SetText(text);
    return true;
}

bool TouchScreenKeyboard::Finish(bool cancelled)
{
    if (!s_keyboard.active())
        return false;
    s_keyboard.m_status = cancelled ? Status::kCanceled : Status::kDone;
    return true;
}

void TouchScreenKeyboard::Reset()
{
    s_keyboard = TouchScreenKeyboard();
    // A static member is not part of the object assigned above, so it needs its own reset.
    hideInput = false;
}

}  // namespace QuorvEngine
