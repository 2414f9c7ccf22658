/*
 * Does the arithmetic around a text engine's run: the numbers a label gives it and what becomes of
 * its results. Before a layout a label gets its region sides, modified text and alignment here;
 * afterwards the printed size becomes widget dimensions and the vertices move to the pivot.
 * Nothing is kept between calls.
 */
#include "ui/text/LabelCommon.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

using namespace QuorvEngine;

namespace LabelCommon {

int32_t RegionSide(float fraction, int32_t side)
{
    // Three quarters of a side of 101 is 75.75, which rounds to 76; a whole side goes through the
    // cast, which gives the integer back.
    const float v = fraction * static_cast<float>(side);
    return fraction != 1.0f ? Mathf::RoundToInt(v) : static_cast<int32_t>(v);
}

std::string Modified(const std::string& text, ModifierKind modifier, const std::function<std::string(const std::string&)>& custom)
{
    if (text.empty())
        return text;
    std::string out = text;
    switch (modifier)
    {
    case ModifierKind::ToUppercase:
        // Bytes outside a to z pass through unchanged, so multi-byte characters survive and byte
        // offsets stay the same.
        std::transform(out.begin(), out.end(), out.begin(),
                       [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; });
        return out;
    case ModifierKind::ToLowercase:
        std::transform(out.begin(), out.end(), out.begin(),
                       [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
        return out;
    case ModifierKind::Custom:
        return custom ? custom(text) : text;
    default:
        return out;
    }
}

TextEngineCommon::Alignment Resolve(TextEngineCommon::Alignment alignment, UIWidget::Pivot pivot)
{
    using Alignment = TextEngineCommon::Alignment;
    if (alignment != Alignment::Automatic)
        return alignment;
    switch (pivot)
    {
    case UIWidget::Pivot::TopLeft:
    case UIWidget::Pivot::Left:
    case UIWidget::Pivot::BottomLeft: return Alignment::Left;
    case UIWidget::Pivot::TopRight:
    case UIWidget::Pivot::Right:
    case UIWidget::Pivot::BottomRight: return Alignment::Right;
    default: return Alignment::Center;
    }
}

Vector2 ApplyOffset(const UIWidget& widget, float printedHeight, std::vector<Vector3>& verts, size_t start)
{
    const Vector2 po = widget.pivotOffset();
    const float px = std::clamp(po.x, 0.0f, 1.0f);
    const float py = std::clamp(po.y, 0.0f, 1.0f);
    const auto w = static_cast<float>(widget.UIWidget::width());
    const auto h = static_cast<float>(widget.UIWidget::height());
    const float fx = std::nearbyint(-px * w);
    // The sum comes to (1 - py) times the printed height: centred, with a height of 40 and 30
    // printed, 20 - 5 gives 15.
    const float fy = std::nearbyint((1.0f - py) * h + (1.0f - py) * (printedHeight - h));
    for (size_t i = start; i < verts.size(); ++i)
    {
        verts[i].x += fx;
        verts[i].y += fy;
    }
    return Vector2(fx, fy);
}

void ResizeToPrinted(UIWidget& widget, Vector2 printed, bool freely, int32_t minWidth, int32_t minHeight)
{
    const Vector4& region = widget.drawRegion();
    const float rx = region.z - region.x;
    const float ry = region.w - region.y;
    // The minimum applies before the region's scaling: 31 printed in half a region gives 62, while
    // 31 in a whole one becomes 32.
    int32_t h = std::max(minHeight, Mathf::RoundToInt(printed.y));
    if (ry != 1.0f)
        h = Mathf::RoundToInt(static_cast<float>(h) / ry);
    h = EvenUp(h);
    int32_t w = widget.UIWidget::width();
    if (freely)
    {
        w = std::max(minWidth, Mathf::RoundToInt(printed.x));
        if (rx != 1.0f)
            w = Mathf::RoundToInt(static_cast<float>(w) / rx);
        w = EvenUp(w);
    }
    // Listeners hear of real changes only; an unchanged size fires nothing.
    if (w != widget.UIWidget::width() || h != widget.UIWidget::height())
    {
        widget.SetDimensions(w, h);
        widget.onDimensionsChanged.Invoke();
    }
}

}  // namespace LabelCommon
