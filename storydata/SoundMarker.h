#pragma once

#include <string>

#include "storydata/MarkerEvent.h"

namespace PlotloomData {

// Plays a cue once when the timeline crosses it.
class SoundMarker : public DataEditor::MarkerEvent
{
    QUORV_TYPE(SoundMarker, DataEditor::MarkerEvent)

public:
    float volume = 0.0f;
    float pitch = 0.0f;
    bool loop = false;
    std::string m_sheetName;
    std::string m_cueName;
    bool m_is3D = false;
    bool m_isExempt = false;
    std::string m_Selector;
    std::string m_label;
};

}  // namespace PlotloomData
