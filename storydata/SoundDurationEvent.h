#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "storydata/SoundEventBase.h"

namespace PlotloomData {

class AudioClip;

// A sound effect or music span: a clip played over the event, looping to cover it when asked.
class SoundDurationEvent : public SoundEventBase
{
    QUORV_TYPE(SoundDurationEvent, SoundEventBase)

public:
    bool looping = false;
    AudioClip* wav = nullptr;
    bool m_voiceInitiated = false;
    ZaltAudioManager::ZaltPlayParams m_voiceParameters;

    std::string Sheet_Name() const override { return m_sheetName; }
    void SetSheet_Name(std::string value) override { m_sheetName = std::move(value); }
    std::string Cue_Name() const override { return m_cueName; }
    void SetCue_Name(std::string value) override { m_cueName = std::move(value); }

    // Repeats that cover the event's span when looping; a clip of no length plays once.
    int32_t LoopCount() const;

    void PostLoadLate() override;
    void PostCreate() override;
    void UnloadEarly() override;
    void PropertyChanged(const std::string& propertyName) override;
    void PlayModeChanged(Timeline::TimelineInfo info) override;
    void UpdateTime(Timeline::TimelineInfo info) override;
    void Started() override;
    void TimeChangedNotActive(Timeline::TimelineInfo info) override;
    void Ended() override;

private:
    std::string m_sheetName;
    std::string m_cueName;
};

}  // namespace PlotloomData
