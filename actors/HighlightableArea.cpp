/*
 * Shows and hides an overlay mesh from the edges of the selected flag and flips it to random
 * frames while selected. The frame step handles both edges on the renderer but reports only the
 * rise to the manager; the late step reports the fall. m_lastSelected carries the edge from one
 * step to the other.
 */
#include "actors/HighlightableArea.h"

#include "actors/HighlightManager.h"
#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(HighlightableArea, "HighlightableArea", HighlightableObjectBase)
{
    type.Field("m_animSpeed", &HighlightableArea::m_animSpeed);
    type.Field("m_highlightMaterial", &HighlightableArea::m_highlightMaterial);
}

void HighlightableArea::Start()
{
    QuorvEngine::MeshRenderer* renderer = GetComponent<QuorvEngine::MeshRenderer>();
    // The overlay may sit on a child node; a renderer on this node wins.
    if (renderer == nullptr)
        renderer = entity()->GetComponentInChildren<QuorvEngine::MeshRenderer>();
    m_renderer = QuorvEngine::Ref<QuorvEngine::MeshRenderer>(renderer);
    if (renderer != nullptr)
        renderer->SetEnabled(m_isSelected);
}

void HighlightableArea::PickRandomFrame()
{
    m_nextSwitch = QuorvEngine::Random::Range(m_animSpeed.x, m_animSpeed.y);
    if (QuorvEngine::Material* material = m_highlightMaterial.get())
        material->SetFloat("_Frame", static_cast<float>(QuorvEngine::Random::Range(0, c_frameCount)));
}

void HighlightableArea::Update()
{
    QuorvEngine::MeshRenderer* renderer = m_renderer.get();
    if (m_isSelected != m_lastSelected && renderer != nullptr)
    {
        renderer->SetEnabled(m_isSelected);
        PickRandomFrame();
        if (m_isSelected)
        {
            // Scenes with areas carry a manager; without one the overlay alone shows.
            if (HighlightManager* manager = HighlightManager::Instance())
                manager->SelectObject(this);
            // Recorded only on the rise. Recording a fall here would hide it from LateUpdate, and
            // the manager would never hear of the deselection.
            m_lastSelected = m_isSelected;
        }
    }
    if (m_isSelected)
    {
        m_nextSwitch -= QuorvEngine::Time::deltaTime();
        // The overshoot is dropped: 0.01 left minus a 0.03 second frame gives -0.02, and a whole
        // new interval is drawn.
        if (m_nextSwitch < 0.0f)
            PickRandomFrame();
    }
}

void HighlightableArea::LateUpdate()
{
    if (m_isSelected || !m_lastSelected)
        return;
    if (HighlightManager* manager = HighlightManager::Instance())
        manager->DeselectObject(this);
    if (QuorvEngine::MeshRenderer* renderer = m_renderer.get())
        renderer->SetEnabled(false);
    m_lastSelected = m_isSelected;
}
