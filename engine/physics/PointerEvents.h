#pragma once

#include "engine/core/Ref.h"

namespace QuorvEngine {

class Camera;
class Entity;

// Taken by components that answer the pointer on their entity's collider: a press over it, each later
// frame while the button stays down, and the release, wherever the pointer has gone by then.
class PointerReceiver
{
public:
    virtual ~PointerReceiver() = default;
    virtual void MouseDown() {}
    virtual void MouseDrag() {}
    virtual void MouseUp() {}
};

// Pointer events on colliders. Each frame, right after the input of the frame applies: on the frame
// the left mouse button goes down, a ray from the main camera through the mouse position picks the
// nearest enabled collider, and its entity's receivers get MouseDown; while the button is held each
// later frame sends MouseDrag to that same entity, and the release sends MouseUp. A press over
// nothing sends nothing until the next press. Colliders install it when they join a world.
class PointerEvents
{
public:
    PointerEvents() = delete;

    static void Install();
    // One frame's step (the engine runs it; tests may call it).
    static void Step();
    // The entity the held press belongs to, or none.
    static Entity* pressed() { return s_pressed.get(); }
    static void Reset();
    // Where the ray starts: the engine's main camera unless the game names its own choice.
    static inline Camera* (*cameraSource)() = nullptr;

private:
    enum class Event
    {
        kDown,
        kDrag,
        kUp,
    };
    static void Send(Entity* entity, Event event);

    static inline Ref<Entity> s_pressed;
    static inline bool s_holding = false;
};

}  // namespace QuorvEngine
