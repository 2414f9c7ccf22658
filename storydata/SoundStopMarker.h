#pragma once

#include <string>

#include "storydata/MarkerEvent.h"

namespace PlotloomData {

// Stops a cue, fading it out, when the timeline crosses it.
class SoundStopMarker : public DataEditor::MarkerEvent
{
    QUORV_TYPE(SoundStopMarker, DataEditor::MarkerEvent)

public:
    std::string m_CueName = "Unknown";
    float m_fade = 0.0f;

    void Started() override;
};

}  // namespace PlotloomData
