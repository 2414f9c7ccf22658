#pragma once

#include <string>

#include "storydata/AudioClip.h"

namespace PlotloomData {

// A spoken line: the clip with its text and the localisation key of its subtitle.
class MonologueClip : public AudioClip
{
    QUORV_TYPE(MonologueClip, AudioClip)

public:
    std::string dialogText;
    std::string m_localizationTextKey;
};

}  // namespace PlotloomData
