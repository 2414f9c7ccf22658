#pragma once

#include <cstdint>
#include <string_view>

#include "engine/math/Vector3.h"

class FW_Hotspot;

namespace QuorvEngine {
class UISprite;
class UISpriteAnimation;
}

// The arrow that joins a hotspot's name label or verb menu to the hotspot, and where the label or
// menu sits beyond it: both are laid out the same way, by the hotspot's pivot corner.
struct HotspotArrow
{
    // The four arrow drawings a hotspot chooses from by number; any other number is the first.
    struct Kind
    {
        std::string_view sprite;
        std::string_view animationPrefix;
        float h = 0.0f;
        float v = 0.0f;
    };
    static const Kind& KindOf(int32_t arrow);
    // The arrow's frame animation flips through the kind's frames; told only of a change, as the
    // verb menu is laid out again whenever it moves on to another hotspot.
    static void SetAnimationPrefix(QuorvEngine::UISpriteAnimation* animation, const Kind& kind);

    // The arrow's pixel size and its atlas sprite's paddings.
    struct Size
    {
        float width = 0.0f;
        float height = 0.0f;
        float paddingLeft = 0.0f;
        float paddingRight = 0.0f;
        float paddingTop = 0.0f;
        float paddingBottom = 0.0f;
    };
    // The arrow sprite's size now, paddings from its atlas sprite (none without one).
    static Size SizeOf(const QuorvEngine::UISprite& arrow);

    struct Placement
    {
        // Whether the pivot is one of the four corners; otherwise arrow and element stay as they are.
        bool placed = false;
        QuorvEngine::Vector3 arrowScale;
        QuorvEngine::Vector3 position;
    };
    // S is the hotspot's arrow scale, C its choice scale, offset the element class's distance beyond
    // the arrow; forMenu takes the verb menu's extra shift by the left padding on the top-left corner.
    static Placement Place(int32_t pivot, const Kind& kind, const Size& size, float S, float C, const QuorvEngine::Vector3& offset,
                           float arrowScaleZ, bool forMenu);
    // The anchor's offset from the hotspot's point: the arrow's tip, moved sideways by the hotspot's own offset.
    static QuorvEngine::Vector3 AnchorOffset(const Kind& kind, const QuorvEngine::Vector3& arrowScale, float horizontalOffset);
};
