#pragma once

#include <unordered_map>

namespace DataEditor {
class KeyframeEvent;
}

// The keyed animation of the story's keyframe events as the story sees it: while an event's span runs
// on a playing timeline, one line on the first evaluated frame of each quarter of the span with the
// time into the span and each keyed property's value on its owner. A reader can check the values against the
// authored curves at the logged times.
class KeyedLog
{
public:
    void Step();

private:
    void Log(const DataEditor::KeyframeEvent& event, float elapsed) const;

    // The quarter of its span each running event was last logged in: -1 before the first, c_outside
    // while it is not running.
    static constexpr int c_outside = -2;
    std::unordered_map<const DataEditor::KeyframeEvent*, int> m_quarters;
};
