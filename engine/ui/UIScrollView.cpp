/*
 * Scrolls by moving the view's own local position, and centres it on a child when asked. Pan(),
 * Drag() and Recenter() go through MoveRelative(), which drops the locked axes and clamps the
 * result, while ResetPosition() sets y directly. A drag ends in Release(), which either hands over
 * to the centring component or reports the stop itself.
 */
#include "engine/ui/UIScrollView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(UIScrollView, "QuorvEngine.UIScrollView", Component)
{
    type.Field("movement", &UIScrollView::movement);
    type.Field("minPosition", &UIScrollView::minPosition);
    type.Field("maxPosition", &UIScrollView::maxPosition);
    type.Field("centerOnChild", &UIScrollView::centerOnChild);
    type.Field("viewHeight", &UIScrollView::viewHeight);
}

QUORV_REGISTER_ENUM(UIScrollView::Movement, "QuorvEngine.UIScrollView+Movement")
{
    type.Add("Horizontal", UIScrollView::Movement::Horizontal)
        .Add("Vertical", UIScrollView::Movement::Vertical)
        .Add("Unrestricted", UIScrollView::Movement::Unrestricted);
}

QUORV_REGISTER_TYPE(UICenterOnChild, "QuorvEngine.UICenterOnChild", Component)
{
    type.Field("scrollView", &UICenterOnChild::scrollView);
    type.Field("target", &UICenterOnChild::target);
}

Vector3 UIScrollView::Clamp(const Vector3& position) const
{
    // The bounds may be given in either order; std::clamp needs the lower one first, so each axis
    // is sorted. Depth passes through unclamped.
    auto clampAxis = [](float value, float a, float b) { return std::clamp(value, std::min(a, b), std::max(a, b)); };
    return Vector3(clampAxis(position.x, minPosition.x, maxPosition.x), clampAxis(position.y, minPosition.y, maxPosition.y),
                   position.z);
}

void UIScrollView::MoveRelative(const Vector3& delta)
{
    Vector3 step = delta;
    if (movement == Movement::Horizontal)
        step.y = 0.0f;
    else if (movement == Movement::Vertical)
        step.x = 0.0f;
    step.z = 0.0f;
    Transform* self = transform();
    self->SetLocalPosition(Clamp(self->localPosition() + step));
}

void UIScrollView::SetContentHeight(float height)
{
    // Content of 500 in a view of 300 gives a range of 200; content shorter than the view gives
    // none, so the list stays at its top.
    maxPosition.y = minPosition.y + std::max(0.0f, height - viewHeight);
}

bool UIScrollView::CanMoveTowardStart() const
{
    // Half a unit of slack keeps a position resting almost on the bound from counting as movable:
    // with a lower bound of 0, 0.4 is at the start and 0.6 is not.
    return transform()->localPosition().y > std::min(minPosition.y, maxPosition.y) + 0.5f;
}

bool UIScrollView::CanMoveTowardEnd() const
{
    return transform()->localPosition().y < std::max(minPosition.y, maxPosition.y) - 0.5f;
}

void UIScrollView::ResetPosition(bool toEnd)
{
    Vector3 position = transform()->localPosition();
    position.y = toEnd ? maxPosition.y : minPosition.y;
    transform()->SetLocalPosition(position);
}

void UIScrollView::RestrictWithinBounds() { transform()->SetLocalPosition(Clamp(transform()->localPosition())); }

// A view height of 300 and an amount of 0.1 move y by -30. The floor of 1 keeps a pan working
// while no view height is set. On a Horizontal view MoveRelative() drops this step entirely.
void UIScrollView::Pan(float amount) { MoveRelative(Vector3(0.0f, -amount * std::max(viewHeight, 1.0f), 0.0f)); }

void UIScrollView::Drag(const Vector3& delta)
{
    m_dragging = true;
    MoveRelative(delta);
}

void UIScrollView::Release()
{
    // Without a drag first, a release raises no event.
    if (!m_dragging)
        return;
    // Cleared before the event, so listeners already see isDragging() as false.
    m_dragging = false;
    onDragFinished.Invoke();
    // Recenter() sends the stop notice itself after moving its view, so only the other branch
    // sends it here.
    if (centerOnChild)
        centerOnChild->Recenter();
    else
        NotifyStopped();
}

void UICenterOnChild::Recenter()
{
    UIScrollView* view = scrollView.get();
    if (view == nullptr)
        return;
    Transform* content = transform();
    Transform* chosen = target.get();
    if (chosen == nullptr)
    {
        // The child whose place, seen from the view's parent, lies nearest its centre.
        const Vector3 offset = view->transform()->localPosition();
        // Distance is the sum of the x and y offsets. With the view at x -250 and children at 0,
        // 200 and 400, the distances are 250, 50 and 150, so the second wins; on a tie the earlier
        // child stays chosen. Inactive children are passed over.
        float best = std::numeric_limits<float>::max();
        for (int32_t i = 0; i < content->childCount(); ++i)
        {
            Transform* child = content->GetChild(i);
            if (!child->entity()->activeSelf())
                continue;
            const float distance = std::fabs(child->localPosition().x + offset.x) + std::fabs(child->localPosition().y + offset.y);
            if (distance < best)
            {
                best = distance;
                chosen = child;
            }
        }
    }
    // Stored even when nothing was found, so centeredObject() does not keep an old child.
    m_centered = chosen;
    if (chosen == nullptr)
        return;
    // MoveRelative() takes a step, not a destination, so the current position is subtracted: from
    // -250, a child at 200 needs +50 to reach -200. The view's bounds and movement axes can still
    // stop it short of the centre.
    const Vector3 current = view->transform()->localPosition();
    // The content sits under the view: moving the view by minus the child's place centres the child.
    view->MoveRelative(Vector3(-chosen->localPosition().x - current.x, -chosen->localPosition().y - current.y, 0.0f));
    view->NotifyStopped();
}

}  // namespace QuorvEngine
