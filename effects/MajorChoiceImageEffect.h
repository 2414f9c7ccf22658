#pragma once

#include "audio/ZaltAudioManager.h"
#include "engine/core/Component.h"

// The look of a major choice on the main camera: while a major choice is on screen the picture
// distorts, other sounds pause and the choice's cue plays. The picture side comes with the image
// effects; so far it takes the start and stop requests and keeps whether it runs.
class MajorChoiceImageEffect : public QuorvEngine::Component
{
    QUORV_TYPE(MajorChoiceImageEffect, QuorvEngine::Component)

public:
    // The effect on the main camera's entity, or none.
    static MajorChoiceImageEffect* OnMainCamera();

    void StartEffect(const ZaltAudioManager::ZaltPlayParams& request);
    void StopEffect();

    bool running() const { return m_running; }

private:
    bool m_running = false;
};
