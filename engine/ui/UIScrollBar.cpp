#include "engine/ui/UIScrollBar.h"

#include <array>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UISlider.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(UISlider, "QuorvEngine.UISlider", UIProgressBar)
{
    type.Message("OnPress", &UISlider::PressMessage);
    type.Message("OnDrag", &UISlider::DragMessage);
}

void UISlider::SetValueAtScreenPoint(Vector2 screenPosition)
{
    const UICamera* camera = UICamera::current();
    const UIWidget* foreground = foregroundWidget.get();
    if (camera == nullptr || foreground == nullptr || !enabled())
        return;
    const Vector3 local = camera->ScreenToParentPixels(screenPosition, foreground->transform());
    const std::array<Vector3, 4> corners = foreground->localCorners();
    const float width = corners[2].x - corners[0].x, height = corners[2].y - corners[0].y;
    if (!(width > 0.0f) || !(height > 0.0f))
        return;
    const float across = (local.x - corners[0].x) / width, up = (local.y - corners[0].y) / height;
    switch (fillDirection)
    {
        case FillDirection::LeftToRight: SetValue(across); break;
        case FillDirection::RightToLeft: SetValue(1.0f - across); break;
        case FillDirection::BottomToTop: SetValue(up); break;
        case FillDirection::TopToBottom: SetValue(1.0f - up); break;
    }
}

void UISlider::PressMessage(const Value& pressed)
{
    if (!pressed.AsBool())
        return;
    // The press selects the slider once it is told; selected first, the slider is the selection when
    // its change list hears of the new value.
    UICamera::SetSelectedObject(entity());
    SetValueAtScreenPoint(UICamera::lastEventPosition());
}

// The drag is read where the pointer is now rather than summed from its deltas, so the value stays
// under the finger however far the drag strays off the bar.
void UISlider::DragMessage(const Value& /*delta*/) { SetValueAtScreenPoint(UICamera::lastEventPosition()); }

QUORV_REGISTER_TYPE(UIScrollBar, "QuorvEngine.UIScrollBar", UIProgressBar)
{
    type.Property("barSize", &UIScrollBar::barSize, &UIScrollBar::SetBarSize);
}

void UIScrollBar::SetBarSize(float size)
{
    if (!std::isfinite(size))
        return;
    m_barSize = Mathf::Clamp01(size);
    ForceUpdate();
}

void UIScrollBar::ForceUpdate()
{
    UIWidget* thumb = foregroundWidget.get();
    if (thumb == nullptr)
        return;
    const float start = value() * (1.0f - m_barSize);
    const float end = start + m_barSize;
    switch (fillDirection)
    {
        case FillDirection::LeftToRight: thumb->SetDrawRegion(Vector4(start, 0, end, 1)); break;
        case FillDirection::RightToLeft: thumb->SetDrawRegion(Vector4(1 - end, 0, 1 - start, 1)); break;
        case FillDirection::BottomToTop: thumb->SetDrawRegion(Vector4(0, start, 1, end)); break;
        case FillDirection::TopToBottom: thumb->SetDrawRegion(Vector4(0, 1 - end, 1, 1 - start)); break;
    }
}

}  // namespace QuorvEngine
