/*
 * Turns the left mouse button into press, drag and release calls on one picked entity. Install
 * hooks Step into the engine's network phase, and Step then runs as a small state machine over
 * s_pressed and s_holding: a button-down picks an entity, later frames drag it, and the first
 * frame without the button releases it. Send passes each event to the entity's enabled receivers.
 */
#include "engine/physics/PointerEvents.h"

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/GuardedStep.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace QuorvEngine {

namespace {
// Only the address matters: it identifies this hook, so repeated Install calls add it once.
int s_hookKey = 0;
}

void PointerEvents::Install()
{
    Engine* engine = Engine::Current();
    if (engine != nullptr && !engine->HasPhaseHook(Engine::Phase::kNetwork, &s_hookKey))
        engine->AddPhaseHook(Engine::Phase::kNetwork, &s_hookKey, &PointerEvents::Step);
}

void PointerEvents::Reset()
{
    s_pressed = nullptr;
    s_holding = false;
}

void PointerEvents::Send(Entity* entity, Event event)
{
    const auto& components = entity->components();
    // By index: a receiver that adds components must not invalidate the walk.
    for (size_t i = 0; i < components.size(); ++i)
    {
        Component* component = components[i].get();
        // PointerReceiver does not derive from Component, so this cross-cast gives null for
        // components that take no pointer events. Enabled is checked per event, so a component
        // disabled mid-press misses the drags and the release.
        auto* receiver = dynamic_cast<PointerReceiver*>(component);
        if (receiver == nullptr || !component->enabled())
            continue;
        GuardedStep(component, "pointer event", [&] {
            switch (event)
            {
                case Event::kDown: receiver->MouseDown(); break;
                case Event::kDrag: receiver->MouseDrag(); break;
                case Event::kUp: receiver->MouseUp(); break;
            }
        });
    }
}

void PointerEvents::Step()
{
    if (Input::GetMouseButtonDown(0))
    {
        // Cleared first, so each early return below leaves nothing held.
        s_pressed = nullptr;
        s_holding = false;
        const Camera* camera = cameraSource != nullptr ? cameraSource() : Camera::main();
        if (camera == nullptr)
            return;
        const Vector3 mouse = Input::mousePosition();
        const Vector3 nearPoint = camera->ScreenToWorldPoint(Vector3(mouse.x, mouse.y, camera->nearClipPlane));
        const Vector3 farPoint = camera->ScreenToWorldPoint(Vector3(mouse.x, mouse.y, camera->farClipPlane));
        const Vector3 along = farPoint - nearPoint;
        RaycastHit hit;
        if (along.sqrMagnitude() <= 0.0f || !Physics::Raycast(Ray(nearPoint, along), hit, along.magnitude()) ||
            hit.collider == nullptr || hit.collider->entity() == nullptr)
            return;
        s_pressed = hit.collider->entity();
        s_holding = true;
        Send(s_pressed.get(), Event::kDown);
        return;
    }
    // False after a press over nothing, so holding or releasing then sends nothing.
    if (!s_holding)
        return;
    Entity* entity = s_pressed.get();
    if (entity == nullptr)
    {
        // The pressed entity went away: its press ends with it.
        s_holding = false;
        return;
    }
    if (Input::GetMouseButton(0))
    {
        Send(entity, Event::kDrag);
        return;
    }
    // Cleared before the send, so a MouseUp that asks pressed() already gets null.
    s_holding = false;
    s_pressed = nullptr;
    Send(entity, Event::kUp);
}

}  // namespace QuorvEngine
