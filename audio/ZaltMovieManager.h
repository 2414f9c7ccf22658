#pragma once

#include <string>

#include "engine/math/Color.h"

// The movie side of the audio-and-movie service. So far only the description of one movie of a queue;
// playback comes with the movie service.
class ZaltMovieManager
{
public:
    // One movie to play: its file and how it fades in and out.
    struct ZaltMoviePeram
    {
        std::string file;
        float fadeInTime = 0.0f;
        float fadeOutTime = 0.0f;
        QuorvEngine::Color fadeInColor{0.0f, 0.0f, 0.0f, 1.0f};
        QuorvEngine::Color fadeOutColor{0.0f, 0.0f, 0.0f, 1.0f};
    };
};
