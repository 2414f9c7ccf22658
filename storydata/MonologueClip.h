#pragma once

#include <string>
#include <utility>

#include "storydata/AudioClip.h"

namespace PlotloomData {

// A spoken line: the clip with its text and the localisation key of its subtitle.
class MonologueClip : public AudioClip
{
    QUORV_TYPE(MonologueClip, AudioClip)

public:
    std::string dialogText;
    std::string m_localizationTextKey;

    // The key subtitles look the line up by: the stored key, or the clip's node name without one.
    const std::string& localizationTextKey() const { return m_localizationTextKey.empty() ? nodeName : m_localizationTextKey; }
    void SetLocalizationTextKey(std::string value) { m_localizationTextKey = std::move(value); }
};

}  // namespace PlotloomData
