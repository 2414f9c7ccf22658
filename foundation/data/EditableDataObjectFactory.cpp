#include "foundation/data/EditableDataObjectFactory.h"

#include "foundation/data/EditableDataObjectAsset.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/data/ProjectObject.h"
#include "foundation/json/JsonSerializer.h"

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

std::unique_ptr<DataEditor::EditableDataObject> EditableDataObjectFactory::LoadData(std::string_view json)
{
    std::unique_ptr<DataEditor::EditableDataObject> root =
        DataEditor::JsonSerializer::DeserializeJsonObject<DataEditor::EditableDataObject>(json);
    if (root != nullptr)
        DataEditor::EditableDataObjectManager::FixupPointers();
    return root;
}

std::unique_ptr<DataEditor::ProjectObject> EditableDataObjectFactory::LoadProjectDebug(std::string_view json)
{
    return DataEditor::JsonSerializer::DeserializeJsonObject<DataEditor::ProjectObject>(json);
}

std::string EditableDataObjectFactory::SaveProject(const DataEditor::EditableDataObject& root)
{
    return DataEditor::JsonSerializer::SerializeObject(root, DataEditor::JsonFormat::kStreamlined);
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
