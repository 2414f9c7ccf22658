/*
 * Answers a click or press with a message of its own and, with m_passThru set, repeats the event
 * on the entity underneath. OnClick and OnPress both call Send first and PassOn second, and the
 * two are independent: an event that does not match the trigger is still passed on.
 */
#include "ui/widgets/ButtonMessagePassthru.h"

#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UICamera.h"

using namespace QuorvEngine;

QUORV_REGISTER_ENUM(ButtonMessagePassthru::Trigger, "ButtonMessagePassthru+Trigger")
{
    using T = ButtonMessagePassthru::Trigger;
    type.Add("OnClick", T::OnClick).Add("OnPress", T::OnPress).Add("OnRelease", T::OnRelease);
}

QUORV_REGISTER_TYPE(ButtonMessagePassthru, "ButtonMessagePassthru", Component)
{
    type.Field("target", &ButtonMessagePassthru::target);
    type.Field("functionName", &ButtonMessagePassthru::functionName);
    type.Field("trigger", &ButtonMessagePassthru::trigger);
    type.Field("includeChildren", &ButtonMessagePassthru::includeChildren);
    type.Field("m_passThru", &ButtonMessagePassthru::m_passThru);
    type.Message("OnClick", &ButtonMessagePassthru::OnClick);
    type.Message("OnPress", &ButtonMessagePassthru::OnPress);
}

namespace {
void SendToActiveTree(Entity* root, const std::string& name, const Value& argument)
{
    // An inactive entity ends its whole branch, so its children are not visited either. A parent
    // receives the message before its children.
    if (!root->activeInHierarchy())
        return;
    root->SendMessage(name, argument);
    for (int32_t i = 0; i < root->transform()->childCount(); ++i)
        SendToActiveTree(root->transform()->GetChild(i)->entity(), name, argument);
}
}  // namespace

void ButtonMessagePassthru::OnClick()
{
    if (trigger == Trigger::OnClick)
        Send();
    if (m_passThru)
        PassOn(true, false);
}

void ButtonMessagePassthru::OnPress(const Value& pressedValue)
{
    const bool pressed = pressedValue.AsBool();
    // A press message arrives for both halves of the gesture: true fits OnPress, false fits
    // OnRelease.
    if ((trigger == Trigger::OnPress && pressed) || (trigger == Trigger::OnRelease && !pressed))
        Send();
    if (m_passThru)
        PassOn(false, pressed);
}

void ButtonMessagePassthru::Send()
{
    if (functionName.empty())
        return;
    // The fallback is written into the field, so later sends go to the own entity until target is
    // set again.
    if (!target)
        target = entity();
    const Value self{Ref<Entity>(entity())};
    const std::string name = functionName;  // a receiver may change the field
    if (!includeChildren)
        target->SendMessage(name, self);
    else
        SendToActiveTree(target.get(), name, self);
}

void ButtonMessagePassthru::PassOn(bool click, bool pressed)
{
    UICamera* camera = UICamera::current();
    Ref<Entity> self(entity());
    // With the own collider still on, the ray could hit this entity again and the event would come
    // straight back here without end. It stays off while the event is delivered, so a second
    // passthru underneath can pass the event further down too.
    self->SetActive(false);
    Entity* hit = nullptr;
    Vector3 point;
    if (camera != nullptr && camera->Raycast(UICamera::lastEventPosition(), hit, point) && hit != nullptr)
    {
        if (click)
            hit->SendMessage("OnClick");
        else
            hit->SendMessage("OnPress", Value(pressed));
    }
    // The receiver may have destroyed this entity, so the reference is tested before switching it
    // back on.
    if (self)
        self->SetActive(true);
}
