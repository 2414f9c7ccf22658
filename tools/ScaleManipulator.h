#pragma once

#include "engine/math/Vector3.h"

namespace DataEditor {
class SceneObject;
}

// The authoring tool's scale handle, bound to the selected scene object.
class ScaleManipulator
{
public:
    void BindToScale(DataEditor::SceneObject* object);
    // Sizes the handle the way its bound object is scaled now.
    void UpdateDisplayPosition();

    DataEditor::SceneObject* m_boundObject = nullptr;
    QuorvEngine::Vector3 m_displayScale = QuorvEngine::Vector3::one;
    // Whether the handle's scene object is active.
    bool m_active = true;
};
