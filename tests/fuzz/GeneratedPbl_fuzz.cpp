// The generated PBL object reader on story data: whatever the bytes, a read either succeeds or fails
// whole, and a failed read leaves nothing in the object registry or its fix-up queue.
#include <cstdlib>
#include <vector>

#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/pbl/PBLDeserializer.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuietFuzzLogs();
    using DataEditor::EditableDataObjectManager;
    const std::vector<uint8_t> bytes(data, data + size);
    std::unique_ptr<QuorvEngine::Reflected> root = ProtoBufLike::PBLDeserializer::DeserializeFromBytes(bytes);
    if (root == nullptr && (EditableDataObjectManager::RegisteredObjectCount() != 0 ||
                            EditableDataObjectManager::PendingFixupCount() != 0))
        std::abort();  // a failed read left something behind
    EditableDataObjectManager::FixupPointers();
    root.reset();
    EditableDataObjectManager::Clear();
    return 0;
}
