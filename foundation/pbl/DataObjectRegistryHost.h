#pragma once

#include "foundation/pbl/IPBLObjectHost.h"

class CLoadedAsset;

namespace DataEditor {
class EditableDataObjectAsset;
}

namespace ProtoBufLike {

// The PBL readers' view of the game's data objects: EditableDataObjectManager's registry and fix-up
// queue, tree parents of EditableDataObjectTreed nodes, and asset references handed to the project
// manager once their read has succeeded.
class DataObjectRegistryHost : public IPBLObjectHost {
public:
    // The project manager takes an asset reference read from the loaded asset being read
    // (EditableDataObjectFactory::m_currentLoadedAsset), resolves it and records it.
    using AssetReadHandler = void (*)(DataEditor::EditableDataObjectAsset& asset, CLoadedAsset* loadedAsset);

    static DataObjectRegistryHost& Instance();
    // The project manager installs its handler when it is made; until then asset references stay
    // unresolved after a read.
    static void SetAssetReadHandler(AssetReadHandler handler);

    QuorvEngine::Reflected* GetRegisteredObject(std::string_view uniqueId) override;
    void AddPendingFixup(PBLFixupEntry entry) override;
    bool IsDataObject(const QuorvEngine::Reflected& object) const override;
    bool GetUniqueId(const QuorvEngine::Reflected& object, std::string& uniqueId) const override;
    bool RegisterObject(QuorvEngine::Reflected& object, std::string& registeredId) override;
    void UnregisterObject(std::string_view registeredId, const QuorvEngine::Reflected* object) override;
    void SetTreeParent(QuorvEngine::Reflected& child, QuorvEngine::Reflected& parent) override;
    void ObjectRead(QuorvEngine::Reflected& object) override;
};

} // namespace ProtoBufLike
