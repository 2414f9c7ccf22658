#pragma once

#include <memory>
#include <string>

#include "engine/math/Vector3.h"
#include "storydata/TimelineDurationEvent.h"

namespace DataEditor {
class SceneObject;
}

namespace PlotloomData {

class ActorLookatEventEditor;

// Makes an actor look at a target with body, head and eyes, each with its own weight. In the authoring
// viewer a selected event binds the tool's move handle to its offset (or its eyes offset), measured
// from the target; without an authoring client the editing side does nothing.
class ActorLookatEvent : public DataEditor::TimelineDurationEvent
{
    QUORV_TYPE(ActorLookatEvent, DataEditor::TimelineDurationEvent)

public:
    // A sub-target that names no bone.
    static constexpr const char* c_noneSubTarget = "(none)";

    ActorLookatEvent();
    ~ActorLookatEvent() override;

    DataEditor::SceneObject* target = nullptr;
    std::string subTarget;
    DataEditor::SceneObject* eyesTarget = nullptr;
    std::string eyesSubTarget;
    float overallWeight = 0.0f;
    float bodyWeight = 0.0f;
    float headWeight = 0.0f;
    float eyesWeight = 0.0f;
    float clampWeightEyes = 0.0f;

    // While selected, a change of the edited offset moves the handle, and a drag of the handle that
    // writes the offset carries the eyes offset along when the eye-offset gizmo is on.
    QuorvEngine::Vector3 offset() const { return m_offset; }
    void SetOffset(QuorvEngine::Vector3 value);
    QuorvEngine::Vector3 eyesOffset() const { return m_eyesOffset; }
    void SetEyesOffset(QuorvEngine::Vector3 value);
    // Selecting binds the handle, deselecting lets it go; a gizmo switch while selected binds again.
    bool isSelected() const { return m_isSelected; }
    void SetIsSelected(bool value);
    bool offsetGizmo() const { return m_offsetGizmo; }
    void SetOffsetGizmo(bool value);
    bool eyeOffsetGizmo() const { return m_eyeOffsetGizmo; }
    void SetEyeOffsetGizmo(bool value);

    // The editing binding for the owning actor, made on first use.
    ActorLookatEventEditor* actorLookAtEventEditor();

    // Binds the client's move handle through the editor and places it at the edited offset from its
    // reference (the target, its eyes target, or a bone of either); nothing without a placed target.
    void BindManipulator();
    // The editor keeps where the handle stood; the handle stops editing a timeline value.
    void UnbindManipulator();

private:
    QuorvEngine::Vector3 m_offset;
    QuorvEngine::Vector3 m_eyesOffset;
    std::unique_ptr<ActorLookatEventEditor> m_actorLookAtEventEditor;
    bool m_isSelected = false;
    bool m_offsetGizmo = false;
    bool m_eyeOffsetGizmo = false;
};

}  // namespace PlotloomData
