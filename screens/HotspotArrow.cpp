/*
 * Works out how an arrow is mirrored and scaled, and where the label or menu beyond it goes, from
 * a hotspot's pivot and scales. Callers pick a kind, put its sprite on the arrow, measure it with
 * SizeOf, and pass the result to Place. AnchorOffset comes last, as it needs the signed scale that
 * Place returned. No state is kept between calls apart from the constant table of kinds.
 */
#include "screens/HotspotArrow.h"

#include <array>
#include <string>

#include "engine/ui/UIAtlas.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteAnimation.h"

using QuorvEngine::Vector3;

const HotspotArrow::Kind& HotspotArrow::KindOf(int32_t arrow)
{
    // The table is static, so the returned reference stays valid for as long as the program runs.
    static const std::array<Kind, 4> s_kinds = {{
        {"Point_Arrow_Line_Quarter_Circle_01", "Point_Arrow_Line_Quarter_Circle_0", 0.0f, 4.6f},
        {"FlecheB128", "FlecheB", 15.0f, 32.0f},
        {"Point_Arrow_Line_Eighth_Circle_01", "Point_Arrow_Line_Eighth_Circle_0", 3.5f, 2.0f},
        {"Point_Arrow_Line_Sqiggle_01", "Point_Arrow_Line_Sqiggle_0", 2.0f, 2.0f},
    }};
    return arrow >= 1 && arrow <= 3 ? s_kinds[static_cast<size_t>(arrow)] : s_kinds[0];
}

void HotspotArrow::SetAnimationPrefix(QuorvEngine::UISpriteAnimation* animation, const Kind& kind)
{
    if (animation != nullptr && animation->namePrefix() != kind.animationPrefix)
        animation->SetNamePrefix(std::string(kind.animationPrefix));
}

HotspotArrow::Size HotspotArrow::SizeOf(const QuorvEngine::UISprite& arrow)
{
    Size size;
    size.width = static_cast<float>(arrow.width());
    size.height = static_cast<float>(arrow.height());
    if (const QuorvEngine::UISpriteData* sprite = arrow.GetAtlasSprite())
    {
        size.paddingLeft = static_cast<float>(sprite->paddingLeft);
        size.paddingRight = static_cast<float>(sprite->paddingRight);
        size.paddingTop = static_cast<float>(sprite->paddingTop);
        size.paddingBottom = static_cast<float>(sprite->paddingBottom);
    }
    return size;
}

HotspotArrow::Placement HotspotArrow::Place(int32_t pivot, const Kind& kind, const Size& size, float S, float C, const Vector3& offset,
                                            float arrowScaleZ, bool forMenu)
{
    // Distance from the arrow's origin to the element, with the transparent paddings taken off.
    // For h 15, width 100, paddings of 10 and 10, S 0.5, offset 36 and C 1 this is 95 * 0.5 + 36 =
    // 83.5. S scales only the arrow's part and C only the gap.
    const float H = (kind.h + size.width - size.paddingLeft - size.paddingRight) * S + offset.x * C;
    const float V = (kind.v + size.height - size.paddingTop - size.paddingBottom) * S + offset.y * C;
    Placement placement;
    placement.placed = pivot >= 0 && pivot <= 3;
    switch (pivot)
    {
        case 0:  // top left
            // A left pivot mirrors the arrow in x and a bottom pivot in y; the element moves to
            // positive x for left pivots and to positive y for bottom ones.
            placement.arrowScale = Vector3(-S, S, arrowScaleZ);
            placement.position = Vector3(H - (forMenu ? size.paddingLeft : 0.0f), -V, 0.0f);
            break;
        case 1:  // top right
            placement.arrowScale = Vector3(S, S, arrowScaleZ);
            placement.position = Vector3(-H, -V, 0.0f);
            break;
        case 2:  // bottom left
            placement.arrowScale = Vector3(-S, -S, arrowScaleZ);
            placement.position = Vector3(H, V, 0.0f);
            break;
        case 3:  // bottom right
            placement.arrowScale = Vector3(S, -S, arrowScaleZ);
            placement.position = Vector3(-H, V, 0.0f);
            break;
        default: break;
    }
    return placement;
}

Vector3 HotspotArrow::AnchorOffset(const Kind& kind, const Vector3& arrowScale, float horizontalOffset)
{
    // A mirrored arrow flips its share of the offset: h 15 at scale -0.5 gives -7.5. The
    // horizontal offset is added unscaled, with the same sign for every corner.
    return Vector3(kind.h * arrowScale.x + horizontalOffset, kind.v * arrowScale.y, 0.0f);
}
