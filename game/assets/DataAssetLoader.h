#pragma once

#include "foundation/data/IDataAssetLoader.h"

// What the data objects see of the asset loader: separately stored subtrees are queued through it,
// and asset references take their objects from the handles it delivers. The asset loader installs
// it (and the PBL readers' asset-reference handler, which records every reference with the project
// manager) while it is the instance.
class DataAssetLoader : public DataEditor::IDataAssetLoader
{
public:
    void LoadAsset(const std::string& path, LoadedCallback callback, bool priority, bool pathSpecified,
                   bool loadBundleContents) override;
    bool HasLoadedObject(CLoadedAsset& asset) override;
    std::unique_ptr<DataEditor::EditableDataObjectTreed> DeserializeTree(CLoadedAsset& asset) override;
    QuorvEngine::Ref<QuorvEngine::Object> LoadSubAsset(CLoadedAsset& asset, const std::string& name) override;
    void UnloadSubAsset(CLoadedAsset& asset, QuorvEngine::Object* object) override;
    std::string AssetPath(const CLoadedAsset& asset) override;

    // Installs this object and the asset-reference handler; Uninstall takes both back when they are
    // still this object's.
    void Install();
    void Uninstall();
};
