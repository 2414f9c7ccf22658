#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

// The authoring tool's gizmo templates, by tag. Tags are compared in lower case.
class GizmoLibrary
{
public:
    GizmoLibrary() = delete;

    static void RegisterGizmoPrefab(std::string_view tag, QuorvEngine::Entity* prefab);
    // The template registered under the tag, or none.
    static QuorvEngine::Entity* GetGizmoPrefab(std::string_view tag);
    static void Clear() { Prefabs().clear(); }

private:
    static std::unordered_map<std::string, QuorvEngine::Ref<QuorvEngine::Entity>>& Prefabs();
};
