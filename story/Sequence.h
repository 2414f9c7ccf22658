#pragma once

#include "storydata/ModeObject.h"

class Timeline;

namespace PlotloomData {

// A cutscene mode: the timeline stretch that a sequence node plays.
class Sequence : public DataEditor::ModeObject
{
    QUORV_TYPE(Sequence, DataEditor::ModeObject)

public:
    bool cantSkip = false;
    // The sequence's times in story seconds, gathered from its markers and events when its project is
    // loaded, which comes with the story graph. A continuous time of -1 means no such marker.
    float sequenceMaxTime = 0.0f;
    float sequenceEndTime = 0.0f;
    float sequenceStartTime = 0.0f;
    float sequenceContinuousEndTime = -1.0f;
    float sequenceContinuousLoopTime = -1.0f;

    // Whether the sequence plays on behind a dialogue choice, on the continuous timeline.
    bool isContinuous() const { return m_isContinuous; }
    void BeginContinuous() { m_isContinuous = true; }
    void EndContinuous() { m_isContinuous = false; }

    // Enables or disables the sequence, and on enabling its scene objects, for a timeline. Enabling the
    // scene objects comes with the story graph; until then this changes nothing.
    void SetEnableForTimelineObjects(Timeline* timeline, bool enable);

private:
    bool m_isContinuous = false;
};

}  // namespace PlotloomData
