#pragma once

#include <string>
#include <utility>

#include "storydata/TimelineDurationEvent.h"

namespace PlotloomData {

// A sound over a span of the timeline. The cue and sheet overrides are virtual: the base keeps none,
// each kind of sound event keeps its own, so a value read into the base section lands in the class
// that was read.
class SoundEventBase : public DataEditor::TimelineDurationEvent
{
    QUORV_TYPE(SoundEventBase, DataEditor::TimelineDurationEvent)

public:
    float spatial3DBlend = 0.0f;
    float volume = 0.0f;
    float pitch = 0.0f;
    float pan = 0.0f;
    std::string m_sonvexName;

    virtual std::string Sheet_Name() const { return {}; }
    virtual void SetSheet_Name(std::string) {}
    virtual std::string Cue_Name() const { return {}; }
    virtual void SetCue_Name(std::string) {}
    float sonvexValue() const { return m_sonvexValue; }
    void SetSonvexValue(float value) { m_sonvexValue = value; }

private:
    float m_sonvexValue = 0.0f;
};

}  // namespace PlotloomData
