#pragma once

#include "foundation/util/CTimer.h"
#include "story/TriggerableObject.h"

namespace PlotloomData {

// A script step that waits timeDelay seconds of unpaused game time.
class TimeDelayObject : public TriggerableObject
{
    QUORV_TYPE(TimeDelayObject, TriggerableObject)

public:
    float timeDelay = 0.0f;
    float minTime = 0.0f;

    // A new wait of timeDelay seconds.
    bool Trigger() override;
    bool IsComplete() override;
    // Stands still while the game master is paused for any cause.
    void OnUpdate(float dt) override;
    // Continues the wait so that at least minTime remains.
    void Resume() override;

    CTimer m_timer;
    bool m_hasTimer = false;

private:
    void EnsureTimer();
};

}  // namespace PlotloomData
