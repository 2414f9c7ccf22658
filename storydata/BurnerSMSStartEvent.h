#pragma once

#include "storydata/MarkerEvent.h"

namespace PlotloomData {
class MonologueClip;
}

namespace BrimorData::TimelineEvents {

// Starts a burner-phone message with its voice-over when the timeline crosses it.
class BurnerSMSStartEvent : public DataEditor::MarkerEvent
{
    QUORV_TYPE(BurnerSMSStartEvent, DataEditor::MarkerEvent)

public:
    PlotloomData::MonologueClip* voClip = nullptr;
};

}  // namespace BrimorData::TimelineEvents
