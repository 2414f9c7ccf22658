/*
 * Turns mouse drags on the handle parts into new localScale values for the bound object. A press
 * records the cursor, the grab point and the scale at that moment. Each drag step then works out
 * the whole change since the press, and UpdateValue adds it to m_originalScale, writing only when
 * the result differs from m_value. A release commits the edit and takes the new value as the
 * baseline, so dragging and releasing both depend on what the press left behind.
 */
#include "tools/editing/ScaleManipulator.h"

#include "camera/BrimorMainCamera.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "storydata/SceneObject.h"
#include "ui/input/MouseInfo.h"
#include "ui/input/VirtualKeyboard.h"

QUORV_REGISTER_TYPE(ScaleManipulator, "ScaleManipulator", Manipulator)
{
    type.Field("m_axisParts", &ScaleManipulator::m_axisParts);
}

using QuorvEngine::Vector3;

void ScaleManipulator::Start()
{
    CaptureAxisMaterials(m_axisParts);
}

void ScaleManipulator::BindToScale(DataEditor::SceneObject* so)
{
    TakeEditors(so);
    m_boundAttribute = "localScale";
    m_boundComponent.clear();
    m_boundIndex = -1;
    m_binding = true;
    GetValue();
    m_binding = false;
    if (const Vector3* v = Value().TryGet<Vector3>())
    {
        m_originalScale = *v;
        m_value = *v;
    }
}

void ScaleManipulator::ScalePart(int32_t index, const Vector3& scale)
{
    // An index outside the list or an empty reference is ignored, so MouseDrag and MouseUp can
    // call this without checking the parts.
    if (index >= 0 && static_cast<size_t>(index) < m_axisParts.size())
        if (QuorvEngine::Entity* part = m_axisParts[index].get())
            part->transform()->SetLocalScale(scale);
}

void ScaleManipulator::MouseDown(int32_t componentIndex)
{
    m_dragAxis = static_cast<DragAxis>(componentIndex);
    const Vector3 cursor = MouseInfo::Position();
    if (const QuorvEngine::Camera* camera = BrimorMainCamera::main())
    {
        // Press and drag both project the cursor at this one depth, so the difference between
        // their world points is cursor movement alone.
        m_mouseZ = camera->WorldToScreenPoint(transform()->position()).z;
        m_worldPoint = camera->ScreenToWorldPoint(Vector3(cursor.x, cursor.y, m_mouseZ));
    }
    m_mouseX = cursor.x;
    HighlightPart(m_axisParts, componentIndex, true);
    m_displayScale = Vector3::one;
    GetValue();
    if (const Vector3* v = Value().TryGet<Vector3>())
        m_originalScale = *v;
    m_delta = Vector3::zero;
    UpdateValue(m_delta);
}

void ScaleManipulator::MouseDrag(int32_t /*componentIndex*/)
{
    if (VirtualKeyboard::s_instance().AltPressed())
        return;
    const Vector3 cursor = MouseInfo::Position();
    Vector3 d;
    if (m_dragAxis == DragAxis::kFree)
    {
        // Measured from the press, not from the last step: 8 pixels to the right give 2 on each
        // axis, so a scale of (1, 1, 1) becomes (3, 3, 3).
        const float a = (cursor.x - m_mouseX) * c_freeScalePerPixel;
        d = Vector3(a, a, a);
    }
    else if (const QuorvEngine::Camera* camera = BrimorMainCamera::main())
    {
        const Vector3 moved = camera->ScreenToWorldPoint(Vector3(cursor.x, cursor.y, m_mouseZ)) - m_worldPoint;
        d = Vector3(m_dragAxis == DragAxis::kX ? moved.x : 0.0f, m_dragAxis == DragAxis::kY ? moved.y : 0.0f,
                    m_dragAxis == DragAxis::kZ ? moved.z : 0.0f);
    }
    m_delta = d;
    // The parts stretch from unit size whatever the object's scale: a drag of 0.5 on X takes an
    // object from 2 to 2.5 while its X part is drawn at 1.5.
    m_displayScale = Vector3::one + d;
    switch (m_dragAxis)
    {
        case DragAxis::kFree: ScalePart(0, m_displayScale); break;
        case DragAxis::kX: ScalePart(1, Vector3(m_displayScale.x, 1.0f, 1.0f)); break;
        case DragAxis::kY: ScalePart(2, Vector3(1.0f, m_displayScale.y, 1.0f)); break;
        case DragAxis::kZ: ScalePart(3, Vector3(1.0f, 1.0f, m_displayScale.z)); break;
    }
    UpdateValue(m_delta);
}

bool ScaleManipulator::UpdateValue(const Vector3& delta)
{
    // Added in the object's own scale: the world drag distance is not turned into its frame.
    const Vector3 candidate = m_originalScale + delta;
    // m_originalScale stays fixed while dragging, so repeated calls with one delta give the same
    // candidate instead of adding up.
    if (SameVector(candidate, m_value))
        return false;
    SetValue(QuorvEngine::Value(candidate));
    m_value = candidate;
    return true;
}

void ScaleManipulator::MouseUp()
{
    HighlightPart(m_axisParts, static_cast<int32_t>(m_dragAxis), false);
    for (int32_t i = 0; i < static_cast<int32_t>(m_axisParts.size()); ++i)
        ScalePart(i, Vector3::one);
    // Comes before the commit so that the last delta is part of what is committed.
    UpdateValue(m_delta);
    CommitChangeAttribute();
    if (const Vector3* v = Value().TryGet<Vector3>())
        m_originalScale = *v;
}

void ScaleManipulator::ValueSet()
{
    if (const Vector3* v = Value().TryGet<Vector3>())
        m_value = *v;
}
