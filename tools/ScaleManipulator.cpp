/*
 * Copies the bound object's local scale into the handle, on binding and on request; unbinding
 * keeps the last scale.
 */
#include "tools/ScaleManipulator.h"

#include "storydata/SceneObject.h"

void ScaleManipulator::BindToScale(DataEditor::SceneObject* object)
{
    m_boundObject = object;
    UpdateDisplayPosition();
}

void ScaleManipulator::UpdateDisplayPosition()
{
    if (m_boundObject != nullptr)
        m_displayScale = m_boundObject->localScale();
}
