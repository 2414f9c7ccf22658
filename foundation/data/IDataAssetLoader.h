#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class CLoadedAsset;

namespace DataEditor {

class EditableDataObjectTreed;

// What the data objects need of the asset loader and its loaded-asset handles: separately stored
// subtrees are requested through it, and asset references take their engine objects from a
// delivered bundle. The asset loader installs its implementation when it is created; until then
// nothing is loaded (requests are reported and dropped).
class IDataAssetLoader
{
public:
    // Called once the file has loaded; the asset is null when nothing could be loaded. Answering true
    // lets the loader close the asset's bundle file at once.
    using LoadedCallback = std::function<bool(CLoadedAsset* asset)>;

    virtual ~IDataAssetLoader() = default;

    // Queues the load of a file by path.
    virtual void LoadAsset(const std::string& path, LoadedCallback callback, bool priority, bool pathSpecified,
                           bool loadBundleContents) = 0;
    // Whether the delivered asset still holds contents that can be read as a data tree.
    virtual bool HasLoadedObject(CLoadedAsset& asset) = 0;
    // The asset's contents read as a data tree (consuming them); null when they are no tree.
    virtual std::unique_ptr<EditableDataObjectTreed> DeserializeTree(CLoadedAsset& asset) = 0;
    // The engine object of that name inside the asset's bundle, or null.
    virtual QuorvEngine::Ref<QuorvEngine::Object> LoadSubAsset(CLoadedAsset& asset, const std::string& name) = 0;
    // Gives an object taken from the asset back to it.
    virtual void UnloadSubAsset(CLoadedAsset& asset, QuorvEngine::Object* object) = 0;
    // The path the asset was requested by, for messages.
    virtual std::string AssetPath(const CLoadedAsset& asset) = 0;

    // The installed loader, or null. The caller keeps ownership and uninstalls it before it goes.
    static IDataAssetLoader* Instance();
    static void SetInstance(IDataAssetLoader* loader);
};

}  // namespace DataEditor
