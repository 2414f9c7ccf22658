/*
 * Takes an entity out of the scene's root list, keeping the others in order; an absent entity
 * changes nothing.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace QuorvEngine {

void Scene::RemoveRoot(Entity* entity)
{
    auto found = std::find(m_roots.begin(), m_roots.end(), entity);
    if (found != m_roots.end())
        m_roots.erase(found);
}

}  // namespace QuorvEngine
