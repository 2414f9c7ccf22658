#pragma once

#include <cstdint>
#include <string>

#include "storydata/MarkerEvent.h"

namespace PlotloomData {

// Sets a sound state (a game variable or a selector label) when the timeline crosses it.
class SoundStateMarker : public DataEditor::MarkerEvent
{
    QUORV_TYPE(SoundStateMarker, DataEditor::MarkerEvent)

public:
    std::string m_state = "Unknown";
    int32_t val = 0;
    std::string m_Selector;
    std::string m_label;

    void Started() override;
};

}  // namespace PlotloomData
