#pragma once

#include <string>
#include <utility>

#include "storydata/SoundEventBase.h"

namespace PlotloomData {

class DialogClip;

// A spoken line with lip sync over a span.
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

    std::string Sheet_Name() const override { return m_sheetName; }
    void SetSheet_Name(std::string value) override { m_sheetName = std::move(value); }
    std::string Cue_Name() const override { return m_cueName; }
    void SetCue_Name(std::string value) override { m_cueName = std::move(value); }
    DialogClip* wav() const { return m_wav; }
    void SetWav(DialogClip* value) { m_wav = value; }

private:
    std::string m_sheetName;
    std::string m_cueName;
    DialogClip* m_wav = nullptr;
};

}  // namespace PlotloomData
