/*
 * Watches a drag from its starting point and runs the callback for its main direction once it is
 * long enough. The drag messages feed StartDrag and DragTo with the camera's last event position.
 * A swipe that runs clears m_dragging, so later movements do nothing until the next start.
 */
#include "ui/widgets/SwipeUI.h"

#include <cmath>

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UICamera.h"

QUORV_REGISTER_TYPE(SwipeUI, "SwipeUI", QuorvEngine::Component)
{
    type.Field("m_swipeUpCallback", &SwipeUI::m_swipeUpCallback);
    type.Field("m_swipeDownCallback", &SwipeUI::m_swipeDownCallback);
    type.Field("m_swipeLeftCallback", &SwipeUI::m_swipeLeftCallback);
    type.Field("m_swipeRightCallback", &SwipeUI::m_swipeRightCallback);
    type.Message("OnDragStart", &SwipeUI::OnDragStart);
    type.Message("OnDragEnd", &SwipeUI::OnDragEnd);
    type.Message("OnDrag", &SwipeUI::OnDrag);
}

void SwipeUI::OnDragStart() { StartDrag(QuorvEngine::UICamera::lastEventPosition()); }

void SwipeUI::OnDragEnd() { m_dragging = false; }

void SwipeUI::OnDrag(const QuorvEngine::Value& /*delta*/) { DragTo(QuorvEngine::UICamera::lastEventPosition()); }

void SwipeUI::StartDrag(QuorvEngine::Vector2 screenPosition)
{
    m_dragStartScreenPosition = screenPosition;
    m_dragging = true;
}

void SwipeUI::DragTo(QuorvEngine::Vector2 screenPosition)
{
    if (!m_dragging)
        return;
    // Start minus current: a positive dx is a movement to the left, a positive dy one downward.
    const float dx = m_dragStartScreenPosition.x - screenPosition.x;
    const float dy = m_dragStartScreenPosition.y - screenPosition.y;
    // A movement of (10, 10) gives exactly 200 and does not count yet; (15, 0) gives 225 and does.
    if (dx * dx + dy * dy <= c_dragThreshold)
        return;
    // Ties between the axes go to the vertical.
    const QuorvEngine::EventDelegate* swipe = nullptr;
    if (std::fabs(dx) > std::fabs(dy))
        swipe = dx > 0.0f ? &m_swipeLeftCallback : &m_swipeRightCallback;
    else
        swipe = dy > 0.0f ? &m_swipeDownCallback : &m_swipeUpCallback;
    // Without a callback for that direction the drag goes on and may still swipe another way.
    if (!swipe->isValid())
        return;
    // The callback still sees dragging() as true, since the flag falls after it.
    swipe->Execute();
    m_dragging = false;
}
