#pragma once

// A look over what the screen shows, frame by frame, for the kinds of fault a player meets and a log
// does not show: the menu up with no window that answers, a widget or text off the screen or across
// the edge of its window's box, a label that shows a localisation key or a record id instead of a
// text, a modal or screen-covering window that lets what is under it show through, and a list the
// cursor moves in whose current row is not drawn. Runs on demand (the headless game's --ui-check);
// each finding is told once, the first frame it is seen.

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

class UIScreenCheck
{
public:
    // Each finding's line: "<screen>: (<kind>) <what>", the screen being the open windows of the
    // current set, bottom first.
    using Report = std::function<void(const std::string& line)>;

    explicit UIScreenCheck(Report report) : m_report(std::move(report)) {}

    // Looks at the frame just stepped.
    void Step();

    // Findings told so far.
    size_t findings() const { return m_told.size(); }

    // Frames the menu may stand with no window taking input before that counts: a window hands the
    // input to the next over a frame or two, and the menu's own windows come a little after its level.
    static constexpr int32_t c_inputlessFramesAllowed = 60;
    // Frames a fault of the other kinds must last: a window sliding or fading in or out crosses the
    // screen's edge and shows what is under it for a moment, and a list moves its highlight over a few.
    static constexpr int32_t c_settleFrames = 12;

private:
    // A fault seen this frame, by its kind, window and widget ("what"); told once it has lasted, with
    // the details of the frame it is told in. A fault seen while a tween moves its widget does not
    // count: it lasts from the frame the widget comes to rest.
    void Seen(const std::string& screen, char kind, const std::string& what, const std::string& details = {}, bool tweening = false);

    Report m_report;
    std::set<std::string> m_told;
    // How many frames in a row each fault has been seen, and the faults of this frame.
    std::map<std::string, int32_t> m_streaks;
    std::set<std::string> m_seenNow;
    int32_t m_inputlessFrames = 0;
};
