#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"

namespace QuorvEngine {

// One scripted change of device state.
struct InputEvent
{
    enum class Kind : uint8_t
    {
        kKeyPress,        // code: key (mouse buttons are the keys Mouse0 to Mouse6)
        kKeyRelease,      // code: key
        kMouseMove,       // x, y
        kTouchBegan,      // code: finger id; x, y; taps
        kTouchMoved,      // code: finger id; x, y
        kTouchEnded,      // code: finger id
        kTouchCancelled,  // code: finger id
        kAxis,            // text: axis name; x: value
        kPadConnect,      // text: pad name
        kPadDisconnect,   // text: pad name
        kText,            // text: characters typed this frame
        kComposition,     // text: the input method's composition
        kKeyboardText,    // text: what the player has typed into the on-screen keyboard
        kKeyboardDone,
        kKeyboardCancel,
    };

    Kind kind = Kind::kKeyPress;
    int32_t code = 0;
    float x = 0.0f;
    float y = 0.0f;
    int32_t taps = 1;
    std::string text;

    // The event as a script line writes it after its time ("key press Space", "touch 0 began 10 20").
    std::string Describe() const;
};

// Device state queued for coming frames. Each event is due at a frame (Time::frameCount, the first
// frame being 1) or at a game time in seconds (unscaled, so that a paused game still gets its input);
// at the start of a frame every due event applies, in the order it was queued. A builder:
//     Input::script().At(1).KeyPress(KeyCode::Space).KeyPress(KeyCode::W).At(3).KeyRelease(KeyCode::W);
// The same script can be read from text, one event a line (Parse).
class InputScript
{
public:
    // Where the events that follow are due.
    InputScript& At(int32_t frame);
    InputScript& AtTime(double seconds);

    InputScript& KeyPress(int32_t key);
    InputScript& KeyRelease(int32_t key);
    InputScript& KeyPress(KeyCode key) { return KeyPress(static_cast<int32_t>(key)); }
    InputScript& KeyRelease(KeyCode key) { return KeyRelease(static_cast<int32_t>(key)); }
    InputScript& MousePress(int32_t button);
    InputScript& MouseRelease(int32_t button);
    InputScript& MouseMove(float x, float y);
    InputScript& TouchBegan(int32_t fingerId, float x, float y, int32_t taps = 1);
    InputScript& TouchMoved(int32_t fingerId, float x, float y);
    InputScript& TouchEnded(int32_t fingerId);
    InputScript& TouchCancelled(int32_t fingerId);
    InputScript& Axis(std::string_view axisName, float value);
    InputScript& PadConnect(std::string_view padName);
    InputScript& PadDisconnect(std::string_view padName);
    InputScript& Text(std::string_view typed);
    InputScript& Composition(std::string_view text);
    InputScript& KeyboardText(std::string_view text);
    InputScript& KeyboardDone();
    InputScript& KeyboardCancel();
    InputScript& Add(InputEvent event);

    size_t pendingCount() const { return m_entries.size(); }
    void Clear();

    // Reads a script: one event a line, "#" to the end of a line is a comment, blank lines are skipped.
    //     <when> <event>        when: a frame number (1 is the first frame) or seconds with "s" ("0.5s")
    //     key press|release KEY              KEY: a key name ("Space") or number (0..349)
    //     mouse press|release BUTTON         BUTTON: 0..6
    //     mouse move X Y
    //     touch FINGER began X Y [TAPS]
    //     touch FINGER moved X Y
    //     touch FINGER ended|cancelled
    //     axis NAME VALUE                    NAME: Keyboard1, Keyboard2 or Joystick<n>; VALUE: -1..1
    //     pad connect|disconnect "NAME"
    //     text "TYPED"  |  composition "TEXT"
    //     keyboard text "TEXT"  |  keyboard done  |  keyboard cancel
    // Quoted texts take \" \\ \n \t and \b escapes. On the first line that does not parse, out is left
    // as it was and error says "line N: " and what is wrong.
    static bool Parse(std::string_view source, InputScript& out, std::string& error);

    // Applies (through apply) and drops every event due by this frame or time, in queue order.
    template <class Apply>
    void TakeDue(int32_t frame, double time, Apply&& apply);

private:
    struct Entry
    {
        bool byTime = false;
        int32_t frame = 0;
        double time = 0.0;
        InputEvent event;
    };

    bool m_byTime = false;
    int32_t m_frame = 1;
    double m_time = 0.0;
    std::vector<Entry> m_entries;
};

template <class Apply>
void InputScript::TakeDue(int32_t frame, double time, Apply&& apply)
{
    // A tolerance so that "0.1s" is due in the frame whose clock reads 0.1 after three steps of 1/30.
    constexpr double c_timeTolerance = 1e-6;
    size_t kept = 0;
    for (size_t i = 0; i < m_entries.size(); ++i)
    {
        Entry& entry = m_entries[i];
        bool due = entry.byTime ? time + c_timeTolerance >= entry.time : frame >= entry.frame;
        if (due)
            apply(entry.event);
        else
        {
            if (kept != i)
                m_entries[kept] = std::move(entry);
            ++kept;
        }
    }
    m_entries.resize(kept);
}

}  // namespace QuorvEngine
