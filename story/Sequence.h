#pragma once

#include <vector>

#include "storydata/ModeObject.h"

class Timeline;

namespace PlotloomData {

// A cutscene mode: the timeline stretch that a sequence node plays. Its start, end and continuous
// points are markers on the timeline; the sequence gathers their times when its project is loaded.
class Sequence : public DataEditor::ModeObject
{
    QUORV_TYPE(Sequence, DataEditor::ModeObject)

public:
    bool cantSkip = false;
    // Story seconds. A continuous time of -1 means no such marker.
    float sequenceMaxTime = 0.0f;
    float sequenceEndTime = 0.0f;
    float sequenceStartTime = 0.0f;
    float sequenceContinuousEndTime = -1.0f;
    float sequenceContinuousLoopTime = -1.0f;

    // The scene objects enabled for the last sequence timeline; one scratch set for the program.
    static inline std::vector<DataEditor::SceneObject*> objectsToRegister;

    // Whether the sequence plays on behind a dialogue choice, on the continuous timeline.
    bool isContinuous() const { return m_isContinuous; }
    void BeginContinuous() { m_isContinuous = true; }
    void EndContinuous() { m_isContinuous = false; }

    // Enables or disables the sequence for a timeline; enabling for a timeline of its own also
    // registers there every scene object that acts in the sequence (on the main timeline they are
    // registered already).
    void SetEnableForTimelineObjects(Timeline* timeline, bool enable);

    // Gathers the times from the sequence's markers and events.
    void PostLoadLate() override;
    void UnloadEarly() override;
    // The mode object's selection, then cutscene mode.
    void Selected() override;
    void EventAdded(DataEditor::TimelineEvent* event) override;

private:
    // Calls visit(owner, event) for every event of this sequence filed under a scene object of the
    // sequence's project (mode objects passed over), in scene-object and list order.
    template <class Visit>
    void ForEachOwnEvent(Visit&& visit);
    void RaiseMaxTime(DataEditor::TimelineEvent& event);

    bool m_isContinuous = false;
    std::vector<DataEditor::SceneObject*> m_SceneObjTemp;
};

}  // namespace PlotloomData
