/*
 * Puts a text input field through direct edits, scripted typing and an on-screen keyboard, and
 * checks its value, label, caret and saved preference. Bare() fields exercise the value alone,
 * while WithLabel() fields also have something to display and can be focused. Focus() selects a
 * field and runs one frame, and most editing tests start from there. The keyboard, the field whose
 * callbacks are running, the preferences and the platform are shared by all fields, so the fixture
 * resets them around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIRawImage.h"
#include "save/OmbrelPrefs.h"
#include "tests/support/AllocationCounter.h"
#include "tests/ui/text/TextTestFont.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/text/OmbrelWdgtText.h"
#include "ui/widgets/OmbrelUiInput.h"

using namespace QuorvEngine;
using V = OmbrelUiInput::Validation;

namespace {

class OmbrelUiInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_engine = std::make_unique<Engine>();
        UICamera::ResetState();
        OmbrelUiInput::ResetForTests();
        OmbrelPrefs::ResetForTests();
        // A desktop platform is the baseline. The keyboard tests switch to a mobile one before
        // they focus a field, because focusing is what opens the on-screen keyboard.
        Application::SetPlatform(RuntimePlatform::LinuxPlayer);
    }
    // The input and camera statics are cleared while the engine still exists, so they do not go on
    // referring to fields that are destroyed with it.
    void TearDown() override
    {
        OmbrelUiInput::ResetForTests();
        UICamera::ResetState();
        TouchScreenKeyboard::Reset();
        m_engine.reset();
        OmbrelWdgtText::ResetForTests();
        OmbrelPrefs::ResetForTests();
        Application::SetPlatform(RuntimePlatform::LinuxPlayer);
    }

    // A field with no label: it validates and saves, and shows nothing.
    OmbrelUiInput* Bare(V validation = V::None)
    {
        auto* input = Entity::Create("Field")->AddComponent<OmbrelUiInput>();
        input->validation = validation;
        return input;
    }

    // A field beside a label that starts out showing the default text in grey.
    OmbrelUiInput* WithLabel(const char* defaultText = "Your name")
    {
        Entity* e = Entity::Create("Field");
        auto* label = e->AddComponent<OmbrelUiLabel>();
        label->SetBitmapFont(const_cast<UIFont*>(m_font.font()));
        label->SetFontSize(10);
        label->SetDimensions(300, 20);
        label->SetText(defaultText);
        label->SetColor(c_grey);
        auto* input = e->AddComponent<OmbrelUiInput>();
        // The label is linked only after the component exists, so the field takes the default text
        // and colour from it later, on first use. Text and colour must therefore be set before
        // that.
        input->label = label;
        input->activeTextColor = c_green;
        return input;
    }

    // The frame after the selection lets the field's own update run, so that callers find the
    // selection, the caret and any on-screen keyboard ready.
    void Focus(OmbrelUiInput* input)
    {
        input->SetIsSelected(true);
        m_engine->Step(1.0f / 60.0f);
    }

    static inline const Color c_grey = Color(0.5f, 0.5f, 0.5f, 1.0f);
    static inline const Color c_green = Color(0.0f, 1.0f, 0.0f, 1.0f);
    BrimorTest::TextTestFont m_font;
    std::unique_ptr<Engine> m_engine;
};

}  // namespace

TEST_F(OmbrelUiInputTest, BuiltInValidatorsFilterAndReshapeWholeTexts)
{
    struct Case
    {
        V validation;
        const char* typed;
        const char* kept;
    };
    // Characters are judged one at a time against the text kept so far. In -1.2.3 the first point
    // is kept and the second dropped, giving -1.23, and the minus in 1-2 goes because it is not at
    // the start. In r2d2 BOB the digits vanish without ending the word, so the d stays small, and
    // after the blank only the first B stays a capital.
    const Case cases[] = {
        {V::Name, "john o'neil", "John O'neil"},
        {V::Name, " ann", "Ann"},             // never a leading blank
        {V::Name, "ann  lee", "Ann Lee"},     // no double blank
        {V::Name, "o' neil", "O'neil"},       // no blank after an apostrophe
        {V::Name, "o''neil", "O'neil"},       // no apostrophe after one
        {V::Name, "o'ne'il", "O'neil"},       // one apostrophe per text
        {V::Name, "r2d2 BOB", "Rd Bob"},      // digits rejected, capitals lowered inside a word
        {V::Username, "AbC 1", "abc1"},
        {V::Integer, "1-2", "12"},
        {V::Integer, "-12", "-12"},
        {V::Float, "-1.2.3", "-1.23"},
        {V::Alphanumeric, "a-b_9", "ab9"},
        {V::None, "a-b_9", "a-b_9"},
    };
    for (const Case& c : cases)
    {
        OmbrelUiInput* input = Bare(c.validation);
        input->SetValue(c.typed);
        EXPECT_EQ(input->value(), c.kept) << c.typed;
    }

    OmbrelUiInput* custom = Bare(V::Integer);
    // A validator returns the character to insert, so it can change one as well as accept it, and
    // 0 drops it. The digits would pass the Integer rule, so the empty result shows that rule is
    // not consulted.
    custom->onValidate = [](std::string_view, int32_t, char32_t) -> char32_t { return 0; };
    custom->SetValue("123");
    EXPECT_EQ(custom->value(), "") << "a custom validator replaces the built-in one, even rejecting all";
}

TEST_F(OmbrelUiInputTest, TheCharacterLimitCutsSetValuesAndStopsTypingIntoAFullField)
{
    OmbrelUiInput* input = WithLabel();
    input->characterLimit = 5;
    input->SetValue("abcdefgh");
    EXPECT_EQ(input->value(), "abcde");

    Focus(input);
    // Focusing has selected the whole text, and Insert replaces a selection. Setting both ends to
    // 5 leaves a plain caret at the end, so the x meets a field that is really full.
    input->SetSelectionStart(5);
    input->SetCursorPosition(5);
    input->Insert("x");
    EXPECT_EQ(input->value(), "abcde") << "a full field takes nothing typed";

    // The selection covers bc. Removing it leaves three characters, and the limit of 5 has room
    // for two more, so W and X go in, Y and Z are dropped, and the caret ends at 1 + 2 = 3.
    input->SetSelectionStart(1);
    input->SetCursorPosition(3);
    input->Insert("WXYZ");
    EXPECT_EQ(input->value(), "aWXde") << "typing over two characters inserts at most two";
    EXPECT_EQ(input->cursorPosition(), 3);
}

TEST_F(OmbrelUiInputTest, InsertBackspaceAndTheTextParts)
{
    OmbrelUiInput* input = WithLabel();
    input->SetValue("hello");
    Focus(input);
    EXPECT_EQ(input->selectionStart(), 0) << "focus selects the whole text";
    EXPECT_EQ(input->GetSelection(), "hello");
    // Positions count the gaps between characters, so 1 to 3 splits hello into h, el and lo.
    input->SetSelectionStart(1);
    input->SetCursorPosition(3);
    EXPECT_EQ(input->GetLeftText(), "h");
    EXPECT_EQ(input->GetSelection(), "el");
    EXPECT_EQ(input->GetRightText(), "lo");

    input->SetSelectionStart(5);
    input->SetCursorPosition(5);
    input->DoBackspace();
    EXPECT_EQ(input->value(), "hell");
    // The text is handled character by character: p and ! are added, the backspace takes the !
    // away again, and o follows, so hell becomes hellpo.
    input->Insert("p!\bo");
    EXPECT_EQ(input->value(), "hellpo") << "a backspace inside inserted text deletes what it follows";
    input->SetSelectionStart(0);
    input->SetCursorPosition(0);
    input->DoBackspace();
    EXPECT_EQ(input->value(), "hellpo") << "nothing before the caret";
}

TEST_F(OmbrelUiInputTest, TheLabelShowsTheDefaultTextTheFocusedTextOrAMask)
{
    OmbrelUiInput* input = WithLabel();
    OmbrelUiLabel* label = input->label.get();
    // The result is not needed; the call makes the field initialise itself from its label, which
    // the checks below rely on.
    input->value();
    EXPECT_EQ(label->text(), "Your name");
    EXPECT_EQ(label->color(), c_grey);
    EXPECT_FALSE(label->supportEncoding()) << "typed brackets show as typed";

    Focus(input);
    EXPECT_EQ(label->text(), "");
    EXPECT_EQ(label->color(), c_green);
    ASSERT_NE(input->caret(), nullptr);
    EXPECT_EQ(input->caret()->entity()->name(), "Input Caret");
    // The depth is the largest 32-bit value, which keeps the caret in front of other widgets.
    EXPECT_EQ(input->caret()->depth(), 2147483647);

    input->inputType = OmbrelUiInput::InputType::Password;
    input->SetValue("abc");
    EXPECT_EQ(label->text(), "xxx") << "the test font has glyphs but no '*'";
    // With no bitmap font to look the star up in, the mask goes back to stars. The label's font
    // was changed behind the field's back, so UpdateLabel has to be called by hand.
    label->SetBitmapFont(nullptr);
    input->UpdateLabel();
    EXPECT_EQ(label->text(), "***");

    // Focus goes first because an empty field shows its default text and grey only while
    // unfocused; the focused empty field above showed nothing.
    input->RemoveFocus();
    input->SetValue("");
    EXPECT_EQ(label->text(), "Your name");
    EXPECT_EQ(label->color(), c_grey);
}

TEST_F(OmbrelUiInputTest, JustifiedLabelsAreSwitchedToLeftWithAWarning)
{
    std::vector<std::string> warnings;
    Debug::SetSink([&warnings](LogType type, std::string_view text) {
        if (type == LogType::Warning)
            warnings.emplace_back(text);
    });
    OmbrelUiInput* input = WithLabel();
    input->label->SetAlignment(OmbrelLabelBase::Alignment::Justified);
    // Alignment is checked when the field initialises from its label, and this call triggers that.
    // One warning is expected for it.
    input->value();
    // The sink holds a reference to a local vector and must not outlive this test, so the reset
    // stands before the ASSERT, which can return early.
    Platform::ResetForTests();
    EXPECT_EQ(input->label->alignment(), OmbrelLabelBase::Alignment::Left);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "Input fields using labels with justified alignment are not supported at this time");
}

TEST_F(OmbrelUiInputTest, SettingTheValueSavesOnlyWithoutFocusAndAnEmptyValueRemovesTheKey)
{
    OmbrelUiInput* input = WithLabel();
    input->savedAs = "FIELD_NAME";
    input->SetValue("Ada");
    EXPECT_EQ(OmbrelPrefs::ReadString("FIELD_NAME", ""), "Ada");

    Focus(input);
    input->SetValue("Grace");
    EXPECT_EQ(OmbrelPrefs::ReadString("FIELD_NAME", ""), "Ada") << "a focused field does not save";
    // Setting the value of a focused field leaves a plain caret behind the new text, here after
    // the five characters of Grace.
    EXPECT_EQ(input->selectionStart(), 5);
    EXPECT_EQ(input->cursorPosition(), 5);

    input->RemoveFocus();
    EXPECT_EQ(OmbrelPrefs::ReadString("FIELD_NAME", ""), "Ada") << "losing focus does not save";
    // The store still holds Ada at this point. An empty value set without focus deletes the entry
    // instead of storing an empty string, so a later start would find no saved key.
    input->SetValue("");
    EXPECT_FALSE(OmbrelPrefs::HasStringKey("FIELD_NAME"));

    // Without a label the value still validates and saves.
    OmbrelUiInput* bare = Bare(V::Username);
    bare->savedAs = "BARE";
    bare->SetValue("Bob 7");
    EXPECT_EQ(OmbrelPrefs::ReadString("BARE", ""), "bob7");
}

TEST_F(OmbrelUiInputTest, StartLoadsTheSavedValueOrWritesTheTemplateValue)
{
    OmbrelPrefs::WriteString("SAVED", "kept");
    OmbrelUiInput* saved = WithLabel();
    saved->savedAs = "SAVED";
    // mValue is written directly, as a template would carry it, so nothing is validated or saved
    // before the field starts. The step below runs the start, where a saved value wins over the
    // template's.
    saved->mValue = "template";
    OmbrelUiInput* fresh = WithLabel();
    fresh->savedAs = "FRESH";
    // The doubled backslash puts a backslash and an n into the value. Start turns the pair into a
    // real line break, and the converted text is what gets saved.
    fresh->mValue = "two\\nlines";
    m_engine->Step(1.0f / 60.0f);
    EXPECT_EQ(saved->value(), "kept");
    EXPECT_EQ(fresh->value(), "two\nlines");
    EXPECT_EQ(OmbrelPrefs::ReadString("FRESH", ""), "two\nlines") << "a template value with no saved key is written";
}

TEST_F(OmbrelUiInputTest, TypedCharactersAreInsertedSkippingControlAndFunctionKeys)
{
    OmbrelUiInput* input = WithLabel();
    input->selectAllTextOnFocus = false;
    Focus(input);
    EXPECT_EQ(Input::imeCompositionMode, IMECompositionMode::On);
    const int32_t next = Time::frameCount() + 1;
    // The literal is split before the c because a hex escape takes in every hex digit that
    // follows, and c is one.
    Input::script().At(next).Text("a\tb\x01\xEF\x9C\x80" "c");
    m_engine->Step(1.0f / 60.0f);
    EXPECT_EQ(input->value(), "abc");

    // Without typing, a focused field's step allocates nothing.
    m_engine->Step(1.0f / 60.0f);
    BrimorTest::AllocationCounter counter;
    m_engine->Step(1.0f / 60.0f);
    EXPECT_EQ(counter.count(), 0);

    // A composition shows after the text (the caret goes past text and composition) without changing it.
    input->SetSelectionStart(1);
    input->SetCursorPosition(1);
    Input::script().At(Time::frameCount() + 1).Composition("XY");
    m_engine->Step(1.0f / 60.0f);
    EXPECT_EQ(input->label->text(), "abcXY");
    EXPECT_EQ(input->value(), "abc");
    EXPECT_EQ(input->cursorPosition(), 5);

    // The composition mode is global input state: focus turned it on, and losing focus has to give
    // it back to automatic.
    input->RemoveFocus();
    EXPECT_EQ(Input::imeCompositionMode, IMECompositionMode::Auto);
}

TEST_F(OmbrelUiInputTest, TheOnScreenKeyboardSubmitsOnDoneAndOnlyDropsFocusOnCancel)
{
    Application::SetPlatform(RuntimePlatform::Android);
    int submits = 0;
    OmbrelUiInput* input = WithLabel();
    input->onSubmit.emplace_back([&submits] { ++submits; });
    input->savedAs = "SMS";
    Focus(input);
    ASSERT_NE(OmbrelUiInput::mKeyboard, nullptr);
    EXPECT_EQ(OmbrelUiInput::mKeyboard->textPlaceholder(), "Your name");
    int32_t f = Time::frameCount();
    // Text and Done arrive in separate frames, hence two steps before the value is read. A third
    // step runs before the submit and the loss of focus are checked.
    Input::script().At(f + 1).KeyboardText("Hi there").At(f + 2).KeyboardDone();
    m_engine->Step(1.0f / 60.0f);
    m_engine->Step(1.0f / 60.0f);
    EXPECT_EQ(input->value(), "Hi there");
    m_engine->Step(1.0f / 60.0f);
    EXPECT_EQ(submits, 1);
    EXPECT_FALSE(input->isSelected());
    // The field saves here although it had focus while the text came in; submitting is the way a
    // focused field's text reaches the store.
    EXPECT_EQ(OmbrelPrefs::ReadString("SMS", ""), "Hi there") << "submit saves";

    Focus(input);
    f = Time::frameCount();
    Input::script().At(f + 2).KeyboardCancel();
    for (int i = 0; i < 3; ++i)
        m_engine->Step(1.0f / 60.0f);
    EXPECT_EQ(submits, 1);
    EXPECT_FALSE(input->isSelected());
}

TEST_F(OmbrelUiInputTest, HiddenInputModeTurnsAnEmptiedKeyboardTextIntoOneBackspace)
{
    Application::SetPlatform(RuntimePlatform::IPhonePlayer);
    OmbrelUiInput* input = WithLabel();
    input->hideInput = true;
    input->label->SetMaxLineCount(1);
    // With nothing selected on focus the caret stands behind abc, so the backspace takes one
    // character and not the whole text.
    input->selectAllTextOnFocus = false;
    input->SetValue("abc");
    Focus(input);
    ASSERT_NE(OmbrelUiInput::mKeyboard, nullptr);
    // The keyboard holds only this placeholder and not the field's value. It gives the user
    // something to delete, and the field can read its disappearance as a backspace.
    EXPECT_EQ(OmbrelUiInput::mKeyboard->text(), "|");
    const int32_t f = Time::frameCount();
    // The emptied text removes the c, leaving ab. The next text is the placeholder with de behind
    // it, so de is appended, giving abde, and the keyboard goes back to the bare placeholder.
    Input::script().At(f + 2).KeyboardText("").At(f + 3).KeyboardText("|de");
    for (int i = 0; i < 3; ++i)
        m_engine->Step(1.0f / 60.0f);
    EXPECT_EQ(input->value(), "abde");
    EXPECT_EQ(OmbrelUiInput::mKeyboard->text(), "|");
}

TEST_F(OmbrelUiInputTest, AChangeCallbackSettingAnotherFieldDoesNotRunThatFieldsCallbacks)
{
    OmbrelUiInput* first = Bare();
    OmbrelUiInput* second = Bare();
    int firstChanges = 0;
    int secondChanges = 0;
    first->onChange.emplace_back([&] {
        ++firstChanges;
        EXPECT_EQ(OmbrelUiInput::current, first);
        // The second field takes and keeps the new value, but its callbacks stay silent while
        // current is set. This keeps two fields that copy each other from calling back and forth
        // without end.
        second->SetValue("copied");
    });
    second->onChange.emplace_back([&] { ++secondChanges; });
    first->SetValue("typed");
    EXPECT_EQ(firstChanges, 1);
    EXPECT_EQ(secondChanges, 0);
    EXPECT_EQ(second->value(), "copied");
    EXPECT_EQ(OmbrelUiInput::current, nullptr);
    // current is null again, so the same field now runs its own callbacks: the silence lasted only
    // for the nested call.
    second->SetValue("again");
    EXPECT_EQ(secondChanges, 1);
}

TEST_F(OmbrelUiInputTest, TheCaretIsLitHalfASecondAfterAChangeThenBlinks)
{
    OmbrelUiInput* input = WithLabel();
    Focus(input);
    UIRawImage* caret = input->caret();
    ASSERT_NE(caret, nullptr);
    // The insert restarts the blink, so the phases count from here: lit until 0.5 seconds, dark
    // until 1.0, then lit again.
    input->Insert("a");
    const float changed = Time::unscaledTime();
    // Runs frames of 0.05 seconds until the given time since the change has passed. The checks at
    // 0.45, 0.55 and 1.05 each stand one such frame away from a switch of the caret.
    auto stepTo = [&](float seconds) {
        while (Time::unscaledTime() < changed + seconds)
            m_engine->Step(0.05f);
    };
    stepTo(0.45f);
    EXPECT_TRUE(caret->enabled());
    stepTo(0.55f);
    EXPECT_FALSE(caret->enabled());
    stepTo(1.05f);
    EXPECT_TRUE(caret->enabled());

    input->RemoveFocus();
    EXPECT_FALSE(caret->enabled()) << "without focus the caret is hidden";
}
