#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace QuorvEngine {

class Scene;
class Transform;
class Value;

// A scene entity: a name, a layer, a tag, an own active flag, a transform and components.
// Entities are owned by the engine; game code holds Ref<Entity> or raw pointers valid for the frame.
// An entity outside every scene is a template (an asset): its components run no steps.
class Entity : public Object
{
    QUORV_TYPE(Entity, Object)

public:
    // Creates an entity in the given scene (the active scene when null).
    static Entity* Create(std::string name, Scene* scene = nullptr);
    // Creates a template entity, outside every scene.
    static Entity* CreateTemplate(std::string name);

    Entity(const Entity& other);
    ~Entity() override;

    Transform* transform() const { return m_transform; }
    Scene* scene() const { return m_scene; }
    bool isTemplate() const { return m_scene == nullptr; }

    int32_t layer() const { return m_layer; }
    // Layers run from 0 to 31; any other is refused (logged, and answered false).
    bool SetLayer(int32_t layer);
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    Component* AddComponent(const TypeInfo& type);
    // By registered full name ("QuorvEngine.Camera") or short name; null with a log line when unknown.
    Component* AddComponent(std::string_view typeName);
    template <class T>
    T* AddComponent()
    {
        return static_cast<T*>(Adopt(std::make_unique<T>()));
    }

    template <class T>
    T* GetComponent() const
    {
        for (const auto& c : m_components)
            if (auto* typed = dynamic_cast<T*>(c.get()))
                return typed;
        return nullptr;
    }
    Component* GetComponent(const TypeInfo& type) const;
    Component* GetComponent(std::string_view typeName) const;

    template <class T>
    void GetComponents(std::vector<T*>& out) const
    {
        for (const auto& c : m_components)
            if (auto* typed = dynamic_cast<T*>(c.get()))
                out.push_back(typed);
    }

    // Depth first, parent before children; inactive entities only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        T* found = nullptr;
        WalkDepthFirst(includeInactive, [&](const Entity& e) {
            found = e.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    // Appends to the caller's list, so a reused list allocates nothing once it has room.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const
    {
        WalkDepthFirst(includeInactive, [&](const Entity& e) {
            e.GetComponents(out);
            return true;
        });
    }
    // This entity first, then its parents upwards.
    template <class T>
    T* GetComponentInParent() const
    {
        for (const Entity* e = this; e != nullptr; e = e->parent())
            if (T* found = e->GetComponent<T>())
                return found;
        return nullptr;
    }

    // Named messages: calls the handler of that name (registered with the component's type) on every
    // component of this entity that has one, enabled or not, and with includeChildren also on those of
    // every active entity below. A message no component handles is no error.
    void SendMessage(std::string_view name, bool includeChildren = false);
    void SendMessage(std::string_view name, const Value& argument, bool includeChildren = false);

    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }
    Entity* parent() const;

private:
    friend class Engine;
    friend class Transform;
    friend class Instantiator;
    friend class Scene;

    Entity();
    Component* Adopt(std::unique_ptr<Component> component);
    void SetSceneRecursive(Scene* scene);
    // Calls visit on this entity and its descendants; visit returns false to stop.
    template <class Visit>
    bool WalkDepthFirst(bool includeInactive, Visit&& visit) const;

    std::vector<std::unique_ptr<Component>> m_components;
    Transform* m_transform = nullptr;
    Scene* m_scene = nullptr;
    int32_t m_layer = 0;
    std::string m_tag = "Untagged";
    bool m_activeSelf = true;
    // Own flag and every parent's, kept up to date on every change of either, since the frame steps
    // ask it of each component every frame.
    bool m_activeInHierarchy = true;
    void RefreshActiveInHierarchy();
};

}  // namespace QuorvEngine

#include "engine/core/Transform.h"

namespace QuorvEngine {

template <class Visit>
bool Entity::WalkDepthFirst(bool includeInactive, Visit&& visit) const
{
    if (!includeInactive && !activeInHierarchy())
        return true;
    if (!visit(*this))
        return false;
    for (int32_t i = 0; i < m_transform->childCount(); ++i)
        if (!m_transform->GetChild(i)->entity()->WalkDepthFirst(includeInactive, visit))
            return false;
    return true;
}

template <class T>
T* Component::GetComponent() const
{
    return m_entity ? m_entity->GetComponent<T>() : nullptr;
}

}  // namespace QuorvEngine
