#pragma once

#include "engine/math/Vector3.h"
#include "storydata/TimelineDurationEvent.h"

namespace DataEditor {
class SceneObject;
}

namespace PlotloomData {

// Makes an actor point at an object.
class PointAtEvent : public DataEditor::TimelineDurationEvent
{
    QUORV_TYPE(PointAtEvent, DataEditor::TimelineDurationEvent)

public:
    DataEditor::SceneObject* lookAtObject = nullptr;
    QuorvEngine::Vector3 m_offset;
    float springMagnitude = 0.0f;
};

}  // namespace PlotloomData
