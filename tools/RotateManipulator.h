#pragma once

#include "engine/math/Quaternion.h"

namespace DataEditor {
class SceneObject;
}

// The authoring tool's rotate handle, bound to the selected scene object.
class RotateManipulator
{
public:
    void BindToRotate(DataEditor::SceneObject* object);
    // Turns the handle the way its bound object is turned now.
    void UpdateDisplayPosition();

    DataEditor::SceneObject* m_boundObject = nullptr;
    QuorvEngine::Quaternion m_displayRotation = QuorvEngine::Quaternion::identity;
    // Whether the handle's scene object is active.
    bool m_active = true;
};
