#pragma once

#include "engine/core/Component.h"

class ZaltAudioVoice;

// Placed by a scene on a voice's scene object, it reports when that object is destroyed behind the
// audio service's back and lets go of the voice's 3D source.
class ZaltAudioVoiceMonitor : public QuorvEngine::Component
{
    QUORV_TYPE(ZaltAudioVoiceMonitor, QuorvEngine::Component)

public:
    ZaltAudioVoice* Voice() const { return m_voice; }
    // Only the first voice set is kept.
    void SetVoice(ZaltAudioVoice* voice)
    {
        if (m_voice == nullptr)
            m_voice = voice;
    }

protected:
    void OnDestroy() override;
    bool TakesFrameSteps() const override { return false; }

private:
    ZaltAudioVoice* m_voice = nullptr;
};
