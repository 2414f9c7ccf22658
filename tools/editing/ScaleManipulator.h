#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "tools/editing/Manipulator.h"

namespace DataEditor {
class SceneObject;
}

// The scale handle: an axis part adds the world-axis drag distance to that scale component, the free
// part a uniform 0.25 per pixel of horizontal travel; the parts stretch with the drag and return to
// unit scale on release.
class ScaleManipulator : public Manipulator
{
    QUORV_TYPE(ScaleManipulator, Manipulator)

public:
    using DragAxis = ::DragAxis;
    static constexpr float c_freeScalePerPixel = 0.25f;

    void MouseDown(int32_t componentIndex) override;
    void MouseDrag(int32_t componentIndex) override;
    void MouseUp() override;
    void ValueSet() override;

    void BindToScale(DataEditor::SceneObject* so);

    QuorvEngine::Vector3 m_value;
    DragAxis m_dragAxis = DragAxis::kFree;
    QuorvEngine::Vector3 m_worldPoint;
    QuorvEngine::Vector3 m_originalScale;
    QuorvEngine::Vector3 m_displayScale = QuorvEngine::Vector3::one;
    float m_mouseX = 0.0f;
    float m_mouseZ = 0.0f;
    QuorvEngine::Vector3 m_delta;
    std::vector<QuorvEngine::Ref<QuorvEngine::Entity>> m_axisParts;

protected:
    void Start() override;
    bool TakesFrameSteps() const override { return true; }

private:
    bool UpdateValue(const QuorvEngine::Vector3& delta);
    void ScalePart(int32_t index, const QuorvEngine::Vector3& scale);
};
