/*
 * Adapts the reader's host interface to the static EditableDataObjectManager, keeping no state of
 * its own. Objects arrive as plain Reflected references, and a dynamic_cast decides whether each
 * one is a data object, a tree node or an asset reference. Objects of another kind are passed over
 * quietly or answered with false, so a reader may offer whatever it has read.
 */
#include "foundation/pbl/DataObjectRegistryHost.h"

#include "foundation/data/EditableDataObject.h"
#include "foundation/data/EditableDataObjectAsset.h"
#include "foundation/data/EditableDataObjectFactory.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/data/EditableDataObjectTreed.h"

namespace ProtoBufLike {

using DataEditor::EditableDataObject;
using DataEditor::EditableDataObjectManager;

DataObjectRegistryHost& DataObjectRegistryHost::Instance()
{
    static DataObjectRegistryHost s_instance;
    return s_instance;
}

QuorvEngine::Reflected* DataObjectRegistryHost::GetRegisteredObject(std::string_view uniqueId)
{
    return EditableDataObjectManager::GetRegisteredObject(uniqueId);
}

void DataObjectRegistryHost::AddPendingFixup(PBLFixupEntry entry)
{
    // The two entry types are separate, so the fields are carried over one by one. The id and the
    // linked value are moved out of entry, which is this method's own copy; the pointers stay
    // non-owning.
    EditableDataObjectManager::FixupEntry fixup;
    fixup.m_objectId = std::move(entry.m_objectId);
    fixup.m_objTofixup = entry.m_objTofixup;
    fixup.m_linkedObject = std::move(entry.m_linkedObject);
    fixup.m_pi = entry.m_pi;
    fixup.m_rank1Index = entry.m_rank1Index;
    fixup.m_rank2Index = entry.m_rank2Index;
    // A null owner stays null through the cast, and an owner that is not a data object becomes
    // null as well.
    fixup.m_owner = dynamic_cast<EditableDataObject*>(entry.m_owner);
    EditableDataObjectManager::AddPendingFixup(std::move(fixup));
}

bool DataObjectRegistryHost::IsDataObject(const QuorvEngine::Reflected& object) const
{
    return dynamic_cast<const EditableDataObject*>(&object) != nullptr;
}

bool DataObjectRegistryHost::GetUniqueId(const QuorvEngine::Reflected& object, std::string& uniqueId) const
{
    const auto* dataObject = dynamic_cast<const EditableDataObject*>(&object);
    if (dataObject == nullptr)
        return false;
    uniqueId = dataObject->uniqueId;
    return true;
}

bool DataObjectRegistryHost::RegisterObject(QuorvEngine::Reflected& object, std::string& registeredId)
{
    auto* dataObject = dynamic_cast<EditableDataObject*>(&object);
    if (dataObject == nullptr)
        return false;
    EditableDataObjectManager::RegisterObject(dataObject);
    // Looking the id up again shows whether this very object was entered. If A already holds id
    // "x" and B arrives with "x", the lookup gives A and the result is false, so the caller does
    // not record a registration that belongs to A. registeredId is written only on success.
    if (dataObject->uniqueId.empty() || EditableDataObjectManager::GetRegisteredObject(dataObject->uniqueId) != dataObject)
        return false;
    registeredId = dataObject->uniqueId;
    return true;
}

void DataObjectRegistryHost::UnregisterObject(std::string_view registeredId, const QuorvEngine::Reflected* object)
{
    // A data object leaves the registry when it is destroyed, so an entry that still holds this address
    // holds a live object.
    EditableDataObject* registered = EditableDataObjectManager::GetRegisteredObject(registeredId);
    // object is compared as an address and not dereferenced here, because it may be gone already.
    // An unknown id, or one now held by another object, leaves the registry as it is.
    if (registered != nullptr && static_cast<const QuorvEngine::Reflected*>(registered) == object)
        EditableDataObjectManager::UnregisterObject(registered);
}

void DataObjectRegistryHost::SetTreeParent(QuorvEngine::Reflected& child, QuorvEngine::Reflected& parent)
{
    // Both ends must be tree nodes; if either cast gives null, the child's parent link is left
    // unchanged.
    auto* childNode = dynamic_cast<DataEditor::EditableDataObjectTreed*>(&child);
    auto* parentNode = dynamic_cast<DataEditor::EditableDataObjectTreed*>(&parent);
    if (childNode != nullptr && parentNode != nullptr)
        childNode->parent = parentNode;
}

void DataObjectRegistryHost::ObjectRead(QuorvEngine::Reflected& object)
{
    if (auto* asset = dynamic_cast<DataEditor::EditableDataObjectAsset*>(&object))
        ::EditableDataObjectFactory::AssetReferenceRead(*asset);
}

} // namespace ProtoBufLike
