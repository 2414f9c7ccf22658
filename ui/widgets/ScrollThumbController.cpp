/*
 * Turns pointer movement into the scroll bar's value while the thumb is grabbed. Hover and trigger
 * events set m_ready, and Update then follows the interact input: the press records the grab
 * offset, holding maps the pointer to a value, and the release ends the drag. Leave keeps m_ready
 * while the input is down, so the pointer may run off the thumb.
 */
#include "ui/widgets/ScrollThumbController.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIWidget.h"
#include "ui/widgets/WidgetInput.h"

using namespace QuorvEngine;

QUORV_REGISTER_TYPE(ScrollThumbController, "ScrollThumbController", Component)
{
    type.Field("m_scrollBar", &ScrollThumbController::m_scrollBar);
    type.Message("OnHover", &ScrollThumbController::HoverMessage);
}

namespace {
float PointerYInParent(const Transform* node)
{
    const Vector2 pointer = WidgetInput::PointerPosition();
    const UICamera* camera = UICamera::current();
    if (camera == nullptr)
        return pointer.y;
    return camera->ScreenToParentPixels(pointer, node->parent()).y;
}
}  // namespace

void ScrollThumbController::OnEnable()
{
    m_vertOffset = 0.0f;
    m_ready = false;
}

void ScrollThumbController::Update()
{
    UIScrollBar* bar = m_scrollBar.get();
    if (bar == nullptr || !m_ready)
        return;
    const eInputState interact = WidgetInput::InteractState();
    if (interact == eInputState::kDown)
    {
        // Keeps the distance from pointer to thumb, so the thumb does not jump to the pointer once
        // the input is held.
        m_vertOffset = transform()->localPosition().y - PointerYInParent(transform());
    }
    else if (interact == eInputState::kHeld)
    {
        const UIWidget* own = bar->GetComponent<UIWidget>();
        const UIWidget* foreground = bar->foregroundWidget.get();
        if (own == nullptr || foreground == nullptr || foreground->height() == 0)
            return;
        const float halfHeight = static_cast<float>(own->height() / 2);
        // Half the bar's height moves the origin from the middle to the bottom, and the value runs
        // downward: with both heights 200 and a thumb y of 50, t is 150 / 200 = 0.75 and the value
        // 0.25.
        const float t = (PointerYInParent(transform()) + m_vertOffset + halfHeight) / static_cast<float>(foreground->height());
        bar->SetValue(t < 0.0f ? 1.0f : 1.0f - std::min(t, 1.0f));
    }
    else if (interact == eInputState::kUp)
    {
        m_vertOffset = 0.0f;
        m_ready = false;
    }
}

void ScrollThumbController::Leave()
{
    const eInputState interact = WidgetInput::InteractState();
    if (interact != eInputState::kDown && interact != eInputState::kHeld)
        m_ready = false;
}

void ScrollThumbController::OnHover(bool isOver)
{
    if (isOver)
        m_ready = true;
    else
        Leave();
}

void ScrollThumbController::OnTriggerEnter2D(Collider* /*other*/) { m_ready = true; }

// Sets again what a release in Update cleared, so a second drag can start while the contact lasts.
void ScrollThumbController::OnTriggerStay2D(Collider* /*other*/) { m_ready = true; }

void ScrollThumbController::OnTriggerExit2D(Collider* /*other*/) { Leave(); }
