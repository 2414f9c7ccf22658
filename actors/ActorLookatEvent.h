#pragma once

#include <string>

#include "engine/math/Vector3.h"
#include "storydata/TimelineDurationEvent.h"

namespace DataEditor {
class SceneObject;
}

namespace PlotloomData {

// Makes an actor look at a target with body, head and eyes, each with its own weight.
class ActorLookatEvent : public DataEditor::TimelineDurationEvent
{
    QUORV_TYPE(ActorLookatEvent, DataEditor::TimelineDurationEvent)

public:
    DataEditor::SceneObject* target = nullptr;
    std::string subTarget;
    DataEditor::SceneObject* eyesTarget = nullptr;
    std::string eyesSubTarget;
    float overallWeight = 0.0f;
    float bodyWeight = 0.0f;
    float headWeight = 0.0f;
    float eyesWeight = 0.0f;
    float clampWeightEyes = 0.0f;

    QuorvEngine::Vector3 offset() const { return m_offset; }
    void SetOffset(QuorvEngine::Vector3 value) { m_offset = value; }
    QuorvEngine::Vector3 eyesOffset() const { return m_eyesOffset; }
    void SetEyesOffset(QuorvEngine::Vector3 value) { m_eyesOffset = value; }
    bool isSelected() const { return m_isSelected; }
    void SetIsSelected(bool value) { m_isSelected = value; }
    bool offsetGizmo() const { return m_offsetGizmo; }
    void SetOffsetGizmo(bool value) { m_offsetGizmo = value; }
    bool eyeOffsetGizmo() const { return m_eyeOffsetGizmo; }
    void SetEyeOffsetGizmo(bool value) { m_eyeOffsetGizmo = value; }

private:
    QuorvEngine::Vector3 m_offset;
    QuorvEngine::Vector3 m_eyesOffset;
    bool m_isSelected = false;
    bool m_offsetGizmo = false;
    bool m_eyeOffsetGizmo = false;
};

}  // namespace PlotloomData
