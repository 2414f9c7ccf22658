/*
 * Drives a label's font size from the tween's factor. Each step sets the size through the cached
 * label and, if updateTable is set, flags the table above for a new layout.
 */
#include "ui/widgets/TweenFontSize.h"

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "ui/text/OmbrelUiLabel.h"

using namespace QuorvEngine;

QUORV_REGISTER_TYPE(TweenFontSize, "TweenFontSize", UITweener)
{
    type.Field("from", &TweenFontSize::from);
    type.Field("to", &TweenFontSize::to);
    type.Field("updateTable", &TweenFontSize::updateTable);
}

OmbrelUiLabel* TweenFontSize::cachedLabel()
{
    // A missing label is looked up again on the next call.
    if (!mLabel)
        mLabel = GetComponent<OmbrelUiLabel>();
    return mLabel.get();
}

int32_t TweenFontSize::value()
{
    const OmbrelUiLabel* label = cachedLabel();
    return label != nullptr ? label->fontSize() : 0;
}

void TweenFontSize::SetValue(int32_t size)
{
    if (OmbrelUiLabel* label = cachedLabel())
        label->SetFontSize(size);
}

void TweenFontSize::OnUpdate(float factor, bool /*isFinished*/)
{
    // The cast drops the fraction: from 32 to 64 at factor 0.33 gives 42.56, so size 42.
    SetValue(static_cast<int32_t>(static_cast<float>(from) * (1.0f - factor) + static_cast<float>(to) * factor));
    if (!updateTable)
        return;
    if (!mTable)
    {
        // The search starts at the parent, so a table on the label's own entity is passed over.
        Transform* parent = transform()->parent();
        mTable = parent != nullptr ? parent->entity()->GetComponentInParent<UITable>() : nullptr;
        if (!mTable)
        {
            // No table above: nothing to keep laid out, ever.
            updateTable = false;
            return;
        }
    }
    mTable->repositionNow = true;
}

TweenFontSize* TweenFontSize::Begin(Entity* entity, float duration, int32_t fontSize)
{
    return BeginTo<TweenFontSize>(entity, duration, fontSize);
}
