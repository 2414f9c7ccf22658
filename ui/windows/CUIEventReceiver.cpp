/*
 * Receives named pointer messages, forwards them to optional callbacks and tracks how long a press
 * is held. The reflection table routes a message straight to its handler or through a private
 * wrapper that unpacks the value first. OnPress and the drag handlers keep m_isPressed and
 * m_dragging, which Update reads to advance or reset the hold count. CUIListItem adds helpers that
 * fill a row's label and sprite.
 */
#include "ui/windows/CUIEventReceiver.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CUtilFunctions.h"
#include "ui/widgets/CDragDropUI.h"

using namespace QuorvEngine;

QUORV_REGISTER_TYPE(CUIEventReceiver, "CUIEventReceiver", QuorvEngine::Component)
{
    type.Field("m_reqHoldTimeOverride", &CUIEventReceiver::m_reqHoldTimeOverride);
    type.Field("m_id", &CUIEventReceiver::m_id);
    type.Message("OnClick", &CUIEventReceiver::OnClick);
    // The wrapper passes on only a true value, so losing the selection raises no callback.
    type.Message("OnSelect", &CUIEventReceiver::SelectMessage);
    type.Message("OnDoubleClick", &CUIEventReceiver::OnDoubleClick);
    type.Message("OnHover", &CUIEventReceiver::HoverMessage);
    type.Message("OnPress", &CUIEventReceiver::PressMessage);
    type.Message("OnDragStart", &CUIEventReceiver::OnDragStart);
    type.Message("OnDrag", &CUIEventReceiver::DragMessage);
    type.Message("OnDragOver", &CUIEventReceiver::OnDragOver);
    type.Message("OnDragOut", &CUIEventReceiver::OnDragOut);
    type.Message("OnDragEnd", &CUIEventReceiver::OnDragEnd);
    type.Message("OnDrop", &CUIEventReceiver::DropMessage);
}

QUORV_REGISTER_TYPE(CUIListItem, "CUIListItem", CUIEventReceiver)
{
    type.Field("m_sprite", &CUIListItem::m_sprite);
    type.Field("m_label", &CUIListItem::m_label);
    type.Field("m_slider", &CUIListItem::m_slider);
}

void CUIEventReceiver::Awake()
{
    // An override above -1 replaces the default of 0.15 seconds; the field's initial -1 leaves the
    // default in place.
    if (m_reqHoldTimeOverride > -1.0f)
        m_reqHoldTime = m_reqHoldTimeOverride;
    m_collider = entity()->GetComponent<Collider>();
}

void CUIEventReceiver::Update()
{
    // A drag cancels the hold, and counting starts again from zero.
    if (!m_isPressed || m_dragging)
    {
        m_holdCount = 0.0f;
        return;
    }
    m_holdCount += Time::deltaTime();
    // With the default 0.15 and frames of 0.1 seconds the count reads 0.1, then 0.2, so the
    // callback runs from the second frame on.
    if (m_holdCount >= m_reqHoldTime && m_holdCallback)
        m_holdCallback(this);
}

void CUIEventReceiver::OnDisable()
{
    m_isPressed = false;
    m_holdCount = 0.0f;
}

void CUIEventReceiver::UpdateAcceptingInput(bool acceptingInput)
{
    if (m_collider)
        m_collider->SetEnabled(acceptingInput);
}

void CUIEventReceiver::OnClick()
{
    if (m_clickedCallback)
        m_clickedCallback(this);
}

void CUIEventReceiver::OnSelect()
{
    if (m_selectCallback)
        m_selectCallback(this);
}

void CUIEventReceiver::OnDoubleClick()
{
    if (m_doubleClickedCallback)
        m_doubleClickedCallback(this);
}

void CUIEventReceiver::OnHover(bool isOver)
{
    if (m_hoverCallback)
        m_hoverCallback(isOver, this);
    // A hover change during a hold runs the hold callback once more, besides the calls from
    // Update.
    if (IsHeld() && m_holdCallback)
        m_holdCallback(this);
}

void CUIEventReceiver::OnPress(bool isDown)
{
    if (m_pressCallback)
        m_pressCallback(isDown, this);
    // Set after the callback, which therefore still sees the previous state through IsPressed.
    m_isPressed = isDown;
    if (!isDown)
        m_dragging = false;
}

void CUIEventReceiver::OnDragStart()
{
    if (m_dragBeginCallback)
        m_dragBeginCallback(this);
    m_dragging = true;
}

void CUIEventReceiver::OnDrag(Vector2 delta)
{
    if (m_dragCallback)
        m_dragCallback(delta, this);
}

void CUIEventReceiver::OnDragOver()
{
    if (m_dragOverCallback)
        m_dragOverCallback(this);
}

void CUIEventReceiver::OnDragOut()
{
    if (m_dragOutCallback)
        m_dragOutCallback(this);
}

void CUIEventReceiver::OnDragEnd()
{
    if (m_dragEndCallback)
        m_dragEndCallback(this);
    m_dragging = false;
}

void CUIEventReceiver::OnDrop(Entity* dropped)
{
    CDragDropUI* drag = dropped != nullptr ? dropped->GetComponent<CDragDropUI>() : nullptr;
    if (drag != nullptr && drag->m_dropAllowed)
    {
        if (m_dropCallback)
            m_dropCallback(dropped, this);
        // Clearing the permission after the delivery keeps it from serving a second drop.
        drag->m_dropAllowed = false;
    }
    // Runs whether or not the drop was accepted, so an object still being dragged is released in
    // both cases.
    if (CDragDropUI* dragging = CDragDropUI::ObjectDragging())
        dragging->OnPress(false);
}

void CUIEventReceiver::DragMessage(const Value& v)
{
    const Vector2* delta = v.TryGet<Vector2>();
    // A value that holds no Vector2 counts as no movement.
    OnDrag(delta != nullptr ? *delta : Vector2());
}

void CUIEventReceiver::DropMessage(const Value& v)
{
    const Ref<Object> object = v.AsEngineObject();
    // Anything other than an entity becomes null here, and OnDrop then only releases the current
    // drag.
    OnDrop(dynamic_cast<Entity*>(object.get()));
}

void CUIListItem::SetLabel(const std::string& labelText)
{
    // Looked up on first use when the field was not assigned, then kept.
    if (!m_label)
        m_label = entity()->GetComponent<UILabel>();
    if (m_label)
        m_label->SetText(labelText);
}

void CUIListItem::SetSprite(const std::string& spriteName, bool setSize)
{
    if (!m_sprite)
        m_sprite = entity()->GetComponent<UISprite>();
    CUtilFunctions::SetSprite(m_sprite.get(), spriteName, setSize);
}
