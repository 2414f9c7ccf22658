/*
 * Keeps the root entity's scale matched to its active height and reports screen size changes.
 * Start() records the first size, Update() compares against it, and LateUpdate() reapplies the
 * scale.
 */
#include "engine/ui/UIRoot.h"

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(UIRoot, "QuorvEngine.UIRoot", Component)
{
    type.Field("manualHeight", &UIRoot::manualHeight);
}

int32_t UIRoot::activeHeight() const
{
    // The floor also keeps the division in scale() away from zero.
    return manualHeight < 2 ? 2 : manualHeight;
}

float UIRoot::pixelSizeAdjustment() const
{
    if (Screen::height <= 0)
        return 1.0f;
    // A height of 720 on a 1440 pixel screen gives 0.5.
    return static_cast<float>(activeHeight()) / static_cast<float>(Screen::height);
}

float UIRoot::scale() const
{
    return 2.0f / static_cast<float>(activeHeight());
}

void UIRoot::UpdateScale()
{
    float s = scale();
    Transform* t = entity()->transform();
    // Writes the transform only when the scale differs.
    if (t->localScale() != Vector3(s, s, s))
        t->SetLocalScale(Vector3(s, s, s));
}

void UIRoot::LateUpdate()
{
    UpdateScale();
}

void UIRoot::Start()
{
    m_width = Screen::width;
    m_height = Screen::height;
}

void UIRoot::Update()
{
    if (Screen::width == m_width && Screen::height == m_height)
        return;
    // Remembered before the event, so one change is reported once.
    m_width = Screen::width;
    m_height = Screen::height;
    onScreenResize.Invoke();
}

}  // namespace QuorvEngine
