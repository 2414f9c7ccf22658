/*
 * Moves the handle with the mouse and turns its place into the value of the bound attribute. A
 * bind call chooses the attribute and the parent whose frame the value is in, then reads the
 * current value. A press stores the depth and the grab offset, each drag step repositions the
 * handle from them, and UpdateValue converts the new position and writes it if it changed. A
 * release ends the drag mode and commits. UpdatePositionFromTimelineEvent goes the other way, from
 * a given value to the handle.
 */
#include "tools/editing/TranslateManipulator.h"

#include "camera/BrimorMainCamera.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "foundation/data/InvalidOperationException.h"
#include "foundation/output/Output.h"
#include "storydata/PlotloomDataEditor.h"
#include "storydata/SceneObject.h"
#include "storydata/SceneObjectEditor.h"
#include "ui/input/MouseInfo.h"
#include "ui/input/VirtualKeyboard.h"

QUORV_REGISTER_TYPE(TranslateManipulator, "TranslateManipulator", Manipulator)
{
    type.Field("m_axisParts", &TranslateManipulator::m_axisParts);
}

using QuorvEngine::Value;
using QuorvEngine::Vector3;

namespace {

QuorvEngine::Camera* MainCamera() { return BrimorMainCamera::main(); }

}  // namespace

void TranslateManipulator::Start()
{
    CaptureAxisMaterials(m_axisParts);
}

void TranslateManipulator::BindToTranslate(DataEditor::SceneObject* so)
{
    m_boundObject = so;
    TakeEditors(so);
    m_boundAttribute = DataEditor::SceneObject::c_positionPropertyName;
    m_boundComponent.clear();
    // With no parent, UpdateValue takes the handle's world position as the value, unless a
    // timeline relation is in force.
    m_boundParentObject = nullptr;
    m_boundIndex = -1;
    // The flag is up only around this first read and is down again before the value is used.
    m_binding = true;
    GetValue();
    m_binding = false;
    if (const Vector3* v = Value().TryGet<Vector3>())
        m_value = *v;
}

void TranslateManipulator::BindToComponent(PlotloomData::SceneObjectEditor* soe, const std::string& attribiteName,
                                           const std::string& componentName, int32_t componentIndex)
{
    m_boundAttribute = attribiteName;
    m_boundComponent = componentName;
    m_boundIndex = componentIndex;
    // A null editor, or one without a bound object, leaves the parent empty, and the value is then
    // not converted to any parent's frame.
    DataEditor::SceneObject* object = soe != nullptr ? soe->boundSceneObject() : nullptr;
    m_boundParentObject = object != nullptr ? object->Instance() : nullptr;
    m_boundObjectEditor = soe;
    m_sceneObjectEditor = soe;
    m_binding = true;
    GetValue();
    m_binding = false;
    if (const Vector3* v = Value().TryGet<Vector3>())
        m_value = *v;
}

void TranslateManipulator::Unbind()
{
    // m_boundObject is a plain pointer that cannot notice the object's end, so it has to be
    // cleared while the object still exists. MouseUp tests it before writing.
    m_boundObject = nullptr;
    m_boundObjectEditor = nullptr;
    m_sceneObjectEditor = nullptr;
    m_boundParentObject = nullptr;
    m_boundAttribute.clear();
    m_boundComponent.clear();
    m_boundIndex = -1;
    m_internalValue = QuorvEngine::Value();
    m_value = Vector3::zero;
    m_dragMode = DragMode::kIdle;
}

Vector3 TranslateManipulator::GetActiveCursorPosition()
{
    const QuorvEngine::Camera* camera = MainCamera();
    if (camera == nullptr)
        return Vector3::zero;
    // An index beyond the list or an empty part falls back to the handle's own position, so the
    // result is still a point on the handle.
    const size_t part = static_cast<size_t>(m_dragAxis);
    const QuorvEngine::Entity* dragged = part < m_axisParts.size() ? m_axisParts[part].get() : nullptr;
    return camera->WorldToScreenPoint(dragged != nullptr ? dragged->transform()->position() : transform()->position());
}

void TranslateManipulator::MouseDown(int32_t componentIndex)
{
    m_dragAxis = static_cast<DragAxis>(componentIndex);
    m_dragMode = DragMode::kMouseDown;
    if (const QuorvEngine::Camera* camera = MainCamera())
    {
        m_screenPoint = camera->WorldToScreenPoint(transform()->position());
        const Vector3 cursor = MouseInfo::Position();
        // Keeps the handle from jumping to the cursor. With the handle at x = 2 and the grab point
        // at 2.3 the offset is -0.3, so a cursor point at 5.3 later puts the handle at 5.
        m_offset = transform()->position() - camera->ScreenToWorldPoint(Vector3(cursor.x, cursor.y, m_screenPoint.z));
    }
    HighlightPart(m_axisParts, componentIndex, true);
    UpdateValue();
}

void TranslateManipulator::MouseDrag(int32_t /*componentIndex*/)
{
    // While Alt is held neither the handle nor the value changes. The position is worked out from
    // the cursor itself, not from steps, so the first drag after Alt is let go catches up at once.
    if (VirtualKeyboard::s_instance().AltPressed())
        return;
    const QuorvEngine::Camera* camera = MainCamera();
    if (camera == nullptr)
        return;
    m_dragMode = DragMode::kDragging;
    const Vector3 cursor = MouseInfo::Position();
    Vector3 p = camera->ScreenToWorldPoint(Vector3(cursor.x, cursor.y, m_screenPoint.z)) + m_offset;
    if (m_dragAxis != DragAxis::kFree)
    {
        // World axes, whatever the object's rotation.
        const Vector3 current = transform()->position();
        // For an X drag from (3, 1, 0) with the cursor asking for (5, 4, 2), the move is (2, 3,
        // 2); only its x is kept and the handle goes to (5, 1, 0).
        const Vector3 move = p - current;
        p = current + Vector3(m_dragAxis == DragAxis::kX ? move.x : 0.0f, m_dragAxis == DragAxis::kY ? move.y : 0.0f,
                              m_dragAxis == DragAxis::kZ ? move.z : 0.0f);
    }
    transform()->SetPosition(p);
    UpdateValue();
}

bool TranslateManipulator::UpdateValue()
{
    Vector3 candidate = transform()->position();
    // The relation wins over the parent and is a plain subtraction that ignores its rotation: a
    // handle at (4, 2, 0) with the relation at (1, 2, 0) gives (3, 0, 0). If the relation is
    // empty, the parent's frame is used.
    if (m_manipulatingTimelineValue && m_timelineValueTransformRelation)
        candidate = candidate - m_timelineValueTransformRelation->position();
    else if (const QuorvEngine::Entity* parent = m_boundParentObject.get())
        candidate = parent->transform()->InverseTransformPoint(candidate);
    if (SameVector(candidate, m_value))
        return false;
    SetValue(QuorvEngine::Value(candidate));
    m_value = candidate;
    return true;
}

void TranslateManipulator::MouseUp()
{
    m_dragMode = DragMode::kIdle;
    HighlightPart(m_axisParts, static_cast<int32_t>(m_dragAxis), false);
    // Only a binding to the object itself is copied to its local position; a named component means
    // that the value belongs to something else. The copy is made before the commit.
    if (ApplyToSceneObject && m_boundObject != nullptr && m_boundComponent.empty())
        if (const Vector3* v = Value().TryGet<Vector3>())
            m_boundObject->SetLocalPosition(*v);
    CommitChangeAttribute();
}

void TranslateManipulator::ValueSet()
{
    if (const Vector3* v = Value().TryGet<Vector3>())
        m_value = *v;
    const QuorvEngine::Entity* parent = m_boundParentObject.get();
    transform()->SetPosition(m_value + (parent != nullptr ? parent->transform()->position() : Vector3::zero));
}

void TranslateManipulator::UpdatePositionFromTimelineEvent(const Vector3& val)
{
    // Reverses the subtraction in UpdateValue: relation (1, 2, 0) plus value (3, 0, 0) puts the
    // handle at (4, 2, 0). Without a relation the handle stays put, but the value is still
    // written.
    if (const QuorvEngine::Transform* relation = m_timelineValueTransformRelation.get())
        transform()->SetPosition(relation->position() + val);
    m_dragMode = DragMode::kDragging;
    // A bound attribute that holds nothing now (the actor's current look-at event cleared) refuses the
    // write: that is the edit's failure, reported, never the caller's.
    try
    {
        SetValue(QuorvEngine::Value(val));
    }
    catch (const DataEditor::InvalidOperationException& failure)
    {
        CommonTools::Output::ErrorMsg(std::string("TranslateManipulator.UpdatePositionFromTimelineEvent: ") + failure.what());
    }
    // Reached after a refused write as well, so the handle does not go on reading as dragging.
    m_dragMode = DragMode::kIdle;
}
