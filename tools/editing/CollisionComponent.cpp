/*
 * Passes pointer events on one handle part to the manipulator in m_parentManipulator, and switches
 * the camera navigation's focus flag around the press. MouseDown and MouseDrag send
 * m_componentIndex along, so a single manipulator can tell its parts apart. The focus changes even
 * when no manipulator is set.
 */
#include "tools/editing/CollisionComponent.h"

#include "engine/reflect/TypeRegistry.h"
#include "tools/editing/CameraNavigation.h"
#include "tools/PlotloomClient.h"
#include "tools/editing/Manipulator.h"

QUORV_REGISTER_TYPE(CollisionComponent, "CollisionComponent", QuorvEngine::Component)
{
    type.Field("m_parentManipulator", &CollisionComponent::m_parentManipulator);
    type.Field("m_componentIndex", &CollisionComponent::m_componentIndex);
}

namespace {

void SetNavigationFocus(bool focus)
{
    PlotloomClient* client = PlotloomClient::Instance();
    if (client != nullptr && client->m_camNav != nullptr)
        client->m_camNav->SetQuorvHasFocus(focus);
}

}  // namespace

void CollisionComponent::MouseDown()
{
    if (Manipulator* manipulator = m_parentManipulator.get())
        manipulator->MouseDown(m_componentIndex);
    SetNavigationFocus(true);
}

void CollisionComponent::MouseDrag()
{
    if (Manipulator* manipulator = m_parentManipulator.get())
        manipulator->MouseDrag(m_componentIndex);
}

void CollisionComponent::MouseUp()
{
    // The release carries no part index; a manipulator that needs it must keep it from MouseDown.
    if (Manipulator* manipulator = m_parentManipulator.get())
        manipulator->MouseUp();
    SetNavigationFocus(false);
}
