/*
 * Registers the look-at event's fields and keeps the authoring client's move handle in step with
 * the offset being edited. Selecting the event, or switching a gizmo while it is selected, leads
 * to BindManipulator, which binds the handle through an editor made on demand and then places it;
 * deselecting leads to UnbindManipulator. The offset setters tell the two directions of change
 * apart by the handle's drag mode: an idle handle is moved to the new value, a dragged one is left
 * alone. When both gizmos are on, the handle stands for the main offset.
 */
#include "actors/ActorLookatEvent.h"

#include "actors/ActorInstance.h"
#include "actors/ActorLookatEventEditor.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/Reflected.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "storydata/SceneObject.h"
#include "tools/PlotloomClient.h"
#include "tools/editing/TranslateManipulator.h"

namespace PlotloomData {

using QuorvEngine::Transform;
using QuorvEngine::Vector3;

QUORV_REGISTER_TYPE(ActorLookatEvent, "PlotloomData.ActorLookatEvent", DataEditor::TimelineDurationEvent)
{
    type.Field("target", &ActorLookatEvent::target).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("subTarget", &ActorLookatEvent::subTarget);
    // Registered by getter and setter, not as a field, so that a write through the registration
    // also runs the handle logic. ActorLookatEventEditor binds the handle by the strings "offset"
    // and "eyesOffset", so a rename has to be made there too.
    type.Property("offset", &ActorLookatEvent::offset, &ActorLookatEvent::SetOffset);
    type.Field("eyesTarget", &ActorLookatEvent::eyesTarget).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("eyesSubTarget", &ActorLookatEvent::eyesSubTarget);
    type.Property("eyesOffset", &ActorLookatEvent::eyesOffset, &ActorLookatEvent::SetEyesOffset);
    type.Field("overallWeight", &ActorLookatEvent::overallWeight);
    type.Field("bodyWeight", &ActorLookatEvent::bodyWeight);
    type.Field("headWeight", &ActorLookatEvent::headWeight);
    type.Field("eyesWeight", &ActorLookatEvent::eyesWeight);
    type.Field("clampWeightEyes", &ActorLookatEvent::clampWeightEyes);
    type.Property("isSelected", &ActorLookatEvent::isSelected, &ActorLookatEvent::SetIsSelected);
    type.Property("offsetGizmo", &ActorLookatEvent::offsetGizmo, &ActorLookatEvent::SetOffsetGizmo);
    type.Property("eyeOffsetGizmo", &ActorLookatEvent::eyeOffsetGizmo, &ActorLookatEvent::SetEyeOffsetGizmo);
}

namespace {

// Changes below this squared length (a distance of 1e-5) are the handle's own rounding, not edits.
constexpr float c_minSqrChange = 1e-10f;

// The move handle of the authoring client, or none outside the authoring viewer.
TranslateManipulator* ClientHandle()
{
    PlotloomClient* client = PlotloomClient::Instance();
    return client != nullptr ? client->m_translateManipulator.get() : nullptr;
}

// The object's rig, or the bone of that name below the rig's "Reference" node when there is one.
Transform* RigOrBone(const DataEditor::SceneObject& object, const std::string& bone)
{
    QuorvEngine::Entity* rig = object.Instance();
    if (rig == nullptr)
        return nullptr;
    // A name that matches no bone falls through to the rig's own transform.
    if (!bone.empty())
        if (Transform* found = ActorInstance::FindDeepChild(rig->transform()->Find("Reference"), bone))
            return found;
    return rig->transform();
}

}  // namespace

// Constructor and destructor are defined here because the unique_ptr member needs the complete
// editor type, which the header only declares.
ActorLookatEvent::ActorLookatEvent() = default;

ActorLookatEvent::~ActorLookatEvent()
{
    // The handle must not keep writing through an editor that goes with this event.
    if (TranslateManipulator* handle = ClientHandle(); handle != nullptr && m_actorLookAtEventEditor != nullptr &&
                                                       handle->m_boundObjectEditor == m_actorLookAtEventEditor.get())
        handle->Unbind();
}

void ActorLookatEvent::SetOffset(Vector3 value)
{
    // An event that is not selected stores the value and leaves the handle alone, since the handle
    // may be serving another event.
    TranslateManipulator* handle = m_isSelected ? ClientHandle() : nullptr;
    if (handle != nullptr)
    {
        // Taken before m_offset is overwritten, as both branches below need the difference.
        const Vector3 change = value - m_offset;
        if (m_offsetGizmo && handle->m_dragMode == TranslateManipulator::DragMode::kIdle &&
            change.sqrMagnitude() >= c_minSqrChange)
            handle->UpdatePositionFromTimelineEvent(value);
        // The eyes offset moves by the same step: dragging the main offset from x = 1 to x = 1.5
        // adds 0.5 to the eyes' x. It is written directly, without going through SetEyesOffset.
        if (m_eyeOffsetGizmo && handle->m_dragMode == TranslateManipulator::DragMode::kDragging)
            m_eyesOffset = m_eyesOffset + change;
    }
    m_offset = value;
}

void ActorLookatEvent::SetEyesOffset(Vector3 value)
{
    TranslateManipulator* handle = m_isSelected ? ClientHandle() : nullptr;
    // The handle follows the eyes offset only when the eye gizmo is on alone; with both on it
    // stands at the main offset and must not jump to this value.
    if (handle != nullptr && m_eyeOffsetGizmo && !m_offsetGizmo &&
        handle->m_dragMode == TranslateManipulator::DragMode::kIdle && (value - m_eyesOffset).sqrMagnitude() > c_minSqrChange)
        handle->UpdatePositionFromTimelineEvent(value);
    m_eyesOffset = value;
}

void ActorLookatEvent::SetIsSelected(bool value)
{
    const bool wasSelected = m_isSelected;
    // Set before binding, because the editor refuses to bind to a current event that is not
    // selected. The earlier value is kept so that deselecting an unselected event does not release
    // a handle it never held.
    m_isSelected = value;
    if (value)
        BindManipulator();
    else if (wasSelected)
        UnbindManipulator();
}

void ActorLookatEvent::SetOffsetGizmo(bool value)
{
    // Stored first: BindManipulator reads the flags to choose the reference and the offset.
    m_offsetGizmo = value;
    if (m_isSelected)
        BindManipulator();
}

void ActorLookatEvent::SetEyeOffsetGizmo(bool value)
{
    m_eyeOffsetGizmo = value;
    if (m_isSelected)
        BindManipulator();
}

ActorLookatEventEditor* ActorLookatEvent::actorLookAtEventEditor()
{
    if (!m_actorLookAtEventEditor)
    {
        auto editor = std::make_unique<ActorLookatEventEditor>();
        // With an owner that is not an actor the editor has no actor, and its
        // BindTranslateManipulator returns without binding. The owner is read only when the editor
        // is made.
        if (auto* actor = QuorvEngine::AsRegistered<ActorInstance>(owner()))
        {
            editor->m_actor = actor;
            editor->Bind(actor);
        }
        m_actorLookAtEventEditor = std::move(editor);
    }
    return m_actorLookAtEventEditor.get();
}

void ActorLookatEvent::BindManipulator()
{
    TranslateManipulator* handle = ClientHandle();
    if (handle == nullptr || target == nullptr || target->Instance() == nullptr)
        return;
    actorLookAtEventEditor()->BindTranslateManipulator(handle, -1);

    // The handle stands at its reference plus the offset it edits.
    Transform* reference = nullptr;
    auto* targetActor = QuorvEngine::AsRegistered<ActorInstance>(target);
    // Bones count only for an actor target that has a look-at component; other targets use their
    // plain transform. With both gizmos off, such an actor gives no reference and the handle is
    // not placed, while other targets still serve as the reference themselves.
    if (targetActor != nullptr && targetActor->LookAtComponent() != nullptr)
    {
        if (m_offsetGizmo)
            reference = RigOrBone(*target, subTarget);
        else if (m_eyeOffsetGizmo && eyesTarget != nullptr)
            reference = RigOrBone(*eyesTarget, eyesSubTarget);
    }
    else if (m_offsetGizmo || !m_eyeOffsetGizmo)
    {
        reference = target->Instance()->transform();
    }
    else if (eyesTarget != nullptr && eyesTarget->Instance() != nullptr)
    {
        reference = eyesTarget->Instance()->transform();
    }
    if (reference == nullptr)
        return;
    handle->ManipulateTimelineValue(true, reference);
    const bool eyesOnly = m_eyeOffsetGizmo && !m_offsetGizmo;
    // The offset is added unrotated, as GetTargetPos does for an event's target: a reference at
    // (2, 1, 0) with offset (0, 0.5, 0) puts the handle at (2, 1.5, 0).
    handle->transform()->SetPosition(reference->position() + (eyesOnly ? m_eyesOffset : m_offset));
}

void ActorLookatEvent::UnbindManipulator()
{
    TranslateManipulator* handle = ClientHandle();
    if (handle == nullptr)
        return;
    // The position is read while the handle is still editing the timeline value, before the next
    // call ends that.
    actorLookAtEventEditor()->SavePosition(handle->transform()->position());
    handle->ManipulateTimelineValue(false, nullptr);
}

}  // namespace PlotloomData
