#pragma once

#include "foundation/pbl/IPBLObjectHost.h"

namespace ProtoBufLike {

// The PBL readers' view of the game's data objects: EditableDataObjectManager's registry and fix-up
// queue, tree parents of EditableDataObjectTreed nodes, and asset references handed to the project
// manager once their read has succeeded.
class DataObjectRegistryHost : public IPBLObjectHost {
public:
    static DataObjectRegistryHost& Instance();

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
