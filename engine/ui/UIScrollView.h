#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/TypeBuilder.h"

namespace QuorvEngine {

class Transform;
class UICenterOnChild;

// A horizontally or vertically panned content area: its own entity moves within bounds on the local
// axes it may move along. A drag pans it; letting go reports the drag finished and, once it rests,
// that it stopped moving. Headless, it comes to rest at once.
class UIScrollView : public Component
{
    QUORV_TYPE(UIScrollView, Component)

public:
    enum class Movement : int32_t
    {
        Horizontal = 0,
        Vertical = 1,
        Unrestricted = 2,
    };
    QUORV_DECLARE_NESTED_TYPE(Movement)

    Movement movement = Movement::Horizontal;
    // The local positions the content may take, each axis clamped between the two.
    Vector3 minPosition;
    Vector3 maxPosition;
    // While set, a release recentres on it instead of resting where it was let go.
    Ref<UICenterOnChild> centerOnChild;

    Event<> onDragFinished;
    Event<> onStoppedMoving;

    // The height of the window onto a vertical list; with the content's height it gives the range:
    // minPosition.y shows the top of the content, minPosition.y + (content - view) its bottom.
    float viewHeight = 0.0f;

    bool isDragging() const { return m_dragging; }
    // A vertical list's range from the height of its content (never less than none).
    void SetContentHeight(float height);
    // Whether the content can move back toward its top (start) or on toward its end.
    bool CanMoveTowardStart() const;
    bool CanMoveTowardEnd() const;
    // To the top of the content, or to its end (the content's pivot at the bottom).
    void ResetPosition(bool toEnd);
    // Back inside the bounds at once.
    void RestrictWithinBounds();
    // A stick-style pan, in view heights: positive y goes back toward the top.
    void Pan(float amount);
    // Pans by the delta along the allowed axes, kept within the bounds.
    void MoveRelative(const Vector3& delta);
    // A pointer drag: pans like MoveRelative and remembers that a drag is under way.
    void Drag(const Vector3& delta);
    // The pointer let go.
    void Release();
    // Tells the listeners the content stopped (after a recentre or a release).
    void NotifyStopped() { onStoppedMoving.Invoke(); }

protected:
    bool TakesFrameSteps() const override { return false; }

private:
    Vector3 Clamp(const Vector3& position) const;
    bool m_dragging = false;
};

// Centres a scroll view on one of the children of its content: the target when one is set, else the
// child nearest the centre.
class UICenterOnChild : public Component
{
    QUORV_TYPE(UICenterOnChild, Component)

public:
    Ref<UIScrollView> scrollView;
    Ref<Transform> target;

    Transform* centeredObject() const { return m_centered.get(); }
    void Recenter();

protected:
    bool TakesFrameSteps() const override { return false; }

private:
    Ref<Transform> m_centered;
};

}  // namespace QuorvEngine
