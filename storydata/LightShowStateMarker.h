#pragma once

#include <cstdint>

#include "storydata/MarkerEvent.h"

namespace BrimorData::TimelineEvents {

// Switches the light show to a song when the timeline crosses it.
class LightShowStateMarker : public DataEditor::MarkerEvent
{
    QUORV_TYPE(LightShowStateMarker, DataEditor::MarkerEvent)

public:
    int32_t song = 0;
    bool m_loop = true;

    // Starts the song when the light show has it, and sets the show's loop flag either way.
    void Started() override;
};

}  // namespace BrimorData::TimelineEvents
