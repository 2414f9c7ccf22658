#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace QuorvEngine {

class Entity;

// A scene's own fog, read with the scene; the fog in force is the active scene's (RenderSettings).
struct SceneFog
{
    bool fog = false;
    Color fogColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
};

// A loaded scene: a name and its root entities in order. Owned by the engine.
class Scene
{
public:
    const std::string& name() const { return m_name; }
    const std::string& path() const { return m_path; }
    int32_t handle() const { return m_handle; }
    bool isLoaded() const { return m_isLoaded; }
    int32_t rootCount() const { return static_cast<int32_t>(m_roots.size()); }
    const std::vector<Entity*>& GetRootGameObjects() const { return m_roots; }

    SceneFog fog;

private:
    friend class Engine;
    friend class Entity;
    friend class Transform;
    friend class Instantiator;

    void RemoveRoot(Entity* entity);

    std::string m_name;
    std::string m_path;
    int32_t m_handle = 0;
    bool m_isLoaded = true;
    std::vector<Entity*> m_roots;
};

}  // namespace QuorvEngine
