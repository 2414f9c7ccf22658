/*
 * Declares an event that keeps one voice request across timeline updates, so the voice started on
 * one tick can be adjusted or released on a later one.
 */
#pragma once

#include <string>
#include <utility>

#include "storydata/SoundEventBase.h"

namespace PlotloomData {

class MonologueClip;

// A spoken line without lip sync over a span, always with its subtitle.
class MonologueEvent : public SoundEventBase
{
    QUORV_TYPE(MonologueEvent, SoundEventBase)

public:
    // A plain pointer to the clip, which this class does not delete; null means there is nothing
    // to play.
    MonologueClip* wav = nullptr;
    bool m_voiceInitiated = false;
    // Kept between updates because the request that started the voice is also the one its later
    // level refreshes work on.
    ZaltAudioManager::ZaltPlayParams m_voiceParameters;

    std::string Sheet_Name() const override { return m_sheetName; }
    void SetSheet_Name(std::string value) override { m_sheetName = std::move(value); }
    std::string Cue_Name() const override { return m_cueName; }
    void SetCue_Name(std::string value) override { m_cueName = std::move(value); }

    void PropertyChanged(const std::string& propertyName) override;
    void UpdateTime(Timeline::TimelineInfo info) override;
    void Started() override;
    void TimeChangedNotActive(Timeline::TimelineInfo info) override;
    void Ended() override;

private:
    std::string m_sheetName;
    std::string m_cueName;
};

}  // namespace PlotloomData
