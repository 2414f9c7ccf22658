#pragma once

#include "engine/math/Color32.h"
#include "storydata/TimelineDurationEvent.h"

namespace PlotloomData {

// A fade of the story camera to a colour and back.
class CameraTransitionEvent : public DataEditor::TimelineDurationEvent
{
    QUORV_TYPE(CameraTransitionEvent, DataEditor::TimelineDurationEvent)

public:
    QuorvEngine::Color32 fadeColor;
    float fadeValue = 0.0f;
};

}  // namespace PlotloomData
