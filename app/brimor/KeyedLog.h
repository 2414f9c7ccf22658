#pragma once

#include <cstdint>
#include <unordered_map>

namespace DataEditor {
class EditableDataObject;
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
    struct Logged
    {
        int quarter = c_outside;
        // The step it was last seen registered in: an entry goes with its event, so a later event
        // made at the same address starts afresh.
        uint32_t seen = 0;
    };
    std::unordered_map<const DataEditor::KeyframeEvent*, Logged> m_quarters;
    uint32_t m_step = 0;

    void Visit(const DataEditor::EditableDataObject* object);
};
