#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "tools/editing/Manipulator.h"

namespace DataEditor {
class SceneObject;
}

// The move handle: drags slide the grab point in the plane facing the camera at the depth where it
// was grabbed, along one world axis for an axis part. Values are positions, in the bound parent's
// frame when one is set (a path point in its path's space), or offsets from a relation transform
// while a timeline value is edited (a look-at offset from its target).
class TranslateManipulator : public Manipulator
{
    QUORV_TYPE(TranslateManipulator, Manipulator)

public:
    using DragAxis = ::DragAxis;
    enum class DragMode : int32_t
    {
        kIdle = 0,
        kMouseDown = 1,
        kDragging = 2,
    };

    // Off while a path point is selected: the release then leaves the path object where it is.
    static inline bool ApplyToSceneObject = true;

    void MouseDown(int32_t componentIndex) override;
    void MouseDrag(int32_t componentIndex) override;
    void MouseUp() override;
    void ValueSet() override;
    QuorvEngine::Vector3 GetActiveCursorPosition() override;

    void BindToTranslate(DataEditor::SceneObject* so);
    void BindToComponent(PlotloomData::SceneObjectEditor* soe, const std::string& attribiteName,
                         const std::string& componentName, int32_t componentIndex);
    // Forgets the bound object (it is going away).
    void Unbind();
    // Takes a value set from outside (a look-at event's offset setters): the handle moves to the
    // relation transform plus the value, and the value is written while the handle reads as dragging,
    // so that the setter does not move the handle back and drags what follows the value along.
    void UpdatePositionFromTimelineEvent(const QuorvEngine::Vector3& val);

    DataEditor::SceneObject* m_boundObject = nullptr;
    QuorvEngine::Vector3 m_value;
    DragAxis m_dragAxis = DragAxis::kFree;
    DragMode m_dragMode = DragMode::kIdle;
    QuorvEngine::Vector3 m_offset;
    QuorvEngine::Vector3 m_screenPoint;
    std::vector<QuorvEngine::Ref<QuorvEngine::Entity>> m_axisParts;

protected:
    void Start() override;
    bool TakesFrameSteps() const override { return true; }

private:
    bool UpdateValue();
};
