#pragma once

#include <span>
#include <string>
#include <utility>

#include "storydata/SoundEventBase.h"

namespace PlotloomData {

class DialogClip;

// A spoken line with lip sync and subtitles over a span. The line may wait speechOffsetDelay seconds
// after the event's start; entered late it joins the cue at the matching point.
class DialogEvent : public SoundEventBase
{
    QUORV_TYPE(DialogEvent, SoundEventBase)

public:
    DialogEvent()
    {
        // Dialogue plays at full volume and natural pitch unless the data says otherwise.
        volume = 1.0f;
        pitch = 1.0f;
    }

    float strength = 0.0f;
    float FeatherSetOffset = 0.0f;
    bool InterpolateFrames = false;
    float speechOffsetDelay = 0.0f;
    bool m_useSubtitles = true;
    bool m_voiceInitiated = false;
    ZaltAudioManager::ZaltPlayParams m_voiceParameters;

    std::string Sheet_Name() const override { return m_sheetName; }
    void SetSheet_Name(std::string value) override { m_sheetName = std::move(value); }
    std::string Cue_Name() const override { return m_cueName; }
    void SetCue_Name(std::string value) override { m_cueName = std::move(value); }
    DialogClip* wav() const { return m_wav; }
    // Releases a voice still playing the old line and forgets its request.
    void SetWav(DialogClip* value);

    // The lip-sync weights of the line at a time, relative to the event's start, scaled by strength;
    // without a clip the array keeps its values.
    void GetVisemeWeights(float time, std::span<float> weights) const;

    void PostLoadLate() override;
    void PostCreate() override;
    void UnloadEarly() override;
    void PlayModeChanged(Timeline::TimelineInfo info) override;
    void UpdateTime(Timeline::TimelineInfo info) override;
    void TimeChangedNotActive(Timeline::TimelineInfo info) override;
    void Ended() override;

private:
    std::string m_sheetName;
    std::string m_cueName;
    DialogClip* m_wav = nullptr;
};

}  // namespace PlotloomData
