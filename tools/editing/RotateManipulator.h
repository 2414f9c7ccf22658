#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "tools/editing/Manipulator.h"

namespace DataEditor {
class SceneObject;
}

// The rotate handle: cursor travel turns the bound object about its own X (negative), Y or Z axis, or,
// with the free ring, about the camera's view direction. The angle is accumulated from the press and
// applied to the rotation the drag started from.
class RotateManipulator : public Manipulator
{
    QUORV_TYPE(RotateManipulator, Manipulator)

public:
    using DragAxis = ::DragAxis;
    // Degrees per pixel of cursor travel.
    static inline float s_dragScalar = 0.2f;

    void MouseDown(int32_t componentIndex) override;
    void MouseDrag(int32_t componentIndex) override;
    void MouseUp() override;
    void ValueSet() override;

    void BindToRotate(DataEditor::SceneObject* so);

    QuorvEngine::Ref<QuorvEngine::Entity> m_freeAxis;
    DataEditor::SceneObject* m_boundObject = nullptr;
    QuorvEngine::Quaternion m_value = QuorvEngine::Quaternion::identity;
    QuorvEngine::Quaternion m_originalRotate = QuorvEngine::Quaternion::identity;
    QuorvEngine::Vector3 m_axis = QuorvEngine::Vector3::up;
    float m_angle = 0.0f;
    DragAxis m_dragAxis = DragAxis::kFree;
    std::optional<QuorvEngine::Vector2> lastScreen;
    std::vector<QuorvEngine::Ref<QuorvEngine::Entity>> m_axisBoxes;

protected:
    void Start() override;
    void Update() override;

private:
    bool UpdateValue(bool applyRotationAfterCurrentRotation);
    // The value read, or the identity rotation (warned) when it holds a NaN.
    QuorvEngine::Quaternion ReadRotation() const;
};
