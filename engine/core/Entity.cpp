#include "engine/core/Entity.h"

#include "engine/core/Engine.h"
#include "engine/platform/Debug.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/Value.h"

namespace QuorvEngine {

// The template and scene loaders set these by name.
QUORV_REGISTER_TYPE(Entity, "QuorvEngine.GameObject", Object)
{
    type.Property("layer", &Entity::layer, &Entity::SetLayer);
    type.Property("tag", &Entity::tag, &Entity::SetTag);
    type.Property("active", &Entity::activeSelf, &Entity::SetActive);
}

Entity::Entity() = default;

Entity::Entity(const Entity& other)
    : Object(other),
      m_layer(other.m_layer),
      m_tag(other.m_tag),
      m_activeSelf(other.m_activeSelf),
      m_activeInHierarchy(other.m_activeSelf)
{
}

Entity::~Entity() = default;

Entity* Entity::Create(std::string name, Scene* scene)
{
    Engine* engine = Engine::Current();
    if (engine == nullptr)
    {
        Debug::LogError("Entity.Create: no engine is running");
        return nullptr;
    }
    if (scene == nullptr)
        scene = engine->activeScene();
    return engine->NewEntity(std::move(name), scene);
}

Entity* Entity::CreateTemplate(std::string name)
{
    Engine* engine = Engine::Current();
    if (engine == nullptr)
    {
        Debug::LogError("Entity.CreateTemplate: no engine is running");
        return nullptr;
    }
    return engine->NewEntity(std::move(name), nullptr);
}

bool Entity::SetLayer(int32_t layer)
{
    if (layer < 0 || layer > 31)
    {
        Debug::LogError("Entity.SetLayer: layer must be 0..31, got " + std::to_string(layer));
        return false;
    }
    m_layer = layer;
    return true;
}

Entity* Entity::parent() const
{
    Transform* p = m_transform ? m_transform->parent() : nullptr;
    return p ? p->entity() : nullptr;
}

void Entity::RefreshActiveInHierarchy()
{
    Entity* up = parent();
    m_activeInHierarchy = m_activeSelf && (up == nullptr || up->m_activeInHierarchy);
    for (Transform* child : m_transform->m_children)
        child->entity()->RefreshActiveInHierarchy();
}

void Entity::SetActive(bool active)
{
    if (m_activeSelf == active)
        return;
    bool wasActive = activeInHierarchy();
    m_activeSelf = active;
    RefreshActiveInHierarchy();
    bool nowActive = activeInHierarchy();
    Engine* engine = Engine::Current();
    if (engine == nullptr || isTemplate() || wasActive == nowActive)
        return;
    if (nowActive)
        engine->ActivateTree(this);
    else
        engine->DeactivateTree(this);
}

Component* Entity::AddComponent(const TypeInfo& type)
{
    if (!type.IsA(Component::StaticType()))
    {
        Debug::LogError("Entity.AddComponent: " + type.fullName + " is not a component");
        return nullptr;
    }
    if (type.IsA(Transform::StaticType()))
    {
        Debug::LogError("Entity.AddComponent: an entity has exactly one transform");
        return nullptr;
    }
    if (!type.create)
    {
        Debug::LogError("Entity.AddComponent: " + type.fullName + " cannot be created");
        return nullptr;
    }
    std::unique_ptr<Reflected> made(type.create());
    auto* component = dynamic_cast<Component*>(made.get());
    if (component == nullptr)
        return nullptr;
    made.release();
    return Adopt(std::unique_ptr<Component>(component));
}


Component* Entity::AddComponent(std::string_view typeName)
{
    const TypeInfo* type = Component::FindType(typeName);
    if (type == nullptr)
    {
        Debug::LogError("Entity.AddComponent: unknown component type " + std::string(typeName));
        return nullptr;
    }
    return AddComponent(*type);
}

Component* Entity::GetComponent(const TypeInfo& type) const
{
    for (const auto& c : m_components)
        if (c->GetType().IsA(type))
            return c.get();
    return nullptr;
}

Component* Entity::GetComponent(std::string_view typeName) const
{
    const TypeInfo* type = Component::FindType(typeName);
    return type ? GetComponent(*type) : nullptr;
}

Component* Entity::Adopt(std::unique_ptr<Component> component)
{
    Engine* engine = Engine::Current();
    if (engine == nullptr)
    {
        Debug::LogError("Entity.AddComponent: no engine is running");
        return nullptr;
    }
    Component* added = component.get();
    added->m_entity = this;
    m_components.push_back(std::move(component));
    engine->RegisterComponent(added);
    Ref<Component> alive(added);
    if (!isTemplate() && activeInHierarchy())
        engine->Activate(added);
    return alive.get();  // null when its own Awake destroyed it
}

void Entity::SetSceneRecursive(Scene* scene)
{
    m_scene = scene;
    for (Transform* child : m_transform->m_children)
        child->entity()->SetSceneRecursive(scene);
}

void Entity::SendMessage(std::string_view name, bool includeChildren)
{
    static const Value s_none;
    SendMessage(name, s_none, includeChildren);
}

void Entity::SendMessage(std::string_view name, const Value& argument, bool includeChildren)
{
    // By index, and a destroyed receiver's entity is no longer walked: a handler may add or remove
    // components and children.
    Ref<Entity> self(this);
    for (size_t i = 0; i < m_components.size(); ++i)
    {
        Component* component = m_components[i].get();
        if (const MessageHandler* handler = component->GetType().FindMessage(name))
            handler->call(*component, argument);
        if (!self)
            return;
    }
    if (!includeChildren)
        return;
    for (int32_t i = 0; i < m_transform->childCount(); ++i)
        if (Entity* child = m_transform->GetChild(i)->entity(); child->activeInHierarchy())
        {
            child->SendMessage(name, argument, true);
            if (!self)
                return;
        }
}

}  // namespace QuorvEngine
