#pragma once

#include "engine/math/Vector3.h"
#include "storydata/TimelineDurationEvent.h"

namespace DataEditor {
class SceneObject;
}

namespace PlotloomData {

// Turns the story camera towards an object, springing after it.
class CameraLookAtEvent : public DataEditor::TimelineDurationEvent
{
    QUORV_TYPE(CameraLookAtEvent, DataEditor::TimelineDurationEvent)

public:
    DataEditor::SceneObject* lookAtObject = nullptr;
    QuorvEngine::Vector3 m_offset;
    float springMagnitude = 0.0f;

    // The pose comes from the keyed position and rotation: looking at stays authored data.
    void SetLookAt(float) {}
};

}  // namespace PlotloomData
