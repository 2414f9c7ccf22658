/*
 * Runs a press-hold-drag gesture as a state machine driven by pointer messages and the frame step.
 * OnPress enters kPressed, Update counts the hold until Pickup moves to kHeld, and the first
 * OnDrag after that enters kDragging, in which Update places the widget under the pointer while
 * OnDrag reports how far the pointer is into the edge margins. Release, an early drag or the
 * pointer leaving too soon end in Clear, which undoes Pickup and returns to kNone. The picked-up
 * component is shared through one static reference, and the owner is told through the hold, scroll
 * and clear delegates.
 */
#include "ui/widgets/CDragDropUI.h"

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "foundation/util/CUtilFunctions.h"
#include "ui/widgets/WidgetInput.h"
#include "ui/windows/CWindowManager.h"

using namespace QuorvEngine;

QUORV_REGISTER_ENUM(eDragDropState, "eDragDropState")
{
    type.Add("kNone", eDragDropState::kNone)
        .Add("kPressed", eDragDropState::kPressed)
        .Add("kHeld", eDragDropState::kHeld)
        .Add("kDragging", eDragDropState::kDragging);
}

QUORV_REGISTER_ENUM(eUIDirection, "eUIDirection")
{
    type.Add("kUp", eUIDirection::kUp).Add("kDown", eUIDirection::kDown).Add("kLeft", eUIDirection::kLeft).Add("kRight", eUIDirection::kRight);
}

QUORV_REGISTER_TYPE(CDragDropUI, "CDragDropUI", Component)
{
    type.Field("m_dragObject", &CDragDropUI::m_dragObject);
    type.Field("m_scrollAtPercent", &CDragDropUI::m_scrollAtPercent);
    type.Field("m_holdTime", &CDragDropUI::m_holdTime);
    type.Field("m_dragOffset", &CDragDropUI::m_dragOffset);
    type.Message("OnPress", &CDragDropUI::PressMessage);
    type.Message("OnDrag", &CDragDropUI::DragMessage);
    type.Message("OnHover", &CDragDropUI::HoverMessage);
}

namespace {

// How far into a margin the pointer is, given its distance past the inner edge: 0 at the inner edge,
// 1 at the screen edge. A margin of no width is all edge: beyond it the amount is 1.
float IntoMargin(float distance, float margin) { return margin > 0.0f ? distance / margin : 1.0f; }

}  // namespace

void CDragDropUI::Start()
{
    if (!m_dragObject)
        m_dragObject = entity();
    m_startingPos = m_dragObject->transform()->localPosition();
    // The home parent is taken once here, while position and scale are taken again at each press.
    // Code that later moves the widget to another parent must also set m_originalParent, because
    // Clear puts the widget back there.
    m_originalParent = m_dragObject->transform()->parent();
    m_state = eDragDropState::kNone;
    m_holdCount = 0.0f;
    m_dropAllowed = false;
    if (!m_camera)
        m_camera = UICamera::current();
    const float w = static_cast<float>(Screen::width);
    const float h = static_cast<float>(Screen::height);
    // On a 1000 by 800 screen, shares of (0.1, 0.05) give margins of 100 and 40, so the inner area
    // runs from 100 to 900 across and 40 to 760 up.
    const float sx = m_scrollAtPercent.x * w;
    const float sy = m_scrollAtPercent.y * h;
    m_scrollBounds = Rect::MinMaxRect(sx, sy, w - sx, h - sy);
}

void CDragDropUI::OnPress(bool pressed)
{
    if (!enabled())
        return;
    if (!pressed)
    {
        Clear();
        return;
    }
    if (!m_dragObject)
        m_dragObject = entity();
    m_state = eDragDropState::kPressed;
    m_dropAllowed = false;
    m_startingPos = m_dragObject->transform()->localPosition();
    m_startingScale = m_dragObject->transform()->localScale();
    // With no hold time the pickup happens at once; left to Update, a drag message arriving first
    // would find kPressed and cancel the press.
    if (m_holdTime == 0.0f)
        Pickup();
}

void CDragDropUI::Update()
{
    // kHeld has no branch here: a picked-up widget stays put until the first drag message turns
    // the state to kDragging.
    if (m_state == eDragDropState::kPressed)
    {
        m_holdCount += Time::deltaTime();
        if (m_holdCount >= m_holdTime)
            Pickup();
    }
    else if (m_state == eDragDropState::kDragging)
    {
        UICamera* camera = m_camera.get();
        Entity* dragged = m_dragObject.get();
        if (camera == nullptr || dragged == nullptr)
            return;
        Transform* node = dragged->transform();
        // The widget's distance from the camera along z tells ScreenToWorld at which depth to
        // place the pointer.
        const float depth = node->position().z - camera->transform()->position().z;
        const Vector3 world = camera->ScreenToWorld(WidgetInput::PointerPosition(), depth);
        node->SetPosition(Vector3(world.x, world.y, 0.0f));
        // The offset is added after the world position is set, so it counts in the parent's local
        // units.
        const Vector3 local = node->localPosition();
        node->SetLocalPosition(Vector3(local.x + m_dragOffset.x, local.y + m_dragOffset.y, 0.0f));
    }
}

void CDragDropUI::SetPickedUpLook(bool pickedUp)
{
    if (UIButton* button = GetComponent<UIButton>())
        button->UpdateColor();
    // With its collider off, the held widget no longer takes the pointer hits meant for what lies
    // under it.
    if (Collider* collider = GetComponent<Collider>())
        collider->SetEnabled(!pickedUp);
}

void CDragDropUI::Pickup()
{
    m_state = eDragDropState::kHeld;
    s_objectDragging = this;
    m_dropAllowed = true;
    // The hold delegate may destroy this component, so the reference is tested before any member
    // is touched again.
    Ref<CDragDropUI> self(this);
    if (m_holdDelegate)
        m_holdDelegate(this);
    if (!self)
        return;
    // Stops the same drag from scrolling the list too; Clear switches it back on.
    if (UIDragScrollView* dragScroll = GetComponent<UIDragScrollView>())
        dragScroll->SetEnabled(false);
    Entity* dragged = m_dragObject.get();
    if (dragged == nullptr)
        dragged = entity();
    const CWindowManager* windows = CWindowManager::Singleton();
    // Without a window manager or drag panel the widget keeps its parent and can still be dragged.
    if (UIPanel* panel = windows != nullptr ? windows->m_screenwideDragPanel.get() : nullptr)
        dragged->transform()->SetParent(panel->transform(), true);
    // Has to follow the change of parent, as the widgets must be matched to the panel they now sit
    // under; Clear keeps the same order.
    UpdateWidgetPanel();
    Vector3 local = dragged->transform()->localPosition();
    local.z = 0.0f;
    dragged->transform()->SetLocalPosition(local);
    SetPickedUpLook(true);
}

void CDragDropUI::OnDrag()
{
    if (!enabled())
        return;
    if (m_state == eDragDropState::kPressed)
    {
        // Dragged before the hold time was up: the list underneath scrolls instead.
        Debug::Log(fmt::format("Held for... {} sec", m_holdCount));
        Clear();
        return;
    }
    if (m_state == eDragDropState::kHeld)
        m_state = eDragDropState::kDragging;
    if (m_state != eDragDropState::kDragging || !m_scrollDelegate)
        return;
    // Opposite margins are equally wide, so minX and minY serve as the width for both sides. With
    // bounds of 100 to 900, a pointer at 950 gives kRight with 50 / 100 = 0.5. The amount is not
    // clamped. Inside the bounds the delegate is still called with 0 for each axis, so the owner
    // learns that the pointer has left the margin.
    const Vector2 pointer = WidgetInput::PointerPosition();
    const float minX = m_scrollBounds.xMin();
    const float maxX = m_scrollBounds.xMax();
    const float minY = m_scrollBounds.yMin();
    const float maxY = m_scrollBounds.yMax();
    Ref<CDragDropUI> self(this);
    if (pointer.x > maxX)
        m_scrollDelegate(this, eUIDirection::kRight, IntoMargin(pointer.x - maxX, minX));
    else if (pointer.x < minX)
        m_scrollDelegate(this, eUIDirection::kLeft, IntoMargin(minX - pointer.x, minX));
    else
        m_scrollDelegate(this, eUIDirection::kLeft, 0.0f);
    // The horizontal call may have destroyed this component or dropped the delegate, so both are
    // tested before the vertical one.
    if (!self || !m_scrollDelegate)
        return;
    if (pointer.y > maxY)
        m_scrollDelegate(this, eUIDirection::kUp, IntoMargin(pointer.y - maxY, minY));
    else if (pointer.y < minY)
        m_scrollDelegate(this, eUIDirection::kDown, IntoMargin(minY - pointer.y, minY));
    else
        m_scrollDelegate(this, eUIDirection::kDown, 0.0f);
}

// Leaving the widget cancels only a hold still being counted; once picked up, it is expected to
// travel away from where it was pressed.
void CDragDropUI::OnHover(bool isOver)
{
    if (enabled() && !isOver && m_state == eDragDropState::kPressed)
        Clear();
}

// Safe to call from any state: the pickup is undone only if one took place, but the look, the hold
// count and the clear delegate are handled for a mere press as well.
void CDragDropUI::Clear()
{
    if (!enabled())
        return;
    if (m_state == eDragDropState::kHeld || m_state == eDragDropState::kDragging)
    {
        if (UIDragScrollView* dragScroll = GetComponent<UIDragScrollView>())
            dragScroll->SetEnabled(true);
        // SetObjectDragging may have named another draggable meanwhile, and that one must be kept.
        if (s_objectDragging.get() == this)
            s_objectDragging = nullptr;
        if (Entity* dragged = m_dragObject.get())
        {
            Transform* node = dragged->transform();
            // The parent goes back first, because the saved position and scale are local to it.
            node->SetParent(m_originalParent.get(), false);
            node->SetLocalPosition(m_startingPos);
            node->SetLocalScale(m_startingScale);
        }
        UpdateWidgetPanel();
    }
    m_state = eDragDropState::kNone;
    m_holdCount = 0.0f;
    SetPickedUpLook(false);
    // Called last, when the state is already kNone and the widget is home, so nothing here depends
    // on what the owner does with the component.
    if (m_clearDelegate)
        m_clearDelegate(this);
}

void CDragDropUI::UpdateWidgetPanel()
{
    if (Entity* dragged = m_dragObject.get())
        CUtilFunctions::UpdateWidgetsPanel(dragged);
}
