/*
 * Builds a queue of timed input events, through chained calls or from script text, and writes a
 * single event back as words. Both ways meet in Add, which stamps an event with the script's
 * current due point, so At or AtTime must come before the events it is meant for. For text, Parse
 * cuts the source into lines, Tokenize splits a line into tokens, ParseWhen moves the due point
 * and ParseEvent fills the event. Parse works on a copy and hands it over only once the whole
 * source has been read.
 */
#include "engine/input/InputScript.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/PrintableText.h"
#include "engine/input/Input.h"
#include "engine/reflect/Conversion.h"

namespace QuorvEngine {

// -------------------------------------------------------------------------------------------- builder

InputScript& InputScript::At(int32_t frame)
{
    // m_time keeps its old value. TakeDue looks only at the field that byTime selects, so the
    // stale one does no harm.
    m_byTime = false;
    m_frame = frame;
    return *this;
}

InputScript& InputScript::AtTime(double seconds)
{
    m_byTime = true;
    m_time = seconds;
    return *this;
}

// The due point is copied, not used up: events added one after another share it until the next At
// or AtTime. Entries go to the back, and that order is the one TakeDue applies them in.
InputScript& InputScript::Add(InputEvent event)
{
    m_entries.push_back(Entry{m_byTime, m_frame, m_time, std::move(event)});
    return *this;
}

namespace {

// Leaves text empty and taps at its default of 1; TouchBegan sets taps afterwards.
InputEvent Coded(InputEvent::Kind kind, int32_t code, float x = 0.0f, float y = 0.0f)
{
    InputEvent event;
    event.kind = kind;
    event.code = code;
    event.x = x;
    event.y = y;
    return event;
}

// The text is copied into the event, so the caller's view need not outlive the call. The number
// travels in x, which only the axis event gives a meaning.
InputEvent Texted(InputEvent::Kind kind, std::string_view text, float value = 0.0f)
{
    InputEvent event;
    event.kind = kind;
    event.text = std::string(text);
    event.x = value;
    return event;
}

}  // namespace

InputScript& InputScript::KeyPress(int32_t key) { return Add(Coded(InputEvent::Kind::kKeyPress, key)); }
InputScript& InputScript::KeyRelease(int32_t key) { return Add(Coded(InputEvent::Kind::kKeyRelease, key)); }
// There is no event kind for mouse buttons: button 2 is queued as a press of key 325 (Mouse0 is
// 323), and Describe writes it as a key press.
InputScript& InputScript::MousePress(int32_t button) { return KeyPress(MouseButtonKey(button)); }
InputScript& InputScript::MouseRelease(int32_t button) { return KeyRelease(MouseButtonKey(button)); }
InputScript& InputScript::MouseMove(float x, float y) { return Add(Coded(InputEvent::Kind::kMouseMove, 0, x, y)); }

InputScript& InputScript::TouchBegan(int32_t fingerId, float x, float y, int32_t taps)
{
    InputEvent event = Coded(InputEvent::Kind::kTouchBegan, fingerId, x, y);
    event.taps = taps;
    return Add(std::move(event));
}

InputScript& InputScript::TouchMoved(int32_t fingerId, float x, float y)
{
    return Add(Coded(InputEvent::Kind::kTouchMoved, fingerId, x, y));
}
InputScript& InputScript::TouchEnded(int32_t fingerId) { return Add(Coded(InputEvent::Kind::kTouchEnded, fingerId)); }
InputScript& InputScript::TouchCancelled(int32_t fingerId)
{
    return Add(Coded(InputEvent::Kind::kTouchCancelled, fingerId));
}
InputScript& InputScript::Axis(std::string_view axisName, float value)
{
    return Add(Texted(InputEvent::Kind::kAxis, axisName, value));
}
InputScript& InputScript::PadConnect(std::string_view padName) { return Add(Texted(InputEvent::Kind::kPadConnect, padName)); }
InputScript& InputScript::PadDisconnect(std::string_view padName)
{
    return Add(Texted(InputEvent::Kind::kPadDisconnect, padName));
}
InputScript& InputScript::Text(std::string_view typed) { return Add(Texted(InputEvent::Kind::kText, typed)); }
InputScript& InputScript::Composition(std::string_view text) { return Add(Texted(InputEvent::Kind::kComposition, text)); }
InputScript& InputScript::KeyboardText(std::string_view text) { return Add(Texted(InputEvent::Kind::kKeyboardText, text)); }
InputScript& InputScript::KeyboardDone() { return Add(Coded(InputEvent::Kind::kKeyboardDone, 0)); }
InputScript& InputScript::KeyboardCancel() { return Add(Coded(InputEvent::Kind::kKeyboardCancel, 0)); }

// Resets the due point as well as the queue. Otherwise events added next without an At would
// inherit the last one; now they are due at frame 1, as in a new script.
void InputScript::Clear()
{
    m_entries.clear();
    m_byTime = false;
    m_frame = 1;
    m_time = 0.0;
}

// ---------------------------------------------------------------------------------------- description

namespace {

std::string Number(float value) { return FormatFloat(value); }

// A key without a name is written as its number, for example 314. ParseKeyCode takes numbers in
// the key range too, so such a key can still be read back.
std::string KeyText(int32_t code)
{
    std::string_view name = KeyCodeName(code);
    return name.empty() ? std::to_string(code) : std::string(name);
}

}  // namespace

std::string InputEvent::Describe() const
{
    std::string finger = "touch " + std::to_string(code);
    switch (kind)
    {
        case Kind::kKeyPress: return "key press " + KeyText(code);
        case Kind::kKeyRelease: return "key release " + KeyText(code);
        case Kind::kMouseMove: return "mouse move " + Number(x) + " " + Number(y);
        case Kind::kTouchBegan:
            // The tap count is written only when it is not 1, the value ParseEvent leaves when
            // TAPS is absent. Two taps give "touch 0 began 10 20 2".
            return finger + " began " + Number(x) + " " + Number(y) + (taps != 1 ? " " + std::to_string(taps) : "");
        case Kind::kTouchMoved: return finger + " moved " + Number(x) + " " + Number(y);
        case Kind::kTouchEnded: return finger + " ended";
        case Kind::kTouchCancelled: return finger + " cancelled";
        // The axis name stays unquoted because ParseEvent reads it through word(), which yields
        // nothing for a quoted token. Pad names and typed texts are quoted, as quotedText demands.
        case Kind::kAxis: return "axis " + text + " " + Number(x);
        case Kind::kPadConnect: return "pad connect " + QuotedPrintable(text);
        case Kind::kPadDisconnect: return "pad disconnect " + QuotedPrintable(text);
        case Kind::kText: return "text " + QuotedPrintable(text);
        case Kind::kComposition: return "composition " + QuotedPrintable(text);
        case Kind::kKeyboardText: return "keyboard text " + QuotedPrintable(text);
        case Kind::kKeyboardDone: return "keyboard done";
        case Kind::kKeyboardCancel: return "keyboard cancel";
    }
    // Reached only if kind holds a value outside the enumerators.
    return {};
}

// -------------------------------------------------------------------------------------------- reading

namespace {

struct Token
{
    std::string text;
    // Keeps "5" in quotes apart from a bare 5: keywords and numbers must be bare, free texts must
    // be quoted.
    bool quoted = false;
};

// Splits one line into words and quoted texts; stops at a "#" outside quotes.
bool Tokenize(std::string_view line, std::vector<Token>& tokens, std::string& error)
{
    // Index of the next unread character; each branch below moves it forward, so the loop ends. An
    // error leaves the tokens found so far in the vector.
    size_t i = 0;
    while (i < line.size())
    {
        char c = line[i];
        // Counting '\r' as a blank lets sources with CRLF line ends read the same, since Parse
        // cuts only at '\n'.
        if (c == ' ' || c == '\t' || c == '\r')
        {
            ++i;
            continue;
        }
        if (c == '#')
            break;
        Token token;
        if (c == '"')
        {
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size())
            {
                char q = line[i++];
                if (q == '"')
                {
                    closed = true;
                    break;
                }
                if (q != '\\')
                {
                    token.text += q;
                    continue;
                }
                // A backslash as the last character has nothing to escape. Leaving the loop with
                // closed still false reports it as an unclosed text.
                if (i >= line.size())
                    break;
                char e = line[i++];
                switch (e)
                {
                    case '"': token.text += '"'; break;
                    case '\\': token.text += '\\'; break;
                    case 'n': token.text += '\n'; break;
                    case 't': token.text += '\t'; break;
                    case 'b': token.text += '\b'; break;
                    default: error = "unknown escape \\" + PrintableText(std::string_view(&e, 1)); return false;
                }
            }
            if (!closed)
            {
                error = "a quoted text is not closed";
                return false;
            }
        }
        else
        {
            // A quote or "#" ends a bare word even without a blank before it: a"b" gives the word
            // a and the quoted text b. The first character is none of the stop characters, so a
            // bare token is never empty.
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#' &&
                   line[i] != '"')
                token.text += line[i++];
        }
        // Quoted tokens may be empty: "" is pushed as a token and counts as an argument.
        tokens.push_back(std::move(token));
    }
    return true;
}

// The whole token must be a number: "10px" fails because the parse stops before the end. In that
// case out has already been written, so callers must not use it after false. The isfinite test is
// needed because from_chars also reads "inf" and "nan".
bool ParseFloat(const Token& token, float& out)
{
    const std::string& t = token.text;
    if (token.quoted || t.empty())
        return false;
    auto result = std::from_chars(t.data(), t.data() + t.size(), out);
    return result.ec == std::errc() && result.ptr == t.data() + t.size() && std::isfinite(out);
}

// As with ParseFloat, the token must be bare and fully consumed, so "1.5" and "3x" fail, and out
// may have changed on failure. Numbers too large for int32_t are refused through result.ec.
bool ParseInt(const Token& token, int32_t& out)
{
    const std::string& t = token.text;
    if (token.quoted || t.empty())
        return false;
    auto result = std::from_chars(t.data(), t.data() + t.size(), out);
    return result.ec == std::errc() && result.ptr == t.data() + t.size();
}

// Reads the event after the time; fills event or says what is wrong.
bool ParseEvent(const std::vector<Token>& tokens, InputEvent& event, std::string& error)
{
    using Kind = InputEvent::Kind;
    // The count includes the time in tokens[0], so the device is token 1 and "3 key press Space"
    // has a count of 4. On failure the event may be partly filled; Parse then drops it.
    size_t count = tokens.size();
    // Gives an empty view for a missing or quoted token, so the comparisons below need no bounds
    // check and a quoted "key" is not taken as a keyword.
    auto word = [&](size_t i) -> std::string_view {
        return i < count && !tokens[i].quoted ? std::string_view(tokens[i].text) : std::string_view();
    };
    // Parse never passes an empty token list, so expect(0, form) cannot succeed: it is the short
    // way to set the error and return false.
    auto expect = [&](size_t n, const char* form) {
        if (count == n)
            return true;
        error = std::string("expected: ") + form;
        return false;
    };
    // Checks that both tokens exist before reading them, but ignores extra ones; callers check the
    // total count themselves.
    auto position = [&](size_t i, const char* form) {
        if (i + 1 < count && ParseFloat(tokens[i], event.x) && ParseFloat(tokens[i + 1], event.y))
            return true;
        error = std::string("expected: ") + form + ", with two finite numbers";
        return false;
    };
    // The text must be the last token. An empty quoted text is accepted.
    auto quotedText = [&](size_t i, const char* form) {
        if (count == i + 1 && tokens[i].quoted)
        {
            event.text = tokens[i].text;
            return true;
        }
        error = std::string("expected: ") + form + ", with a quoted text";
        return false;
    };

    std::string_view device = word(1);
    std::string_view action = word(2);
    if (device == "key")
    {
        const char* form = "key press|release KEY";
        if (action != "press" && action != "release")
            return expect(0, form);
        event.kind = action == "press" ? Kind::kKeyPress : Kind::kKeyRelease;
        if (!expect(4, form))
            return false;
        if (!ParseKeyCode(word(3), event.code))
        {
            // Uses the token itself rather than word(3), so a key wrongly put in quotes still
            // shows up in the message.
            error = "unknown key " + QuotedPrintable(tokens[3].text);
            return false;
        }
        return true;
    }
    if (device == "mouse")
    {
        if (action == "move")
        {
            event.kind = Kind::kMouseMove;
            return position(3, "mouse move X Y") && expect(5, "mouse move X Y");
        }
        const char* form = "mouse press|release BUTTON";
        // When expect(4, form) has failed, the second call only sets the same message again.
        if ((action != "press" && action != "release") || !expect(4, form))
            return expect(0, form);
        int32_t button = -1;
        if (!ParseInt(tokens[3], button) || button < 0 || button >= c_mouseButtonCount)
        {
            error = "a mouse button is 0 to 6";
            return false;
        }
        event.kind = action == "press" ? Kind::kKeyPress : Kind::kKeyRelease;
        event.code = MouseButtonKey(button);
        return true;
    }
    if (device == "touch")
    {
        const char* form = "touch FINGER began|moved|ended|cancelled ...";
        // The finger id is read before the phase because all four phases need it. At least four
        // tokens are required, so the phase at index 3 exists.
        if (count < 4 || !ParseInt(tokens[2], event.code) || event.code < 0)
        {
            error = "expected: touch FINGER ..., with a finger id of 0 or more";
            return false;
        }
        std::string_view phase = word(3);
        if (phase == "began")
        {
            event.kind = Kind::kTouchBegan;
            if (!position(4, "touch FINGER began X Y [TAPS]"))
                return false;
            // "1 touch 0 began 10 20 2" has seven tokens and sets taps to 2; with six, taps keeps
            // its default of 1. Other counts fall to expect(0) below.
            if (count == 7 && (!ParseInt(tokens[6], event.taps) || event.taps < 1))
            {
                error = "a tap count is 1 or more";
                return false;
            }
            return count == 6 || count == 7 || expect(0, "touch FINGER began X Y [TAPS]");
        }
        if (phase == "moved")
        {
            event.kind = Kind::kTouchMoved;
            return position(4, "touch FINGER moved X Y") && expect(6, "touch FINGER moved X Y");
        }
        if (phase == "ended" || phase == "cancelled")
        {
            event.kind = phase == "ended" ? Kind::kTouchEnded : Kind::kTouchCancelled;
            return expect(4, "touch FINGER ended|cancelled");
        }
        return expect(0, form);
    }
    if (device == "axis")
    {
        event.kind = Kind::kAxis;
        if (!expect(4, "axis NAME VALUE"))
            return false;
        if (!Input::IsValidAxisName(word(2)))
        {
            error = "unknown axis " + QuotedPrintable(tokens[2].text) + " (Keyboard1, Keyboard2 or Joystick<n>)";
            return false;
        }
        event.text = tokens[2].text;
        // Both ends of the range are allowed; NaN and infinities have already failed in
        // ParseFloat.
        if (!ParseFloat(tokens[3], event.x) || event.x < -1.0f || event.x > 1.0f)
        {
            error = "an axis value is a number from -1 to 1";
            return false;
        }
        return true;
    }
    if (device == "pad")
    {
        const char* form = "pad connect|disconnect \"NAME\"";
        if (action != "connect" && action != "disconnect")
            return expect(0, form);
        event.kind = action == "connect" ? Kind::kPadConnect : Kind::kPadDisconnect;
        return quotedText(3, form);
    }
    if (device == "text")
    {
        event.kind = Kind::kText;
        return quotedText(2, "text \"TYPED\"");
    }
    if (device == "composition")
    {
        event.kind = Kind::kComposition;
        return quotedText(2, "composition \"TEXT\"");
    }
    if (device == "keyboard")
    {
        if (action == "text")
        {
            event.kind = Kind::kKeyboardText;
            return quotedText(3, "keyboard text \"TEXT\"");
        }
        if (action == "done" || action == "cancel")
        {
            event.kind = action == "done" ? Kind::kKeyboardDone : Kind::kKeyboardCancel;
            return expect(3, "keyboard done|cancel");
        }
        return expect(0, "keyboard text \"TEXT\" | keyboard done | keyboard cancel");
    }
    // A lone time such as "12" gets the first message; a quoted device word gets the second, like
    // an unknown one.
    error = count < 2 ? std::string("an event must follow the time")
                      : "unknown device " + QuotedPrintable(tokens[1].text) + " (key, mouse, touch, axis, pad, text, composition, keyboard)";
    return false;
}

// "12" is frame 12; "0.5s" is half a second of game time.
bool ParseWhen(const Token& token, InputScript& script, std::string& error)
{
    std::string_view t = token.text;
    // The size test keeps a lone "s" from being parsed as an empty number. For "0.5s" only "0.5"
    // goes to from_chars, which must consume all of it. A bad time such as "-1s" falls through to
    // the frame test, fails there on the "s", and ends in the shared message.
    if (!token.quoted && t.size() > 1 && t.back() == 's')
    {
        double seconds = 0;
        auto result = std::from_chars(t.data(), t.data() + t.size() - 1, seconds);
        if (result.ec == std::errc() && result.ptr == t.data() + t.size() - 1 && std::isfinite(seconds) && seconds >= 0)
        {
            script.AtTime(seconds);
            return true;
        }
    }
    int32_t frame = 0;
    if (ParseInt(token, frame) && frame >= 1)
    {
        script.At(frame);
        return true;
    }
    error = "a line starts with a frame (1 or more) or a time in seconds (\"0.5s\"), not " + QuotedPrintable(token.text);
    return false;
}

}  // namespace

bool InputScript::Parse(std::string_view source, InputScript& out, std::string& error)
{
    // The copy brings along the entries and due point that out already has, so the parsed events
    // are queued behind them.
    InputScript script = out;
    std::vector<Token> tokens;
    size_t lineNumber = 0;
    size_t start = 0;
    // The latest frame and the latest time the lines so far are due at, with their lines. What is due
    // is applied in queue order, so a line due before one above it would reach the game in another
    // order than written, or in the same frame as a line meant to come later: refused like a bad line.
    // Frames and times are each in order; how they interleave depends on the frame length.
    size_t frameLine = 0;
    size_t timeLine = 0;
    int32_t latestFrame = 0;
    double latestTime = 0.0;
    // The "<=" lets an empty source, or the empty rest after a final newline, pass as one blank
    // line. The last line sets start to size() + 1, which ends the loop.
    while (start <= source.size())
    {
        size_t end = source.find('\n', start);
        if (end == std::string_view::npos)
            end = source.size();
        std::string_view line = source.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        tokens.clear();
        std::string problem;
        // A new event for each line, so that no taps, text or coordinates carry over from the line
        // before.
        InputEvent event;
        bool ok = Tokenize(line, tokens, problem);
        // Only a line that tokenized well may be skipped. An unclosed quote at its start also
        // leaves tokens empty, but must go on to the error below.
        if (ok && tokens.empty())
            continue;
        // The order matters: tokens[0] exists only after the blank-line test, and ParseWhen sets
        // m_byTime, which selects the order check below.
        ok = ok && ParseWhen(tokens[0], script, problem) && ParseEvent(tokens, event, problem);
        if (ok && script.m_byTime)
        {
            // Equal times are allowed, so several events can share one. After "0.5s", a line at
            // "0.2s" is refused. The message is built before latestTime is overwritten, as it
            // names the earlier line's time.
            if (timeLine != 0 && script.m_time < latestTime)
            {
                problem = fmt::format("{} comes before the {}s of line {}: lines go in time order", tokens[0].text, latestTime, timeLine);
                ok = false;
            }
            latestTime = script.m_time;
            timeLine = lineNumber;
        }
        else if (ok)
        {
            if (frameLine != 0 && script.m_frame < latestFrame)
            {
                problem = fmt::format("frame {} comes before frame {} of line {}: lines go in time order", script.m_frame, latestFrame, frameLine);
                ok = false;
            }
            latestFrame = script.m_frame;
            frameLine = lineNumber;
        }
        if (!ok)
        {
            error = "line " + std::to_string(lineNumber) + ": " + problem;
            return false;
        }
        // Uses the due point that ParseWhen has just set on this script.
        script.Add(std::move(event));
    }
    out = std::move(script);
    return true;
}

}  // namespace QuorvEngine
