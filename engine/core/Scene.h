#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/LightmapSettings.h"
#include "engine/render/SceneRenderSettings.h"

namespace QuorvEngine {

class Entity;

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

    // Read with the scene; in force while it is the active scene (RenderSettings, LightmapSettings).
    SceneRenderSettings renderSettings;
    SceneLightmapSettings lightmapSettings;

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
