#include "engine/ui/UITable.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/ScratchList.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UIWidget.h"

namespace QuorvEngine {

QUORV_REGISTER_ENUM(UITable::Sorting, "QuorvEngine.UITable+Sorting")
{
    type.Add("None", UITable::Sorting::None).Add("Alphabetic", UITable::Sorting::Alphabetic);
}

QUORV_REGISTER_TYPE(UITable, "QuorvEngine.UITable", Component)
{
    type.Field("padding", &UITable::padding);
    type.Field("sorting", &UITable::sorting);
    type.Field("hideInactive", &UITable::hideInactive);
    type.Field("repositionNow", &UITable::repositionNow);
}

std::vector<Transform*> UITable::GetChildList() const
{
    std::vector<Transform*> children;
    CollectChildren(children);
    return children;
}

void UITable::CollectChildren(std::vector<Transform*>& out) const
{
    out.clear();
    const Transform* own = transform();
    for (int32_t i = 0; i < own->childCount(); ++i)
    {
        Transform* child = own->GetChild(i);
        if (!hideInactive || child->entity()->activeSelf())
            out.push_back(child);
    }
    if (sorting != Sorting::Alphabetic)
        return;
    // Stable and in place (a table's rows are few): std::stable_sort would take a buffer from the heap.
    for (size_t i = 1; i < out.size(); ++i)
    {
        Transform* row = out[i];
        size_t at = i;
        for (; at > 0 && row->entity()->name() < out[at - 1]->entity()->name(); --at)
            out[at] = out[at - 1];
        out[at] = row;
    }
}

void UITable::Reposition()
{
    repositionNow = false;
    float y = 0;
    // Kept lists: a table laid out again (a mode change refits the HUD's) takes nothing from the heap.
    const ScratchList<Transform*> rows;
    CollectChildren(*rows);
    const ScratchList<UIWidget*> rowWidgets;
    for (Transform* child : *rows)
    {
        // The child's widgets measured in its own space, so its place follows from its bounds.
        const Bounds b = UIWidget::CalculateRelativeWidgetBounds(child, child);
        const Vector3 scale = child->localScale();
        const Vector3 low(b.min().x * scale.x, b.min().y * scale.y, 0);
        const Vector3 high(b.max().x * scale.x, b.max().y * scale.y, 0);
        Vector3 p = child->localPosition();
        p.x = padding.x - low.x;
        p.y = -(y + padding.y) - high.y;
        child->SetLocalPosition(p);
        y += (high.y - low.y) + padding.y * 2.0f;
        rowWidgets->clear();
        child->entity()->GetComponentsInChildren(*rowWidgets);
        for (UIWidget* widget : *rowWidgets)
            widget->MarkAsChanged();
    }
}

void UITable::Start() { Reposition(); }

void UITable::Update()
{
    if (repositionNow)
        Reposition();
}

}  // namespace QuorvEngine
