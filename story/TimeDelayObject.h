#pragma once

#include "story/TriggerableObject.h"

namespace PlotloomData {

// A script step that waits.
class TimeDelayObject : public TriggerableObject
{
    QUORV_TYPE(TimeDelayObject, TriggerableObject)

public:
    float timeDelay = 0.0f;
    float minTime = 0.0f;

    // Continues the wait so that at least minTime remains; the timer comes with the entry scripts' run.
    void Resume();
};

}  // namespace PlotloomData
