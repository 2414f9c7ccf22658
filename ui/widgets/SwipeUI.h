#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/Value.h"
#include "engine/ui/EventDelegate.h"

// Turns a drag on its widget into at most one of four swipes, once the drag has gone far enough.
class SwipeUI : public QuorvEngine::Component
{
    QUORV_TYPE(SwipeUI, QuorvEngine::Component)

public:
    // Compared with the squared distance in pixels.
    static constexpr float c_dragThreshold = 200.0f;

    QuorvEngine::EventDelegate m_swipeUpCallback;
    QuorvEngine::EventDelegate m_swipeDownCallback;
    QuorvEngine::EventDelegate m_swipeLeftCallback;
    QuorvEngine::EventDelegate m_swipeRightCallback;

    // The toolkit's drag notifications, positions from its last pointer event.
    void OnDragStart();
    void OnDragEnd();
    void OnDrag(const QuorvEngine::Value& delta);

    void StartDrag(QuorvEngine::Vector2 screenPosition);
    // A movement of the drag to that position.
    void DragTo(QuorvEngine::Vector2 screenPosition);
    bool dragging() const { return m_dragging; }

private:
    QuorvEngine::Vector2 m_dragStartScreenPosition;
    bool m_dragging = false;
};
