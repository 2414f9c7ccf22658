/*
 * Holds the component's own state and forwards activation and routines to the current Engine.
 * Without an engine, the enabled flag still changes, but no routine starts.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/platform/Debug.h"
#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(Component, "QuorvEngine.Component", Object) {}

// Only the enabled flag is carried over; entity, step flags and frame slot keep their defaults.
Component::Component(const Component& other) : Object(other), m_enabled(other.m_enabled) {}

// Tries the registry's own resolution first. A name that resolves to something other than a
// component still goes on to the search by short name, where the first match wins.
const TypeInfo* Component::FindType(std::string_view name)
{
    const TypeRegistry& registry = TypeRegistry::Instance();
    if (const TypeInfo* type = registry.Resolve(name); type != nullptr && type->IsA(StaticType()))
        return type;
    for (const TypeInfo* type : registry.All())
        if (type->name == name && type->IsA(StaticType()))
            return type;
    return nullptr;
}

Transform* Component::transform() const { return m_entity ? m_entity->transform() : nullptr; }

bool Component::isActiveAndEnabled() const
{
    return m_enabled && m_entity != nullptr && !m_entity->isTemplate() && m_entity->activeInHierarchy();
}

void Component::SetEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    // Stored before the engine is told, and kept even when the entity is inactive or a template
    // and no step may run now.
    m_enabled = enabled;
    Engine* engine = Engine::Current();
    if (engine == nullptr || m_entity == nullptr || m_entity->isTemplate() || !m_entity->activeInHierarchy())
        return;
    if (enabled)
        engine->Activate(this);
    else
        engine->Deactivate(this);
}

Coroutine Component::StartCoroutine(Routine routine)
{
    Engine* engine = Engine::Current();
    if (engine == nullptr)
    {
        Debug::LogError("StartCoroutine: no engine is running");
        return {};
    }
    return engine->StartRoutine(this, std::move(routine));
}

void Component::StopCoroutine(Coroutine routine)
{
    if (Engine* engine = Engine::Current())
        engine->StopRoutine(routine);
}

void Component::StopAllCoroutines()
{
    if (Engine* engine = Engine::Current())
        engine->StopRoutinesOf(this);
}

// Asks about the handle alone; which component hosts the routine is not checked.
bool Component::IsCoroutineRunning(Coroutine routine) const
{
    Engine* engine = Engine::Current();
    return engine != nullptr && engine->IsRoutineRunning(routine);
}

}  // namespace QuorvEngine
