#pragma once

#include <string>

#include "audio/ZaltAudioManager.h"
#include "engine/events/Event.h"
#include "engine/math/Color.h"

// The movie side of the audio-and-movie service. So far the description of one movie of a queue and
// the notice that a queue is over; playback comes with the movie service.
class ZaltMovieManager
{
public:
    // One movie to play: its file, how it fades in and out, and a sound cue that starts with it (an
    // empty cue for none).
    struct ZaltMoviePeram
    {
        std::string file;
        float fadeInTime = 0.0f;
        float fadeOutTime = 0.0f;
        QuorvEngine::Color fadeInColor{0.0f, 0.0f, 0.0f, 1.0f};
        QuorvEngine::Color fadeOutColor{0.0f, 0.0f, 0.0f, 1.0f};
        ZaltAudioManager::ZaltPlayParams playParams;
    };

    // Raised when a movie queue ends, or cannot start.
    using MovieFinished = QuorvEngine::Event<>;
    static inline MovieFinished OnMovieFinished;
};
