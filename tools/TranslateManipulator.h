#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace DataEditor {
class SceneObject;
}
namespace QuorvEngine {
class Transform;
}
namespace PlotloomData {
class PlotloomDataEditor;
}

// The authoring tool's move handle: bound to one position of an edited object (a property, or one
// element of a component's list such as a path point), whose value it reads when bound.
class TranslateManipulator
{
public:
    // Binds to the editor's property (and component and element, when given) and reads its value.
    void BindToComponent(PlotloomData::PlotloomDataEditor* editor, const std::string& attributeName,
                         const std::string& componentName, int32_t index);
    void Unbind();

    PlotloomData::PlotloomDataEditor* m_boundEditor = nullptr;
    DataEditor::SceneObject* m_boundObject = nullptr;
    std::string m_attributeName;
    std::string m_componentName;
    // The bound element, -1 for none.
    int32_t m_boundElementIndex = -1;
    // The value read when bound.
    QuorvEngine::Vector3 m_value;

    // Binds to a whole scene object's position (the authoring client's selection).
    void BindToTranslate(DataEditor::SceneObject* object);
    // Puts the handle where its bound object is now.
    void UpdateDisplayPosition();
    // Whether its scene object is active.
    bool m_active = true;
    // Whether the handle edits a timeline value: an offset measured from the transform (a look-at
    // event's offset from its target bone) rather than the value itself; none with it off.
    void ManipulateTimelineValue(bool manipulate, QuorvEngine::Transform* transform);
    bool m_manipulatingTimelineValue = false;
    // Weak: the bone the offset is measured from may go with its rig.
    QuorvEngine::Ref<QuorvEngine::Transform> m_timelineTransform;
    // Where the handle shows, in world space.
    QuorvEngine::Vector3 m_displayPosition;

    // ---- values set from a timeline event ----
    enum class DragMode : int32_t
    {
        kIdle = 0,
        kMouseDown = 1,
        kDragging = 2,
    };
    // Takes a value set from outside (a look-at event's offset setters): the handle moves to the
    // relation transform plus the value, and the value reaches the bound object while the handle reads
    // as dragging, so that the setter does not move the handle back and drags what follows the value.
    void UpdatePositionFromTimelineEvent(const QuorvEngine::Vector3& val);
    DragMode m_dragMode = DragMode::kIdle;
};
