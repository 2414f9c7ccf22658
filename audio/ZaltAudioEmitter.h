#pragma once

#include <string>

#include "engine/core/Component.h"

// A sound source placed in a scene: one cue played at its node in 2D, in 3D, or both at once with the
// volume shared between them by the spatial blend. Scene effects turn its volume and blend; playing
// the cue joins it with the emitters' own playback.
class ZaltAudioEmitter : public QuorvEngine::Component
{
    QUORV_TYPE(ZaltAudioEmitter, QuorvEngine::Component)

public:
    std::string m_cueName;
    float m_volume = 1.0f;
    bool m_useSpatialBlend = false;
    // Share of the 3D voice: 0 is 2D, 1 is 3D.
    float m_spatialBlend = 1.0f;

    // Keeps the volume for the emitter's voices; nothing without the audio service.
    void setEmitterVolume(float volume);
    float getEmitterVolume() const { return m_volume; }

protected:
    bool TakesFrameSteps() const override { return false; }
};
