#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/Value.h"

namespace QuorvEngine {
class Transform;
class UICamera;
}  // namespace QuorvEngine

enum class eDragDropState : int32_t
{
    kNone = 0,
    kPressed = 1,
    kHeld = 2,
    kDragging = 3,
};
QUORV_DECLARE_TYPE(eDragDropState)

// Screen directions; opposite directions are negatives of each other.
enum class eUIDirection : int32_t
{
    kUp = 1,
    kDown = -1,
    kLeft = 2,
    kRight = -2,
};
QUORV_DECLARE_TYPE(eUIDirection)

// Press, hold, pick up and drag a widget across the screen on the window manager's screen-wide drag
// panel; near a screen edge the owner is asked to scroll. A drop receiver takes it, or it goes back
// where it was.
class CDragDropUI : public QuorvEngine::Component
{
    QUORV_TYPE(CDragDropUI, QuorvEngine::Component)

public:
    using DragCallback = std::function<void(CDragDropUI*)>;
    using ScrollCallback = std::function<void(CDragDropUI*, eUIDirection, float)>;

    QuorvEngine::Ref<QuorvEngine::Entity> m_dragObject;
    // Width (x) and height (y) of the edge margins, as shares of the screen.
    QuorvEngine::Vector2 m_scrollAtPercent;
    float m_holdTime = 0.0f;
    DragCallback m_holdDelegate;
    DragCallback m_clearDelegate;
    ScrollCallback m_scrollDelegate;
    QuorvEngine::Vector2 m_dragOffset;
    QuorvEngine::Ref<QuorvEngine::UICamera> m_camera;
    bool m_dropAllowed = false;
    QuorvEngine::Vector3 m_startingPos;
    QuorvEngine::Vector3 m_startingScale = QuorvEngine::Vector3::one;
    eDragDropState m_state = eDragDropState::kNone;
    float m_holdCount = 0.0f;
    // The inner area in screen pixels (x, y, width, height); outside it a drag asks for scrolling.
    QuorvEngine::Rect m_scrollBounds;
    QuorvEngine::Ref<QuorvEngine::Transform> m_originalParent;

    // The draggable currently picked up, or none.
    static CDragDropUI* ObjectDragging() { return s_objectDragging.get(); }
    static void SetObjectDragging(CDragDropUI* dragging) { s_objectDragging = dragging; }

    void OnPress(bool pressed);
    void OnDrag();
    void OnHover(bool isOver);
    void Pickup();
    void Clear();
    void UpdateWidgetPanel();

protected:
    void Start() override;
    void Update() override;

private:
    void PressMessage(const QuorvEngine::Value& pressed) { OnPress(pressed.AsBool()); }
    void DragMessage(const QuorvEngine::Value& /*delta*/) { OnDrag(); }
    void HoverMessage(const QuorvEngine::Value& isOver) { OnHover(isOver.AsBool()); }
    // Button colour refreshed and collider on or off, for the component's own entity.
    void SetPickedUpLook(bool pickedUp);

    static inline QuorvEngine::Ref<CDragDropUI> s_objectDragging;
};
