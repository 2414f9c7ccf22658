/*
 * Serves gizmo templates by tag and draws the tool's line gizmos after each render of its camera.
 * Awake fills the map behind the static lookup and takes over Singleton; gizmos join and leave the
 * draw list through RegisterGlGizmo and ReleaseGlGizmo. OnPostRender goes through that list first
 * and then looks at the client's selection.
 */
#include "tools/editing/GizmoLibrary.h"

#include <algorithm>

#include "actors/BehaviorPath.h"
#include "engine/core/InvariantText.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"
#include "game/master/GameMaster.h"
#include "storydata/SceneObject.h"
#include "tools/PlotloomClient.h"
#include "tools/editing/GizmoTemplates.h"
#include "tools/editing/ModelGizmo.h"

QUORV_REGISTER_TYPE(GizmoLibrary, "GizmoLibrary", QuorvEngine::Component) {}

GizmoLibrary::~GizmoLibrary()
{
    // Only the library in use clears the pointer; destroying an older one leaves the newer one
    // reachable.
    if (Singleton == this)
        Singleton = nullptr;
}

void GizmoLibrary::Awake()
{
    Singleton = this;
    m_gizmoObjects.clear();
    FillTagMap(m_gizmoPrefabs, m_gizmoObjects, "GizmoLibrary");
}

QuorvEngine::Entity* GizmoLibrary::GetGizmoPrefab(std::string_view tag)
{
    if (Singleton == nullptr)
        return nullptr;
    // FillTagMap stores its keys in lower case, so the query is lowered too: "Path" and "PATH"
    // find the same entry.
    const auto found = Singleton->m_gizmoObjects.find(QuorvEngine::ToLowerInvariant(tag));
    return found != Singleton->m_gizmoObjects.end() ? found->second.get() : nullptr;
}

void GizmoLibrary::RegisterGlGizmo(ModelGizmo* gizmo)
{
    // ReleaseGlGizmo removes one entry, so a second one would stay behind as a dangling pointer.
    if (gizmo != nullptr && std::find(m_registeredGlGizmos.begin(), m_registeredGlGizmos.end(), gizmo) == m_registeredGlGizmos.end())
        m_registeredGlGizmos.push_back(gizmo);
}

void GizmoLibrary::ReleaseGlGizmo(ModelGizmo* gizmo)
{
    // The pointer is only compared, not followed, so a gizmo can be released from its own
    // destructor.
    const auto found = std::find(m_registeredGlGizmos.begin(), m_registeredGlGizmos.end(), gizmo);
    if (found != m_registeredGlGizmos.end())
        m_registeredGlGizmos.erase(found);
}

void GizmoLibrary::OnPostRender()
{
    // Only the tool viewer shows the gizmos' lines; they land in the immediate-drawing record.
    const GameMaster* master = GameMaster::Instance();
    if (master == nullptr || !master->IsTool())
        return;
    // By index: a gizmo's drawing may release another.
    for (size_t i = 0; i < m_registeredGlGizmos.size(); ++i)
        m_registeredGlGizmos[i]->GlRender();
    const PlotloomClient* client = PlotloomClient::Instance();
    const DataEditor::SceneObject* selected = client != nullptr ? client->GetSelectedObject() : nullptr;
    // A selected object may have no instance in the scene; then there are no paths to draw.
    QuorvEngine::Entity* instance = selected != nullptr ? selected->Instance() : nullptr;
    if (instance == nullptr)
        return;
    m_selectedPaths.clear();
    instance->GetComponentsInChildren(m_selectedPaths);
    for (BehaviorPath* path : m_selectedPaths)
        path->DrawSelected();
}
