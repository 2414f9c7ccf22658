#include "foundation/data/EditableDataObjectFactory.h"

#include "foundation/data/EditableDataObjectManager.h"

CLoadedAsset* EditableDataObjectFactory::m_currentLoadedAsset = nullptr;

void EditableDataObjectFactory::DestroyObjects(DataEditor::ProjectObject* project)
{
    DataEditor::EditableDataObjectManager::UnregisterProject(project);
}

void EditableDataObjectFactory::Restart()
{
    DataEditor::EditableDataObjectManager::Clear();
    m_currentLoadedAsset = nullptr;
}
