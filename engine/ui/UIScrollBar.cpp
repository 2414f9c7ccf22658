#include "engine/ui/UIScrollBar.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UISlider.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(UISlider, "QuorvEngine.UISlider", UIProgressBar) {}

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
