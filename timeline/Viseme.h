#pragma once

#include <cstdint>
#include <string>

#include "timeline/PhonemeType.h"

namespace EngineData {

// One mouth shape of a spoken word over a time span.
class Viseme
{
public:
    Viseme() = default;
    Viseme(uint8_t viseme, float start, float duration) : Viseme(viseme, start, duration, 1.0f) {}
    Viseme(uint8_t viseme, float start, float duration, float strength)
        : val(viseme), strength(strength), startTime(start), duration(duration)
    {
    }

    // From the start up to, not including, the end.
    bool ActiveAtTime(float time) const { return startTime <= time && time < startTime + duration; }

    uint8_t val = 0;
    float strength = 0.0f;
    uint8_t nextViseme = 0;
    float startTime = 0.0f;
    float duration = 0.0f;
    std::string phoneme;
    PhonemeType phonemeType = PhonemeType::kSilence;
    SpeechSoundType speechSound = SpeechSoundType::kConsonant;
};

}  // namespace EngineData
