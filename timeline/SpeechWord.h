#pragma once

#include <string>
#include <vector>

#include "timeline/Viseme.h"

namespace EngineData {

// One spoken word with the visemes it is made of.
class SpeechWord
{
public:
    // From the start up to, not including, the end.
    bool ActiveAtTime(float time) const { return startTime <= time && time < startTime + duration; }

    std::string word;
    float startTime = 0.0f;
    float duration = 0.0f;
    std::vector<Viseme> visemes;
};

}  // namespace EngineData
