#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace QuorvEngine {

class Collider;
class Entity;
class RenderTexture;
class Transform;

// A piece of behaviour on an entity. The engine calls its steps; see Engine::Step for the frame order.
// Steps are only called while the component is enabled and its entity is active in the hierarchy.
class Component : public Object
{
    QUORV_TYPE(Component, Object)

public:
    Component() = default;
    // A copy belongs to no entity yet and has run no step; Instantiate attaches it.
    Component(const Component& other);
    ~Component() override = default;

    Entity* entity() const { return m_entity; }
    Transform* transform() const;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Starts a routine hosted by this component: it runs at once up to its first wait. Destroying or
    // deactivating the entity stops it; disabling the component does not.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine routine);
    void StopAllCoroutines();
    bool IsCoroutineRunning(Coroutine routine) const;

    template <class T>
    T* GetComponent() const;

    // A component type as data names it: its full name, a name the registry resolves, or the short name
    // of a registered component ("Camera"). Null when no component type has the name.
    static const TypeInfo* FindType(std::string_view name);

protected:
    // Steps, in the order a component meets them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Notices raised by the host application.
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // Trigger notices from the collision world, in the fixed step: the other side's collider first
    // touches, still touches, or no longer touches (or left the world) a trigger of this entity, or this
    // entity's collider touches the other's trigger.
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    // The same between 2D colliders, which meet only each other.
    virtual void OnTriggerEnter2D(Collider* /*other*/) {}
    virtual void OnTriggerStay2D(Collider* /*other*/) {}
    virtual void OnTriggerExit2D(Collider* /*other*/) {}

    // Steps of the render pass (see RenderPass), for components on a drawing camera's entity, except
    // OnWillRenderObject, which components on the entity of a renderer the camera sees get.
    virtual void OnPreCull() {}
    virtual void OnWillRenderObject() {}
    virtual void OnPreRender() {}
    // An image step reads the camera's image from source and writes it to destination (none: the
    // screen). Only components that say they take an image step are put in the camera's image chain.
    virtual void OnRenderImage(RenderTexture* /*source*/, RenderTexture* /*destination*/) {}
    virtual bool TakesImageStep() const { return false; }
    virtual void OnPostRender() {}

    // Components that take no part in the frame steps (transforms, pure data holders) say so, which keeps
    // them out of the per-frame lists.
    virtual bool TakesFrameSteps() const { return true; }

private:
    friend class Engine;
    friend class Entity;
    friend class Instantiator;
    friend class PhysicsWorld;
    friend class RenderPass;

    Entity* m_entity = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_enableCalled = false;
    bool m_started = false;
    bool m_inFrameList = false;
    size_t m_frameSlot = 0;  // index in the engine's frame list while m_inFrameList
    uint64_t m_creationIndex = 0;
};

}  // namespace QuorvEngine
