#include "engine/ui/UIWidget.h"

#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(UIWidget, "QuorvEngine.UIWidget", Component)
{
    type.Field("color", &UIWidget::color);
    type.Field("depth", &UIWidget::depth);
}

QUORV_REGISTER_TYPE(UIRawImage, "QuorvEngine.UIRawImage", UIWidget) { type.Field("texture", &UIRawImage::texture); }

QUORV_REGISTER_TYPE(UIPanel, "QuorvEngine.UIPanel", Component) { type.Field("depth", &UIPanel::depth); }

void UIWidget::AdjustDepth(Entity* root, int32_t delta)
{
    if (root == nullptr)
        return;
    for (UIWidget* widget : root->GetComponentsInChildren<UIWidget>(true))
        widget->depth += delta;
    for (UIPanel* panel : root->GetComponentsInChildren<UIPanel>(true))
        panel->depth += delta;
}

}  // namespace QuorvEngine
