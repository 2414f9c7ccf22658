#pragma once

#include <cstdint>
#include <unordered_map>

class GraphManager;
class Timeline;

namespace PlotloomData {
class BoneWeightSet;
}

namespace DataEditor {
class EditableDataObject;
class TimelineEvent;
}

// The story's timeline events as they play: one line when a duration event's span starts and one when
// it ends, one when a marker is reached, each with its name and kind. Kinds whose effect cannot be
// seen headless (a rumble, a note to the authors, a group) still show that they played; the looping
// environments a marker switches and a control scrubs are named with where they stand. A set of bone
// weights plays nothing, so it is named once with its weights as it comes in with the story data.
class StoryEventLog
{
public:
    void Step();

private:
    // Entries are keyed by the story objects themselves, so each carries the step it was last seen
    // registered in and goes once its object has left the registry: a later object made at the same
    // address starts afresh instead of taking over the old one's state.
    struct Active
    {
        // Whether the duration event was inside its span on its timeline's last logged frame.
        bool active = false;
        // For a looping environment control: the half of the driven loop last logged, -1 for none.
        int half = -1;
        uint32_t seen = 0;
    };
    std::unordered_map<const DataEditor::TimelineEvent*, Active> m_active;
    // Each timeline's time on the frame before and on this one: a marker is reached when its time
    // lies after the one and at or before the other.
    struct Times
    {
        float before = 0.0f;
        float now = 0.0f;
    };
    std::unordered_map<const Timeline*, Times> m_times;
    // The bone weight sets already named.
    std::unordered_map<const PlotloomData::BoneWeightSet*, uint32_t> m_boneWeightSets;
    uint32_t m_step = 0;

    void Visit(const DataEditor::EditableDataObject* object, bool loading, const GraphManager* graph);
    void LogBoneWeights(const PlotloomData::BoneWeightSet& set);
    static void LogLoopingEnvironments();
    static void LogLoopingEnvironmentTime(bool active, int& half);
};
