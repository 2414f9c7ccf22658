#pragma once

#include <string>
#include <utility>

#include "storydata/SoundEventBase.h"

namespace PlotloomData {

class AudioClip;

// A sound effect clip played over a span.
class SoundDurationEvent : public SoundEventBase
{
    QUORV_TYPE(SoundDurationEvent, SoundEventBase)

public:
    bool looping = false;
    AudioClip* wav = nullptr;

    std::string Sheet_Name() const override { return m_sheetName; }
    void SetSheet_Name(std::string value) override { m_sheetName = std::move(value); }
    std::string Cue_Name() const override { return m_cueName; }
    void SetCue_Name(std::string value) override { m_cueName = std::move(value); }

private:
    std::string m_sheetName;
    std::string m_cueName;
};

}  // namespace PlotloomData
