/*
 * Keeps the gizmo templates in one shared map; registering and looking up both lower-case the tag,
 * so "Arrow" and "ARROW" reach the same entry.
 */
#include "tools/GizmoLibrary.h"

#include "engine/core/InvariantText.h"

std::unordered_map<std::string, QuorvEngine::Ref<QuorvEngine::Entity>>& GizmoLibrary::Prefabs()
{
    // Built on first use, so it exists whenever the first registration comes.
    static std::unordered_map<std::string, QuorvEngine::Ref<QuorvEngine::Entity>> s_prefabs;
    return s_prefabs;
}

void GizmoLibrary::RegisterGizmoPrefab(std::string_view tag, QuorvEngine::Entity* prefab)
{
    // Registering a tag again replaces its earlier template.
    Prefabs()[QuorvEngine::ToLowerInvariant(tag)] = prefab;
}

QuorvEngine::Entity* GizmoLibrary::GetGizmoPrefab(std::string_view tag)
{
    auto found = Prefabs().find(QuorvEngine::ToLowerInvariant(tag));
    return found != Prefabs().end() ? found->second.get() : nullptr;
}
