#pragma once

#include <unordered_map>
#include <unordered_set>

class Timeline;

namespace PlotloomData {
class BoneWeightSet;
}

namespace DataEditor {
class TimelineEvent;
}

// The story's timeline events as they play: one line when a duration event's span starts and one when
// it ends, one when a marker is reached, each with its name and kind. Kinds whose effect cannot be
// seen headless (a rumble, a note to the authors, a group) still show that they played. A set of bone
// weights plays nothing, so it is named once with its weights as it comes in with the story data.
class StoryEventLog
{
public:
    void Step();

private:
    // Whether each duration event was inside its span on its timeline's last logged frame.
    std::unordered_map<const DataEditor::TimelineEvent*, bool> m_active;
    // Each timeline's time on the frame before and on this one: a marker is reached when its time
    // lies after the one and at or before the other.
    struct Times
    {
        float before = 0.0f;
        float now = 0.0f;
    };
    std::unordered_map<const Timeline*, Times> m_times;
    std::unordered_set<const PlotloomData::BoneWeightSet*> m_boneWeightSets;

    void LogBoneWeights(const PlotloomData::BoneWeightSet& set);
};
