#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Object.h"

namespace QuorvEngine {

// Built-in resources: files under the resources folder (Application::resourcesPath), asked for by their
// path without the file ending ("Manifests/StreamingAssetsManifest", "BrimorGameVersion", "UI/Pause").
// A leading "/" is ignored. A second request for a resource still in memory gives the same object.
class Resources
{
public:
    static Object* Load(std::string_view path);
    template <class T>
    static T* Load(std::string_view path)
    {
        return dynamic_cast<T*>(Load(path));
    }
    static void UnloadAsset(Object* asset);
    // Frees every loose asset that nothing refers to; completes on a later frame.
    static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();
    // Forgets the folder index, after the folder's contents changed.
    static void Refresh();
};

// A full garbage collection, which the game forces after unloads; there is nothing to collect here.
struct GC
{
    static void Collect() {}
};

}  // namespace QuorvEngine
