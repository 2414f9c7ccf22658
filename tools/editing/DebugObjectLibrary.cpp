/*
 * Looks up debug-object templates by tag and draws the registered debug objects after rendering.
 * Awake builds the tag map from m_debugPrefabs and makes this instance the Singleton that the
 * static lookup reads, so a lookup before then gives none. Drawing runs only when the GameMaster
 * exists and is in tool mode.
 */
#include "tools/editing/DebugObjectLibrary.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"
#include "game/master/GameMaster.h"
#include "tools/editing/GizmoTemplates.h"
#include "tools/editing/ModelDebugObject.h"

QUORV_REGISTER_TYPE(DebugObjectLibrary, "DebugObjectLibrary", QuorvEngine::Component) {}

DebugObjectLibrary::~DebugObjectLibrary()
{
    // A library that has since been replaced must not clear its successor's pointer.
    if (Singleton == this)
        Singleton = nullptr;
}

void DebugObjectLibrary::Awake()
{
    Singleton = this;
    // FillTagMap skips tags already in the map, so old entries would win over the current list.
    m_debugObjects.clear();
    FillTagMap(m_debugPrefabs, m_debugObjects, "DebugObjectLibrary");
}

QuorvEngine::Entity* DebugObjectLibrary::GetDebugObjectPrefab(std::string_view tag)
{
    if (Singleton == nullptr)
        return nullptr;
    const auto found = Singleton->m_debugObjects.find(QuorvEngine::ToLowerInvariant(tag));
    return found != Singleton->m_debugObjects.end() ? found->second.get() : nullptr;
}

void DebugObjectLibrary::RegisterDebugObject(ModelDebugObject* debugObject)
{
    if (debugObject != nullptr &&
        std::find(m_registeredGlDebugObjects.begin(), m_registeredGlDebugObjects.end(), debugObject) == m_registeredGlDebugObjects.end())
        m_registeredGlDebugObjects.push_back(debugObject);
}

void DebugObjectLibrary::ReleaseDebugObject(ModelDebugObject* debugObject)
{
    const auto found = std::find(m_registeredGlDebugObjects.begin(), m_registeredGlDebugObjects.end(), debugObject);
    if (found != m_registeredGlDebugObjects.end())
        m_registeredGlDebugObjects.erase(found);
}

void DebugObjectLibrary::OnPostRender()
{
    const GameMaster* master = GameMaster::Instance();
    if (master == nullptr || !master->IsTool())
        return;
    // The size is read again on each turn, so an object registered during GlRender is still
    // reached.
    for (size_t i = 0; i < m_registeredGlDebugObjects.size(); ++i)
        m_registeredGlDebugObjects[i]->GlRender();
}
