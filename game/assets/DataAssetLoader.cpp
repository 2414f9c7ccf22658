/*
 * Connects the data objects to the game's asset loader: requests go on to CAssetLoader, and
 * questions about a delivered handle go to that CLoadedAsset. Install also hooks asset references,
 * so that each one reported while data is read reaches CAssetManager. DeserializeTree sets the
 * factory's current handle for the length of a read, which ties those references to the right
 * file.
 */
#include "game/assets/DataAssetLoader.h"

#include <utility>

#include "foundation/data/EditableDataObjectAsset.h"
#include "foundation/data/EditableDataObjectFactory.h"
#include "foundation/data/EditableDataObjectTreed.h"
#include "foundation/output/Output.h"
#include "game/assets/CAssetLoader.h"
#include "game/assets/CAssetManager.h"

namespace {

// Singleton makes the manager when there is none, so a reference may be read before the first
// project load.
void AssetReferenceRead(DataEditor::EditableDataObjectAsset& asset, CLoadedAsset* loadedAsset)
{
    CAssetManager::Singleton().LoadAsset(asset, loadedAsset);
}

}  // namespace

void DataAssetLoader::LoadAsset(const std::string& path, LoadedCallback callback, bool priority, bool pathSpecified,
                                bool loadBundleContents)
{
    CAssetLoader* loader = CAssetLoader::Singleton();
    if (loader == nullptr)
    {
        CommonTools::Output::ErrorMsg("DataAssetLoader.LoadAsset: no asset loader to load " + path);
        // Runs inside this call with a null handle, so a callback must cope with null and with
        // being called before LoadAsset returns.
        if (callback)
            callback(nullptr);
        return;
    }
    // The loader's callback parameter is not needed, so an empty one is passed and the wrapper
    // ignores it. A request without a callback answers true.
    loader->LoadAsset(
        path,
        [callback = std::move(callback)](CLoadedAsset* asset, const std::any&) { return callback ? callback(asset) : true; },
        {}, priority, pathSpecified, loadBundleContents);
}

bool DataAssetLoader::HasLoadedObject(CLoadedAsset& asset)
{
    return asset.HasContents();
}

std::unique_ptr<DataEditor::EditableDataObjectTreed> DataAssetLoader::DeserializeTree(CLoadedAsset& asset)
{
    // Asset references inside the subtree resolve against the handle that delivered it.
    CLoadedAsset* previous = std::exchange(EditableDataObjectFactory::m_currentLoadedAsset, &asset);
    std::unique_ptr<DataEditor::EditableDataObjectTreed> tree = asset.Deserialize<DataEditor::EditableDataObjectTreed>();
    // Put back rather than cleared because reads can nest: if subtree B is read while A is in
    // progress, the remaining references of A must resolve against A's handle again.
    EditableDataObjectFactory::m_currentLoadedAsset = previous;
    return tree;
}

QuorvEngine::Ref<QuorvEngine::Object> DataAssetLoader::LoadSubAsset(CLoadedAsset& asset, const std::string& name)
{
    return asset.LoadSubAsset(name);
}

void DataAssetLoader::UnloadSubAsset(CLoadedAsset& asset, QuorvEngine::Object* object)
{
    asset.UnloadSubAsset(object);
}

std::string DataAssetLoader::AssetPath(const CLoadedAsset& asset)
{
    return asset.m_assetPathStr;
}

void DataAssetLoader::Install()
{
    DataEditor::IDataAssetLoader::SetInstance(this);
    EditableDataObjectFactory::SetAssetReadHandler(&AssetReferenceRead);
}

void DataAssetLoader::Uninstall()
{
    // When another object has been installed since, both hooks are left alone, so a late Uninstall
    // of the old one cannot disconnect its successor.
    if (DataEditor::IDataAssetLoader::Instance() != this)
        return;
    DataEditor::IDataAssetLoader::SetInstance(nullptr);
    EditableDataObjectFactory::SetAssetReadHandler(nullptr);
}
