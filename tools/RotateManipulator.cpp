/*
 * Copies the bound object's local rotation into the handle; with none bound, the last rotation
 * stays.
 */
#include "tools/RotateManipulator.h"

#include "storydata/SceneObject.h"

void RotateManipulator::BindToRotate(DataEditor::SceneObject* object)
{
    m_boundObject = object;
    UpdateDisplayPosition();
}

void RotateManipulator::UpdateDisplayPosition()
{
    if (m_boundObject != nullptr)
        m_displayRotation = m_boundObject->localRotation();
}
