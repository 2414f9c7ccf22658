#pragma once

#include <string>

#include "storydata/TimelineDurationEvent.h"

namespace PlotloomData {

// An authoring note on the timeline: listed by the authoring client while the clock is inside it.
// It changes nothing else in play.
class NoteEvent : public DataEditor::TimelineDurationEvent
{
    QUORV_TYPE(NoteEvent, DataEditor::TimelineDurationEvent)

public:
    std::string noteText;
    // The note is on the authoring client's active-note list.
    bool m_added = false;

    // Takes the note off the client's list when it is on it.
    void RemoveNote();

    bool evaluateDuringSkip() const override { return false; }
    void Enable(bool enable) override;
    void UpdateTime(Timeline::TimelineInfo info) override;
    void TimeChangedNotActive(Timeline::TimelineInfo info) override;
    void Unload() override;
};

}  // namespace PlotloomData
