/*
 * Places an entity's children on a fixed grid by writing their local positions. Start lays them
 * out once, and Update does so again when repositionNow is set. PlacedCount applies the same
 * hideInactive rule as Reposition, so the two must change together.
 */
#include "engine/ui/UIGrid.h"

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UIWidget.h"

namespace QuorvEngine {

QUORV_REGISTER_ENUM(UIGrid::Arrangement, "QuorvEngine.UIGrid+Arrangement")
{
    type.Add("Horizontal", UIGrid::Arrangement::Horizontal).Add("Vertical", UIGrid::Arrangement::Vertical);
}

QUORV_REGISTER_TYPE(UIGrid, "QuorvEngine.UIGrid", Component)
{
    type.Field("arrangement", &UIGrid::arrangement);
    type.Field("cellWidth", &UIGrid::cellWidth);
    type.Field("cellHeight", &UIGrid::cellHeight);
    type.Field("maxPerLine", &UIGrid::maxPerLine);
    type.Field("hideInactive", &UIGrid::hideInactive);
    type.Field("repositionNow", &UIGrid::repositionNow);
}

int32_t UIGrid::PlacedCount() const
{
    int32_t count = 0;
    const Transform* own = transform();
    for (int32_t i = 0; i < own->childCount(); ++i)
        if (!hideInactive || own->GetChild(i)->entity()->activeSelf())
            ++count;
    return count;
}

void UIGrid::Reposition()
{
    // Cleared first, so one request leads to one layout, whoever calls this.
    repositionNow = false;
    const Transform* own = transform();
    int32_t cell = 0;
    for (int32_t i = 0; i < own->childCount(); ++i)
    {
        Transform* child = own->GetChild(i);
        // A skipped child uses up no cell, so the active ones close the gap.
        if (hideInactive && !child->entity()->activeSelf())
            continue;
        const int32_t along = maxPerLine > 0 ? cell % maxPerLine : cell;
        const int32_t line = maxPerLine > 0 ? cell / maxPerLine : 0;
        // Starts from the present position so that z is kept.
        Vector3 p = child->localPosition();
        if (arrangement == Arrangement::Horizontal)
        {
            p.x = cellWidth * static_cast<float>(along);
            p.y = -cellHeight * static_cast<float>(line);
        }
        else
        {
            p.x = cellWidth * static_cast<float>(line);
            p.y = -cellHeight * static_cast<float>(along);
        }
        child->SetLocalPosition(p);
        ++cell;
    }
}

void UIGrid::Start() { Reposition(); }

void UIGrid::Update()
{
    if (repositionNow)
        Reposition();
}

}  // namespace QuorvEngine
