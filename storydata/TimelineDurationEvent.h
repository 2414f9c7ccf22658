#pragma once

#include <memory>
#include <vector>

#include "storydata/TimelineEvent.h"

namespace DataEditor::Keyframe {
class KeyedProperty;
}

namespace DataEditor {

// A timeline event that spans a time, with offsets into its active part, a blend weight and the keyed
// properties it animates.
class TimelineDurationEvent : public TimelineEvent
{
    QUORV_TYPE(TimelineDurationEvent, TimelineEvent)

public:
    TimelineDurationEvent();
    ~TimelineDurationEvent() override;

    float duration = 0.0f;
    float startOffset = 0.0f;
    float endOffset = 0.0f;
    float m_crossFade = 1.0f;
    std::vector<std::unique_ptr<DataEditor::Keyframe::KeyedProperty>> keyedProperties;
    bool m_activeOnly = false;

    float blend() const { return m_blend; }
    void SetBlend(float value) { m_blend = value; }

private:
    float m_blend = 1.0f;
};

}  // namespace DataEditor
