#include "ui/windows/UIScreenFit.h"

#include <cmath>

using QuorvEngine::Rect;
using QuorvEngine::Vector2;

namespace UIScreenFit {

namespace {

// The shift along one axis that brings [low, high) inside [from, to): the far edge first, then the
// near one, so that what is too long for the span starts at its left (bottom: flipped by the caller).
float Into(float low, float high, float from, float to)
{
    float shift = 0.0f;
    if (high > to)
        shift = to - high;
    if (low + shift < from)
        shift = from - low;
    return shift;
}

Rect Moved(const Rect& rect, Vector2 by) { return Rect(rect.x + by.x, rect.y + by.y, rect.width, rect.height); }

bool Inside(const Rect& rect, const Rect& screen)
{
    // A small tolerance: shifts are sums of floats.
    constexpr float e = 1e-3f;
    return rect.xMin() >= screen.xMin() - e && rect.xMax() <= screen.xMax() + e && rect.yMin() >= screen.yMin() - e &&
           rect.yMax() <= screen.yMax() + e;
}

bool ClearOfAll(const Rect& rect, std::span<const Rect> keepClear)
{
    for (const Rect& box : keepClear)
        if (rect.Overlaps(box))
            return false;
    return true;
}

}  // namespace

Vector2 Fit(const Rect& bounds, const Rect& screen, std::span<const Rect> keepClear)
{
    if (!std::isfinite(bounds.x) || !std::isfinite(bounds.y) || !std::isfinite(bounds.width) || !std::isfinite(bounds.height))
        return Vector2();
    // Up is +y: a tall element keeps its top on the screen, where its first line is.
    const Vector2 inside(Into(bounds.xMin(), bounds.xMax(), screen.xMin(), screen.xMax()),
                         -Into(-bounds.yMax(), -bounds.yMin(), -screen.yMax(), -screen.yMin()));
    const Rect placed = Moved(bounds, inside);
    if (ClearOfAll(placed, keepClear))
        return inside;
    // Each box the element touches offers four ways out (beside it left or right, below or above);
    // the shortest that stays inside the screen and clear of every box wins.
    Vector2 best = inside;
    float bestLength = -1.0f;
    for (const Rect& box : keepClear)
    {
        if (!placed.Overlaps(box))
            continue;
        // Half a unit beyond the box, so that rounding never leaves the edges overlapping.
        constexpr float gap = 0.5f;
        const Vector2 ways[] = {Vector2(box.xMin() - placed.xMax() - gap, 0.0f), Vector2(box.xMax() - placed.xMin() + gap, 0.0f),
                                Vector2(0.0f, box.yMin() - placed.yMax() - gap), Vector2(0.0f, box.yMax() - placed.yMin() + gap)};
        for (const Vector2& way : ways)
        {
            const Rect moved = Moved(placed, way);
            const float length = std::fabs(way.x) + std::fabs(way.y);
            if (Inside(moved, screen) && ClearOfAll(moved, keepClear) && (bestLength < 0.0f || length < bestLength))
            {
                best = inside + way;
                bestLength = length;
            }
        }
    }
    return best;
}

}  // namespace UIScreenFit
