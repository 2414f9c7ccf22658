#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

class BehaviorPath;
class ModelGizmo;

// The authoring tool's gizmo templates, handed out by tag (compared in lower case), and the gizmos
// that draw lines after the camera the library sits on has rendered, followed by the behaviour paths
// under the selected scene object's instance. The last library created is the one in use.
class GizmoLibrary : public QuorvEngine::Component
{
    QUORV_TYPE(GizmoLibrary, QuorvEngine::Component)

public:
    struct GizmoPrefab
    {
        std::string tag;
        QuorvEngine::Ref<QuorvEngine::Entity> prefab;
    };

    ~GizmoLibrary() override;

    static inline GizmoLibrary* Singleton = nullptr;

    // The template registered under the tag, or none (also without a library).
    static QuorvEngine::Entity* GetGizmoPrefab(std::string_view tag);
    // Listed once however often registered; releasing an unlisted gizmo does nothing.
    void RegisterGlGizmo(ModelGizmo* gizmo);
    void ReleaseGlGizmo(ModelGizmo* gizmo);
    const std::vector<ModelGizmo*>& registeredGlGizmos() const { return m_registeredGlGizmos; }

    std::vector<GizmoPrefab> m_gizmoPrefabs;

protected:
    void Awake() override;
    void OnPostRender() override;
    bool TakesFrameSteps() const override { return false; }

private:
    std::unordered_map<std::string, QuorvEngine::Ref<QuorvEngine::Entity>> m_gizmoObjects;
    // A gizmo releases itself when destroyed, so no entry outlives its gizmo.
    std::vector<ModelGizmo*> m_registeredGlGizmos;
    // Kept between frames so that drawing the selection allocates nothing once warm.
    std::vector<BehaviorPath*> m_selectedPaths;
};
