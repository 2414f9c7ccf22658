/*
 * Registers the highlightable types and turns the edges of the selected flag into manager calls, a
 * rise in the frame step and a fall in the late step. m_lastSelected is the state both steps
 * compare against, so a flag that stays the same makes no call.
 */
#include "actors/HighlightableObject.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(HighlightableObjectBase, "HighlightableObjectBase", QuorvEngine::Component)
{
    type.Field("m_isSelected", &HighlightableObjectBase::m_isSelected);
}

QUORV_REGISTER_TYPE(HighlightableObject, "HighlightableObject", HighlightableObjectBase)
{
    type.Field("m_highlightMode", &HighlightableObject::m_highlightMode);
    type.Field("m_hatchScale", &HighlightableObject::m_hatchScale);
    type.Field("meshIndex", &HighlightableObject::meshIndex);
}

QUORV_REGISTER_TYPE(HighlightableCharacter, "HighlightableCharacter", HighlightableObject) {}
QUORV_REGISTER_TYPE(HighlightablePaper, "HighlightablePaper", HighlightableObject) {}

void HighlightableObject::Update()
{
    // Only the rising edge is taken here: a flag cleared before this step still leaves its falling
    // edge to the late step.
    if (!m_isSelected || m_lastSelected)
        return;
    if (HighlightManager* manager = HighlightManager::Instance())
        manager->SelectObject(this);
    // Recorded even when there is no manager, so one that appears while the object stays selected
    // is not told of it.
    m_lastSelected = m_isSelected;
}

void HighlightableObject::LateUpdate()
{
    if (!m_isSelected && m_lastSelected)
        if (HighlightManager* manager = HighlightManager::Instance())
            manager->DeselectObject(this);
    m_lastSelected = m_isSelected;
}
