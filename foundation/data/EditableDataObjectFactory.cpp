#include "foundation/data/EditableDataObjectFactory.h"

#include "foundation/data/EditableDataObjectAsset.h"
#include "foundation/data/EditableDataObjectManager.h"

CLoadedAsset* EditableDataObjectFactory::m_currentLoadedAsset = nullptr;

namespace {
EditableDataObjectFactory::AssetReadHandler s_assetReadHandler = nullptr;
}  // namespace

void EditableDataObjectFactory::SetAssetReadHandler(AssetReadHandler handler)
{
    s_assetReadHandler = handler;
}

void EditableDataObjectFactory::AssetReferenceRead(DataEditor::EditableDataObjectAsset& asset)
{
    if (asset.m_bundleGuidName.empty() || !asset.bundledAsset())
        return;
    if (s_assetReadHandler != nullptr)
        s_assetReadHandler(asset, m_currentLoadedAsset);
}

void EditableDataObjectFactory::DestroyObjects(DataEditor::ProjectObject* project)
{
    DataEditor::EditableDataObjectManager::UnregisterProject(project);
}

void EditableDataObjectFactory::Restart()
{
    DataEditor::EditableDataObjectManager::Clear();
    m_currentLoadedAsset = nullptr;
}
