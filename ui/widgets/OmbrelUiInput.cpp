/*
 * Implements an editable text field that holds a UTF-8 string and draws it through a label. Update
 * takes text from the on-screen keyboard or from the frame's typed characters and passes it to
 * Insert or SetValue, which validate it and then call UpdateLabel to scroll the text and rebuild
 * the caret and highlight. Selection bounds and the scroll offset count characters, and become
 * byte offsets only where a string is cut or measured. Init must read the label's own text as the
 * placeholder before UpdateLabel overwrites it. While selection names the focused field, current
 * names the one whose callbacks are running.
 */
#include "ui/widgets/OmbrelUiInput.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Utf8Append.h"
#include "engine/core/Utf8Decode.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Plane.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIKeyNavigation.h"
#include "engine/ui/UIRawImage.h"
#include "save/OmbrelPrefs.h"
#include "ui/text/OmbrelUiLabel.h"

using namespace QuorvEngine;

QUORV_REGISTER_ENUM(OmbrelUiInput::InputType, "OmbrelUiInput+InputType")
{
    type.Add("Standard", OmbrelUiInput::InputType::Standard)
        .Add("AutoCorrect", OmbrelUiInput::InputType::AutoCorrect)
        .Add("Password", OmbrelUiInput::InputType::Password);
}

QUORV_REGISTER_ENUM(OmbrelUiInput::Validation, "OmbrelUiInput+Validation")
{
    using V = OmbrelUiInput::Validation;
    type.Add("None", V::None).Add("Integer", V::Integer).Add("Float", V::Float).Add("Alphanumeric", V::Alphanumeric);
    type.Add("Username", V::Username).Add("Name", V::Name);
}

QUORV_REGISTER_ENUM(OmbrelUiInput::OnReturnKey, "OmbrelUiInput+OnReturnKey")
{
    type.Add("Default", OmbrelUiInput::OnReturnKey::Default)
        .Add("Submit", OmbrelUiInput::OnReturnKey::Submit)
        .Add("NewLine", OmbrelUiInput::OnReturnKey::NewLine);
}

QUORV_REGISTER_TYPE(OmbrelUiInput, "OmbrelUiInput", QuorvEngine::Component)
{
    type.Field("label", &OmbrelUiInput::label);
    type.Field("inputType", &OmbrelUiInput::inputType);
    type.Field("onReturnKey", &OmbrelUiInput::onReturnKey);
    type.Field("keyboardType", &OmbrelUiInput::keyboardType);
    type.Field("hideInput", &OmbrelUiInput::hideInput);
    type.Field("selectAllTextOnFocus", &OmbrelUiInput::selectAllTextOnFocus);
    type.Field("validation", &OmbrelUiInput::validation);
    type.Field("characterLimit", &OmbrelUiInput::characterLimit);
    type.Field("savedAs", &OmbrelUiInput::savedAs);
    type.Field("selectOnTab", &OmbrelUiInput::selectOnTab);
    type.Field("activeTextColor", &OmbrelUiInput::activeTextColor);
    type.Field("caretColor", &OmbrelUiInput::caretColor);
    type.Field("caretMaterial", &OmbrelUiInput::caretMaterial);
    type.Field("selectionColor", &OmbrelUiInput::selectionColor);
    type.Field("onSubmit", &OmbrelUiInput::onSubmit);
    type.Field("onChange", &OmbrelUiInput::onChange);
    type.Field("mValue", &OmbrelUiInput::mValue);
    type.Message("OnSelect", &OmbrelUiInput::SelectMessage);
    type.Message("OnPress", &OmbrelUiInput::PressMessage);
    type.Message("OnDrag", &OmbrelUiInput::DragMessage);
}

QUORV_REGISTER_TYPE(OmbrelUiInputCompanion, "OmbrelUiInputCompanion", QuorvEngine::Component) {}

namespace {

// Characters (not bytes) of a UTF-8 text.
int32_t Length(std::string_view text)
{
    int32_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so "aé", three bytes
    // long, gives 2.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

// The byte where character i starts; the text's size for i at or past the end, 0 for i below 0.
size_t ByteAt(std::string_view text, int32_t i)
{
    if (i <= 0)
        return 0;
    // Characters vary in width, so the offset has to be found by decoding from the front: in "aé",
    // character 1 starts at byte 1 and character 2 is the end, byte 3.
    size_t b = 0;
    for (int32_t n = 0; n < i && b < text.size(); ++n)
        NextCodePoint(text, b);
    return b;
}

bool IsLower(char32_t c) { return c >= U'a' && c <= U'z'; }
bool IsUpper(char32_t c) { return c >= U'A' && c <= U'Z'; }
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// Empty text reports a space, which makes the Name rule treat the start of the text like the start
// of a word. Otherwise it steps back over continuation bytes to the last character's lead byte.
char32_t LastChar(std::string_view text)
{
    if (text.empty())
        return U' ';
    size_t b = text.size() - 1;
    while (b > 0 && (static_cast<unsigned char>(text[b]) & 0xC0) == 0x80)
        --b;
    return NextCodePoint(text, b);
}

// Whether the platform types through the on-screen keyboard rather than a hardware keyboard.
bool TypesOnScreen() { return Application::isMobilePlatform(); }

}  // namespace

// Both pointers can outlive the field, so a field that goes away while focused or inside a
// callback must withdraw itself.
OmbrelUiInput::~OmbrelUiInput()
{
    if (selection == this)
        selection = nullptr;
    if (current == this)
        current = nullptr;
}

void OmbrelUiInput::ResetForTests()
{
    current = nullptr;
    selection = nullptr;
    mDrawStart = 0;
    mLastIME.clear();
    mKeyboard = nullptr;
    mWaitForKeyboard = false;
}

// Runs its body once, and only when a label is present; without one, mDoInit stays set and a later
// call tries again.
void OmbrelUiInput::Init()
{
    if (!mDoInit || !label)
        return;
    // Cleared before the work starts, because the UpdateLabel call below enters Init again.
    mDoInit = false;
    mDefaultText = label->text();
    mDefaultColor = label->color();
    // Typed brackets show as typed.
    label->SetSupportEncoding(false);
    if (label->alignment() == OmbrelLabelBase::Alignment::Justified)
    {
        label->SetAlignment(OmbrelLabelBase::Alignment::Left);
        Debug::LogWarning("Input fields using labels with justified alignment are not supported at this time");
    }
    // Scrolling changes the label's pivot, so the initial one is kept for RestoreLabelPivot.
    mPivot = label->pivot();
    UpdateLabel();
}

// --- properties

const std::string& OmbrelUiInput::value()
{
    Init();
    return mValue;
}

void OmbrelUiInput::SetValue(std::string_view newValue)
{
    Init();
    // A replaced text is shown from its first character again, even if the value turns out to be
    // unchanged.
    mDrawStart = 0;
    std::string validated = Validate(newValue);
    // When validation alters what was typed, the keyboard is given the corrected text. With a
    // limit of 3, "abcd" becomes "abc" in the keyboard, in mCached and in the value, so the next
    // Update sees no difference.
    if (isSelected() && mKeyboard != nullptr && validated != mCached)
    {
        mKeyboard->SetText(validated);
        mCached = validated;
    }
    if (validated == mValue)
        return;
    mValue = std::move(validated);
    // A value set before Start must not be replaced by the stored one, so loading is called off
    // here.
    mLoadSavedValue = false;
    // An unfocused field stores its new value at once. A focused one leaves that to Submit and
    // moves the caret to the end, since the old selection may not fit the new text.
    if (!isSelected())
        SaveToOmbrelPrefs(mValue);
    else
    {
        mSelectionEnd = Length(mValue);
        mSelectionStart = mSelectionEnd;
    }
    UpdateLabel();
    ExecuteOnChange();
}

void OmbrelUiInput::SetDefaultText(std::string_view value)
{
    mDefaultText = std::string(value);
    UpdateLabel();
}

// Focus is requested through UICamera; selection itself changes in OnSelect. Deselecting clears
// the camera's selected object only if it is still this entity, so another widget's focus is kept.
void OmbrelUiInput::SetIsSelected(bool value)
{
    if (value)
    {
        if (entity() != nullptr)
            UICamera::SetSelectedObject(entity());
    }
    else if (isSelected() && UICamera::selectedObject() == entity())
        UICamera::SetSelectedObject(nullptr);
}

// True while the platform's own input box displays the text. The caret and selection are then not
// this field's to draw or move, which is why the accessors below test it.
bool OmbrelUiInput::KeyboardShowsText() const { return mKeyboard != nullptr && !inputShouldBeHidden(); }

int32_t OmbrelUiInput::cursorPosition() const
{
    if (isSelected() && !KeyboardShowsText())
        return mSelectionEnd;
    return Length(mValue);
}

void OmbrelUiInput::SetCursorPosition(int32_t value)
{
    if (!isSelected() || KeyboardShowsText())
        return;
    // Stored without a range check: a position below 0 or past the end is bounded when ByteAt
    // converts it.
    mSelectionEnd = value;
    UpdateLabel();
}

int32_t OmbrelUiInput::selectionStart() const
{
    if (KeyboardShowsText())
        return 0;
    return isSelected() ? mSelectionStart : Length(mValue);
}

void OmbrelUiInput::SetSelectionStart(int32_t value)
{
    if (!isSelected() || KeyboardShowsText())
        return;
    mSelectionStart = value;
    UpdateLabel();
}

bool OmbrelUiInput::inputShouldBeHidden() const
{
    // Hidden input needs a single-line label, and passwords are excluded, so those cases use the
    // keyboard's own text box whatever hideInput says.
    return hideInput && label && !label->multiLine() && inputType != InputType::Password;
}

// --- validation

std::string OmbrelUiInput::Validate(std::string_view text) const
{
    std::string out;
    if (text.empty())
        return out;
    size_t i = 0;
    while (i < text.size())
    {
        // Each character is judged against the text accepted so far, not against the raw input, so
        // a rejected character has no influence on the ones after it.
        const char32_t ch = NextCodePoint(text, i);
        const char32_t kept = ValidateWith(out, Length(out), ch);
        if (kept != 0)
            AppendUtf8(out, kept);
    }
    // The limit is applied after filtering, so dropped characters don't use it up: Integer
    // validation with a limit of 3 turns "a1234" into "123".
    if (characterLimit > 0 && Length(out) > characterLimit)
        out.resize(ByteAt(out, characterLimit));
    return out;
}

char32_t OmbrelUiInput::ValidateWith(std::string_view text, int32_t pos, char32_t ch) const
{
    // A custom validator replaces the built-in rules entirely. With either, a result of 0 drops
    // the character and any other result is stored in its place.
    if (onValidate)
        return onValidate(text, pos, ch);
    if (validation != Validation::None)
        return Validate(text, pos, ch);
    return ch;
}

char32_t OmbrelUiInput::Validate(std::string_view text, int32_t pos, char32_t ch) const
{
    // A disabled component accepts every character unchanged.
    if (validation == Validation::None || !enabled())
        return ch;
    const bool hasMinus = text.find('-') != std::string_view::npos;
    switch (validation)
    {
    case Validation::Integer:
        if (IsDigit(ch))
            return ch;
        // A minus is kept only as the very first character, so "-12" passes while "1-2" becomes
        // "12".
        return ch == U'-' && pos == 0 && !hasMinus ? ch : 0;
    case Validation::Float:
        if (IsDigit(ch))
            return ch;
        if (ch == U'-')
            return pos == 0 && !hasMinus ? ch : 0;
        // One decimal point is allowed, at any position, so "-.5" passes and "1.2.3" becomes
        // "1.23".
        return ch == U'.' && text.find('.') == std::string_view::npos ? ch : 0;
    case Validation::Alphanumeric: return IsLower(ch) || IsUpper(ch) || IsDigit(ch) ? ch : 0;
    case Validation::Username:
        if (IsUpper(ch))
            return ch - U'A' + U'a';
        return IsLower(ch) || IsDigit(ch) ? ch : 0;
    case Validation::Name:
    {
        // Words start with a capital and continue in lower case, so "mcDONALD smith" becomes
        // "Mcdonald Smith". After an apostrophe either case is kept, which lets "O'Brien" through.
        // Leading or doubled spaces and a second apostrophe are dropped.
        const char32_t previous = LastChar(text);
        if (IsLower(ch))
            return previous == U' ' ? ch - U'a' + U'A' : ch;
        if (IsUpper(ch))
            return previous == U' ' || previous == U'\'' ? ch : ch - U'A' + U'a';
        if (ch == U' ')
            return previous != U' ' && previous != U'\'' ? ch : 0;
        if (ch == U'\'')
            return previous != U' ' && previous != U'\'' && text.find('\'') == std::string_view::npos ? ch : 0;
        return 0;
    }
    case Validation::None: break;
    }
    return ch;
}

// --- editing

void OmbrelUiInput::Insert(std::string_view text)
{
    // The value is rebuilt as left part, new text, right part. Whatever is selected belongs to
    // neither side, so it is replaced, and inserting an empty text just deletes it.
    std::string left = GetLeftText();
    const std::string right = GetRightText();
    const int32_t rightLength = Length(right);
    std::string& buffer = left;
    size_t i = 0;
    while (i < text.size())
    {
        const char32_t ch = NextCodePoint(text, i);
        if (ch == U'\b')
        {
            // A backspace inside the text deletes the character before it in what is being built, so
            // the deletion survives the store below.
            if (!buffer.empty())
            {
                size_t b = buffer.size() - 1;
                while (b > 0 && (static_cast<unsigned char>(buffer[b]) & 0xC0) == 0x80)
                    --b;
                buffer.resize(b);
            }
            continue;
        }
        // The right part is counted in advance, so inserted text can't push existing characters
        // over the limit; what doesn't fit is cut off.
        if (characterLimit > 0 && rightLength + Length(buffer) >= characterLimit)
            break;
        const char32_t kept = ValidateWith(buffer, Length(buffer), ch);
        if (kept != 0)
            AppendUtf8(buffer, kept);
    }
    // Taken before the right part is added, which leaves the caret directly behind the inserted
    // text.
    mSelectionStart = Length(buffer);
    mSelectionEnd = mSelectionStart;
    // The right part is validated again because its context has changed. With Integer validation,
    // typing 5 in front of "-3" gives "53", and with Name validation, deleting the space in "Al
    // Bo" gives "Albo".
    size_t r = 0;
    while (r < right.size())
    {
        const char32_t ch = NextCodePoint(right, r);
        const char32_t kept = ValidateWith(buffer, Length(buffer), ch);
        if (kept != 0)
            AppendUtf8(buffer, kept);
    }
    mValue = std::move(buffer);
    UpdateLabel();
    ExecuteOnChange();
}

void OmbrelUiInput::DoBackspace()
{
    if (mValue.empty())
        return;
    if (mSelectionStart == mSelectionEnd)
    {
        if (mSelectionStart < 1)
            return;
        // With no selection, the character before the caret is selected first: a caret at 3 makes
        // the range 2 to 3, which Insert then removes. At position 0 there is nothing to delete.
        --mSelectionEnd;
    }
    Insert("");
}

std::string OmbrelUiInput::GetLeftText() const
{
    // The selection may run backwards, with its end before its start, so the smaller bound is the
    // left edge. GetRightText takes the larger one.
    const int32_t start = std::min(mSelectionStart, mSelectionEnd);
    if (mValue.empty() || start < 0)
        return {};
    return mValue.substr(0, ByteAt(mValue, start));
}

std::string OmbrelUiInput::GetRightText() const
{
    const int32_t end = std::max(mSelectionStart, mSelectionEnd);
    if (mValue.empty() || end >= Length(mValue))
        return {};
    return mValue.substr(ByteAt(mValue, end));
}

std::string OmbrelUiInput::GetSelection() const
{
    if (mValue.empty() || mSelectionStart == mSelectionEnd)
        return {};
    const size_t a = ByteAt(mValue, std::min(mSelectionStart, mSelectionEnd));
    const size_t b = ByteAt(mValue, std::max(mSelectionStart, mSelectionEnd));
    return mValue.substr(a, b - a);
}

// --- callbacks and preferences

void OmbrelUiInput::ExecuteOnChange()
{
    // A value changed from inside a callback raises no further change event, which keeps an
    // onChange handler that calls SetValue from recursing.
    if (current != nullptr || !EventDelegate::IsValid(onChange))
        return;
    current = this;
    EventDelegate::Execute(onChange);
    current = nullptr;
}

void OmbrelUiInput::Submit()
{
    if (entity() == nullptr || !entity()->activeInHierarchy())
        return;
    Init();
    // When called from within a running callback, onSubmit is skipped but the value is still
    // stored.
    if (current == nullptr)
    {
        current = this;
        EventDelegate::Execute(onSubmit);
        current = nullptr;
    }
    // Stored after the callbacks, so a value changed by an onSubmit handler is the one that is
    // kept.
    SaveToOmbrelPrefs(mValue);
}

void OmbrelUiInput::SaveToOmbrelPrefs(std::string_view value) const
{
    if (savedAs.empty())
        return;
    // An empty value removes the key, so the next LoadValue falls back to the field's initial text
    // instead of reading an empty one.
    if (value.empty())
        OmbrelPrefs::RemoveString(savedAs);
    else
        OmbrelPrefs::WriteString(savedAs, value);
}

namespace {
std::string WithLineBreaks(std::string text)
{
    // Turns each backslash followed by n into one line feed. The search resumes behind the
    // replacement, so the four characters a\nb become three.
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}
}  // namespace

void OmbrelUiInput::LoadValue()
{
    std::string loaded = WithLineBreaks(mValue);
    // Cleared so that SetValue sees a non-empty loaded text as a change and runs its redraw and
    // onChange, even when it equals the initial text.
    mValue.clear();
    if (OmbrelPrefs::HasStringKey(savedAs))
        loaded = OmbrelPrefs::ReadString(savedAs, "");
    SetValue(loaded);
}

void OmbrelUiInput::Start()
{
    if (selectOnTab)
    {
        // An existing navigation component keeps its own links; selectOnTab is used only when one
        // has to be added.
        if (entity()->GetComponent<UIKeyNavigation>() == nullptr)
            entity()->AddComponent<UIKeyNavigation>()->onDown = selectOnTab;
        selectOnTab = nullptr;
    }
    if (!mLoadSavedValue || savedAs.empty())
        SetValue(WithLineBreaks(mValue));
    else
        LoadValue();
}

// --- focus and the per-frame step

void OmbrelUiInput::OnSelect(bool isSelected)
{
    if (isSelected)
    {
        selection = this;
        Init();
        // Only the frame is noted here. Update performs the activation once the frame number has
        // moved on.
        if (label && entity()->activeInHierarchy())
            mSelectMe = Time::frameCount();
        return;
    }
    Init();
    if (label && entity()->activeInHierarchy())
    {
        CloseKeyboard();
        if (mValue.empty())
        {
            label->SetText(mDefaultText);
            label->SetColor(mDefaultColor);
        }
        else
            label->SetText(mValue);
        Input::imeCompositionMode = IMECompositionMode::Auto;
        RestoreLabelPivot();
    }
    // Cleared before the redraw, so that UpdateLabel draws the unfocused state and removes the
    // caret and highlight.
    if (selection == this)
        selection = nullptr;
    UpdateLabel();
}

void OmbrelUiInput::CloseKeyboard()
{
    if (mKeyboard != nullptr)
        mKeyboard->Close();
    mKeyboard = nullptr;
    mWaitForKeyboard = false;
}

void OmbrelUiInput::Update()
{
    if (!isSelected())
        return;
    Init();
    // A keyboard that has just been opened may not be active yet. Without this wait, the check
    // further down would take it for closed, submit the value and drop the focus.
    if (mWaitForKeyboard)
    {
        if (mKeyboard != nullptr && !mKeyboard->active())
            return;
        mWaitForKeyboard = false;
    }
    if (mSelectMe != -1 && mSelectMe != Time::frameCount())
    {
        mSelectMe = -1;
        mSelectionEnd = Length(mValue);
        mDrawStart = 0;
        mSelectionStart = selectAllTextOnFocus ? 0 : mSelectionEnd;
        if (label)
            label->SetColor(activeTextColor);
        if (TypesOnScreen())
        {
            if (inputShouldBeHidden())
            {
                TouchScreenKeyboard::hideInput = true;
                // The hidden keyboard holds a single "|" instead of the value. An empty text then
                // means the bar was deleted, and anything behind the bar is new input.
                mKeyboard = TouchScreenKeyboard::Open("|", keyboardType);
            }
            else
            {
                TouchScreenKeyboard::hideInput = false;
                // The platform's text box handles its own selection, so selectAllTextOnFocus has
                // no effect in this mode.
                mSelectionStart = mSelectionEnd;
                if (inputType == InputType::Password)
                    mKeyboard = TouchScreenKeyboard::Open(mValue, KeyboardType::Default, false, false, true);
                else
                    mKeyboard = TouchScreenKeyboard::Open(mValue, keyboardType, inputType == InputType::AutoCorrect,
                                                          label && label->multiLine() && !hideInput, false, mDefaultText);
            }
            mWaitForKeyboard = true;
        }
        else
        {
            Input::imeCompositionMode = IMECompositionMode::On;
            if (label)
            {
                Vector3 corner = label->worldCorners()[0];
                UICamera* camera = UICamera::current();
                Camera* cam = camera != nullptr ? camera->cachedCamera() : nullptr;
                if (cam != nullptr)
                    corner = cam->WorldToScreenPoint(corner);
                // The label's corner places the composition window. Its y is measured from the
                // other screen edge, so at a height of 1080 a y of 100 becomes 980.
                Input::compositionCursorPos = Vector2(corner.x, static_cast<float>(Screen::height) - corner.y);
            }
        }
        UpdateLabel();
        // Characters already typed in the activation frame are handled below instead of being
        // lost.
        if (Input::inputString().empty())
            return;
    }

    if (mKeyboard != nullptr)
    {
        const std::string& typed = mKeyboard->text();
        if (inputShouldBeHidden())
        {
            if (typed != "|")
            {
                // An empty text is a backspace, while "|a" inserts "a" at the caret. The bar is
                // then put back so the next change can be recognised.
                if (typed.empty())
                    DoBackspace();
                else
                    Insert(std::string_view(typed).substr(ByteAt(typed, 1)));
                mKeyboard->SetText("|");
            }
        }
        else if (typed != mCached)
        {
            mCached = typed;
            SetValue(mCached);
        }
        // The pointer is tested again because the edits above run onChange handlers, which may
        // have led to CloseKeyboard.
        if (mKeyboard != nullptr && (mKeyboard->done() || !mKeyboard->active()))
        {
            if (!mKeyboard->wasCanceled())
                Submit();
            // Dropped before deselecting, so CloseKeyboard finds no keyboard to close a second
            // time.
            mKeyboard = nullptr;
            SetIsSelected(false);
            mCached.clear();
        }
    }
    else
    {
        const std::string& composition = Input::compositionString();
        const std::string& typed = Input::inputString();
        if (composition.empty() && !typed.empty())
        {
            size_t i = 0;
            while (i < typed.size())
            {
                const size_t from = i;
                const char32_t ch = NextCodePoint(typed, i);
                // Control characters such as tab and line feed are skipped, as are U+F700 to
                // U+F703. Return is handled by its key code below, so it must not be inserted here
                // as well.
                if (ch < U' ' || (ch >= U'\uF700' && ch <= U'\uF703'))
                    continue;
                Insert(std::string_view(typed).substr(from, i - from));
            }
        }
        // The return key ends the entry on a keyboard unless the field takes new lines.
        if (composition.empty() && (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)))
        {
            if (onReturnKey == OnReturnKey::NewLine)
                Insert("\n");
            else
                Submit();
        }
        if (mLastIME != composition)
        {
            mSelectionEnd = composition.empty() ? mSelectionStart : Length(mValue) + Length(composition);
            mLastIME = composition;
            UpdateLabel();
            ExecuteOnChange();
        }
    }

    if (mCaret && mNextBlink < Time::unscaledTime())
    {
        mNextBlink = Time::unscaledTime() + c_blinkPeriod;
        mCaret->SetEnabled(!mCaret->enabled());
    }
    // A fade changes the label's final alpha without touching the text, so the overlays are
    // rebuilt to follow it. The focus is tested again because submitting may have ended it.
    if (isSelected() && label && label->finalAlpha() != mLastAlpha)
        UpdateLabel();
}

// --- redraw

void OmbrelUiInput::UpdateLabel()
{
    if (!label)
        return;
    Init();
    const bool focused = isSelected();
    const std::string& composition = Input::compositionString();
    const bool empty = mValue.empty() && composition.empty();
    label->SetColor(empty && !focused ? mDefaultColor : activeTextColor);
    std::string shown;
    if (empty)
    {
        shown = focused ? std::string() : mDefaultText;
        RestoreLabelPivot();
    }
    else
    {
        if (inputType == InputType::Password)
        {
            const UIFont* font = label->bitmapFont();
            // The mask falls back to x when a bitmap font has no asterisk. One mask character
            // stands for each typed character, so caret positions also hold for the masked text.
            const char mask = font != nullptr && font->hasGlyphData() && font->GetGlyph('*') == nullptr ? 'x' : '*';
            shown.assign(static_cast<size_t>(Length(mValue)), mask);
        }
        else
            shown = mValue;
        // Bounded because the stored caret position can lie beyond the text.
        const int32_t splice = std::min(Length(shown), cursorPosition());
        if (focused && !composition.empty())
            shown.insert(ByteAt(shown, splice), composition);
        if (focused && label->overflowMethod() == OmbrelLabelBase::Overflow::ClampContent && label->maxLineCount() == 1)
        {
            // Single-line clamped text is scrolled so that the caret stays visible. An offset of 0
            // means that everything fits and no scrolling is needed.
            const int32_t k = label->CalculateOffsetToFit(shown);
            if (k == 0)
            {
                mDrawStart = 0;
                RestoreLabelPivot();
            }
            else if (splice < mDrawStart)
            {
                // The caret has moved left of the visible part, so the view now starts at it: with
                // a start of 4 and the caret at 2, "abcdef" is shown from "c".
                mDrawStart = splice;
                SetPivotToLeft();
            }
            else if (k < mDrawStart)
            {
                // The text has become shorter, so the start moves back to show as much of it as
                // fits.
                mDrawStart = k;
                SetPivotToLeft();
            }
            else
            {
                // Only the text up to the caret is measured here, so the view moves right just
                // when the caret would leave it.
                const int32_t k2 = label->CalculateOffsetToFit(std::string_view(shown).substr(0, ByteAt(shown, splice)));
                if (k2 > mDrawStart)
                {
                    mDrawStart = k2;
                    SetPivotToRight();
                }
            }
            // From here on, label positions are field positions minus mDrawStart. The overlay code
            // below subtracts it and GetCharUnderMouse adds it back.
            shown.erase(0, ByteAt(shown, mDrawStart));
        }
        else
        {
            mDrawStart = 0;
            RestoreLabelPivot();
        }
    }
    label->SetText(shown);

    if (!focused || KeyboardShowsText())
    {
        Cleanup();
        return;
    }
    // Cleanup frees this texture, so it is made again at the first focused redraw, before the
    // overlays are given it.
    if (!mBlankTex.texture)
    {
        mBlankTex.texture = std::make_unique<Texture2D>(2, 2, "RGBA32", false);
        for (int32_t y = 0; y < 2; ++y)
            for (int32_t x = 0; x < 2; ++x)
                mBlankTex.texture->SetPixel(x, y, Color(1.0f, 1.0f, 1.0f, 1.0f));
    }
    // Created on the first real selection. The drawing branch for a range relies on this test
    // matching its own when it uses mHighlight.
    if (mSelectionStart != mSelectionEnd)
        MakeOverlay(mHighlight, "Input Highlight");
    UIRawImage* caretWidget = MakeOverlay(mCaret, "Input Caret");
    if (caretMaterial)
        caretWidget->SetMaterial(caretMaterial.get());

    // The printed text is bytes; the overlay is asked in its byte offsets.
    const std::string& printed = label->text();
    // A selection that begins in the scrolled-off part gives a negative number, which ByteAt turns
    // into 0: start 1 with a scroll of 4 is -3, so the overlay begins at the left edge.
    const int32_t start = static_cast<int32_t>(ByteAt(printed, mSelectionStart - mDrawStart));
    const int32_t end = static_cast<int32_t>(ByteAt(printed, mSelectionEnd - mDrawStart));
    if (mSelectionStart == mSelectionEnd)
    {
        label->PrintOverlay(start, start, caretWidget->ownGeometry(), nullptr, caretColor, selectionColor);
        if (mHighlight)
            mHighlight->SetEnabled(false);
    }
    else
    {
        label->PrintOverlay(start, end, caretWidget->ownGeometry(), &mHighlight->ownGeometry(), caretColor, selectionColor);
        mHighlight->SetEnabled(!mHighlight->ownGeometry().verts.empty());
    }
    caretWidget->MarkAsChanged();
    if (mHighlight)
        mHighlight->MarkAsChanged();
    // Each redraw enables the caret and restarts its blink period, so it stays visible during
    // typing.
    mNextBlink = Time::unscaledTime() + c_blinkPeriod;
    mLastAlpha = label->finalAlpha();
}

// Creates the overlay on first use as a child anchored to all four edges of the label, and
// afterwards refreshes and enables the same widget.
UIRawImage* OmbrelUiInput::MakeOverlay(Ref<UIRawImage>& slot, const char* name)
{
    if (!slot)
    {
        Entity* child = Entity::Create(name);
        child->transform()->SetParent(label->transform(), false);
        UIRawImage* image = child->AddComponent<UIRawImage>();
        image->SetDepth(c_overlayDepth);
        // PrintOverlay writes the geometry directly, so the widget must not fill in its own.
        image->fillGeometry = false;
        image->SetPivot(label->pivot());
        image->SetMainTexture(mBlankTex.texture.get());
        image->leftAnchor = {label->transform(), 0.0f, 0};
        image->rightAnchor = {label->transform(), 1.0f, 0};
        image->bottomAnchor = {label->transform(), 0.0f, 0};
        image->topAnchor = {label->transform(), 1.0f, 0};
        slot = image;
        return image;
    }
    slot->SetPivot(label->pivot());
    // The texture may have been recreated since the last use, so it is handed over again before
    // the overlay is enabled.
    slot->SetMainTexture(mBlankTex.texture.get());
    slot->MarkAsChanged();
    slot->SetEnabled(true);
    return slot.get();
}

void OmbrelUiInput::Cleanup()
{
    // Both overlays are switched off before the texture they draw with is freed.
    if (mCaret)
        mCaret->SetEnabled(false);
    if (mHighlight)
        mHighlight->SetEnabled(false);
    mBlankTex.texture.reset();
}

void OmbrelUiInput::OnDisable() { Cleanup(); }

void OmbrelUiInput::SetPivotX(float x)
{
    if (!label)
        return;
    // Pivots are numbered three to a row. The row comes from the original pivot, so only the
    // horizontal side changes: pivot 4 lies in row 1 and becomes 3 for left or 5 for right.
    const int32_t row = static_cast<int32_t>(mPivot) / 3;
    const int32_t column = x <= 0.0f ? 0 : 2;
    label->SetPivot(static_cast<UIWidget::Pivot>(row * 3 + column));
}

void OmbrelUiInput::SetPivotToLeft() { SetPivotX(0.0f); }
void OmbrelUiInput::SetPivotToRight() { SetPivotX(1.0f); }

void OmbrelUiInput::RestoreLabelPivot()
{
    if (label && label->pivot() != mPivot)
        label->SetPivot(mPivot);
}

// --- pointer

void OmbrelUiInput::OnPress(bool isPressed)
{
    if (!label || (UICamera::currentScheme() != UICamera::ControlScheme::Mouse && UICamera::currentScheme() != UICamera::ControlScheme::Touch))
        return;
    if (isPressed && isSelected())
    {
        mSelectionEnd = GetCharUnderMouse();
        // Holding shift keeps the start where it was, so the press extends the selection instead
        // of moving the caret.
        if (!Input::GetKey(KeyCode::LeftShift) && !Input::GetKey(KeyCode::RightShift))
            mSelectionStart = mSelectionEnd;
        UpdateLabel();
    }
}

void OmbrelUiInput::OnDrag(Vector2 /*delta*/)
{
    if (!label || (UICamera::currentScheme() != UICamera::ControlScheme::Mouse && UICamera::currentScheme() != UICamera::ControlScheme::Touch))
        return;
    // Only the end follows the pointer; the start set by the press stays as the anchor.
    mSelectionEnd = GetCharUnderMouse();
    UpdateLabel();
}

// Casts a ray through the pointer onto the label's plane and asks the label for the character
// there. Without a label, a camera or a hit, the result is 0.
int32_t OmbrelUiInput::GetCharUnderMouse()
{
    if (!label)
        return 0;
    UICamera* camera = UICamera::current();
    if (camera == nullptr)
        return 0;
    const std::array<Vector3, 4> corners = label->worldCorners();
    const Ray ray = camera->ScreenPointToRay(UICamera::lastEventPosition());
    const Plane plane(corners[0], corners[1], corners[2]);
    float distance = 0.0f;
    if (!plane.Raycast(ray, distance))
        return 0;
    const std::string& printed = label->text();
    const int32_t byteIndex = label->GetCharacterIndexAtPosition(ray.GetPoint(distance), false);
    // The label answers in bytes of the visible text, so these are counted as characters and the
    // scrolled-off ones added: byte 3 behind "aé" with a scroll of 4 gives 6.
    return mDrawStart + Length(std::string_view(printed).substr(0, static_cast<size_t>(std::max(byteIndex, 0))));
}
