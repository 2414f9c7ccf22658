/*
 * Turns cursor travel into a rotation of the bound scene object. BindToRotate reads the object's
 * rotation and lines the handle up with it. A press then fixes the starting rotation, drags add to
 * m_angle, and UpdateValue writes the starting rotation combined with that angle. The release
 * commits the change and clears the cursor position. MouseDown has to come before MouseDrag, since
 * it sets the axis, the starting rotation and the zero angle.
 */
#include "tools/editing/RotateManipulator.h"

#include <cmath>

#include "camera/BrimorMainCamera.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "foundation/output/Output.h"
#include "storydata/SceneObject.h"
#include "ui/input/MouseInfo.h"
#include "ui/input/VirtualKeyboard.h"

QUORV_REGISTER_TYPE(RotateManipulator, "RotateManipulator", Manipulator)
{
    type.Field("m_freeAxis", &RotateManipulator::m_freeAxis);
    type.Field("m_axisBoxes", &RotateManipulator::m_axisBoxes);
}

using QuorvEngine::Quaternion;
using QuorvEngine::Vector3;

void RotateManipulator::Start()
{
    CaptureAxisMaterials(m_axisBoxes);
    inheritBoundObjectRotation = true;
}

void RotateManipulator::Update()
{
    const QuorvEngine::Camera* camera = BrimorMainCamera::main();
    QuorvEngine::Entity* ring = m_freeAxis.get();
    // The ring faces along the camera's forward direction, the same axis that a free drag turns
    // about.
    if (ring != nullptr && camera != nullptr && camera->entity() != nullptr)
        ring->transform()->SetRotation(Quaternion::LookRotation(camera->entity()->transform()->forward(), Vector3::up));
}

Quaternion RotateManipulator::ReadRotation() const
{
    // A value that is not a quaternion becomes the identity without a warning; the warning is kept
    // for NaN. A NaN let through would spread into every rotation multiplied from it.
    const Quaternion* read = Value().TryGet<Quaternion>();
    Quaternion rotation = read != nullptr ? *read : Quaternion::identity;
    // Infinities are values; only a NaN component is replaced.
    if (std::isnan(rotation.x) || std::isnan(rotation.y) || std::isnan(rotation.z) || std::isnan(rotation.w))
    {
        CommonTools::Output::WarningMsg("RotateManipulator.BindToRotate - 'Value' contained NaN; have set to Quaternion.identity");
        rotation = Quaternion::identity;
    }
    return rotation;
}

void RotateManipulator::BindToRotate(DataEditor::SceneObject* so)
{
    m_boundObject = so;
    TakeEditors(so);
    m_boundAttribute = DataEditor::SceneObject::c_rotationPropertyName;
    m_boundComponent.clear();
    m_boundIndex = -1;
    m_binding = true;
    GetValue();
    m_originalRotate = ReadRotation();
    transform()->SetLocalRotation(m_originalRotate);
    GetValue();
    m_binding = false;
    if (const Quaternion* v = Value().TryGet<Quaternion>())
        m_value = *v;
}

void RotateManipulator::MouseDown(int32_t componentIndex)
{
    m_dragAxis = static_cast<DragAxis>(componentIndex);
    GetValue();
    m_originalRotate = ReadRotation();
    HighlightPart(m_axisBoxes, componentIndex, true);
    m_angle = 0.0f;
    // The angle has just been set to zero, so this returns at its first test and a press without
    // travel writes no value.
    UpdateValue(true);
}

void RotateManipulator::MouseDrag(int32_t /*componentIndex*/)
{
    if (VirtualKeyboard::s_instance().AltPressed())
        return;
    const Vector3 cursor = MouseInfo::Position();
    const QuorvEngine::Vector2 cur(cursor.x, cursor.y);
    // The first drag after a press measures from the cursor itself, so it adds no angle.
    if (!lastScreen)
        lastScreen = cur;
    const float s = m_dragAxis == DragAxis::kY ? -1.0f : 1.0f;
    // Moving 10 pixels in x and 5 in y adds (5 + 10) * 0.2 = 3 degrees for the X, Z and free axes.
    // For the Y axis the horizontal part is negated, giving (5 - 10) * 0.2 = -1 degree.
    m_angle += ((cur.y - lastScreen->y) + s * (cur.x - lastScreen->x)) * s_dragScalar;
    lastScreen = cur;
    m_axis = Vector3::up;
    switch (m_dragAxis)
    {
        case DragAxis::kFree:
        {
            const QuorvEngine::Camera* camera = BrimorMainCamera::main();
            // Without a camera the axis stays at the up vector set before the switch.
            if (camera != nullptr && camera->entity() != nullptr)
                m_axis = camera->entity()->transform()->forward();
            UpdateValue(false);
            return;
        }
        case DragAxis::kX: m_axis = Vector3(-1.0f, 0.0f, 0.0f); break;
        case DragAxis::kY: m_axis = Vector3(0.0f, 1.0f, 0.0f); break;
        case DragAxis::kZ: m_axis = Vector3(0.0f, 0.0f, 1.0f); break;
    }
    UpdateValue(true);
}

bool RotateManipulator::UpdateValue(bool applyRotationAfterCurrentRotation)
{
    if (m_angle == 0.0f)
        return false;
    const Quaternion q = Quaternion::AngleAxis(m_angle, m_axis);
    // The product is rebuilt from the starting rotation on every drag, so rounding from repeated
    // multiplication does not pile up. With q on the right the turn is about the object's own
    // axes; on the left it is about m_axis as given, which is what the camera direction needs.
    const Quaternion value = applyRotationAfterCurrentRotation ? m_originalRotate * q : q * m_originalRotate;
    SetValue(QuorvEngine::Value(value));
    m_value = value;
    // The handle takes the same rotation, so its axes keep matching the object's while it turns.
    transform()->SetLocalRotation(value);
    return true;
}

void RotateManipulator::MouseUp()
{
    HighlightPart(m_axisBoxes, static_cast<int32_t>(m_dragAxis), false);
    CommitChangeAttribute();
    if (const Quaternion* v = Value().TryGet<Quaternion>())
        m_originalRotate = *v;
    // Without this reset the next drag would count the distance the cursor moved between the two
    // drags as rotation.
    lastScreen.reset();
}

void RotateManipulator::ValueSet()
{
    // A value of another type leaves m_value as it was.
    if (const Quaternion* v = Value().TryGet<Quaternion>())
        m_value = *v;
}
