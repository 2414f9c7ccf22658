#pragma once

#include <cstdint>
#include <string>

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
    // Whether the handle follows a timeline value rather than its bound object.
    void ManipulateTimelineValue(bool manipulate, QuorvEngine::Transform* transform);
    bool m_manipulatingTimelineValue = false;
    QuorvEngine::Transform* m_timelineTransform = nullptr;
    // Where the handle shows, and whether its scene object is active.
    QuorvEngine::Vector3 m_displayPosition;
    bool m_active = true;
};
