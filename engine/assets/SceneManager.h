#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/AsyncOperation.h"
#include "engine/events/Event.h"

namespace QuorvEngine {

class Scene;

enum class LoadSceneMode : uint8_t
{
    kSingle,
    kAdditive,
};

// Loading and unloading scenes held by open bundles. Both directions complete on a later frame.
class SceneManager
{
public:
    // The scene is looked up by name or path in every open bundle. Only additive loads are supported:
    // the entry scene always stays. The operation's scene is null when nothing could be loaded.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view nameOrPath,
                                                          LoadSceneMode mode = LoadSceneMode::kAdditive);
    // Destroys the scene's roots and everything under them, then forgets the scene.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(std::string_view name);
    static int32_t sceneCount();
    static Scene* GetSceneAt(int32_t index);

    static Event<Scene*, LoadSceneMode>& sceneLoaded();
    static Event<Scene*>& sceneUnloaded();
};

}  // namespace QuorvEngine
