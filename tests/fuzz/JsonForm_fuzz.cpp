// The JSON form of data objects: any text read as an object tree, its pointers fixed up, written back;
// the same text decoded as plain tables and handed to the name-based setters as a list.
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/data/EditableDataObjectTreed.h"
#include "foundation/data/InvalidOperationException.h"
#include "foundation/json/JsonSerializer.h"
#include "foundation/json/JsonUtil.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuietFuzzLogs();
    using DataEditor::JsonSerializer;
    const std::string_view text = AsText(data, size);
    {
        std::unique_ptr<QuorvEngine::Reflected> root = JsonSerializer::DeserializeJsonObject(text);
        DataEditor::EditableDataObjectManager::FixupPointers();
        if (root != nullptr)
        {
            std::string written = JsonSerializer::SerializeObject(*root, DataEditor::JsonFormat::kPretty);
            if (!written.empty())
                JsonSerializer::DeserializeJsonObject(written);
        }
    }
    QuorvEngine::Value decoded = DataEditor::JsonUtil::Decode(text);
    if (decoded.IsList())
    {
        DataEditor::EditableDataObjectTreed node;
        try
        {
            node.SetAttribute("m_children", decoded);
        }
        catch (const DataEditor::InvalidOperationException&)
        {
        }
    }
    DataEditor::EditableDataObjectManager::Clear();
    return 0;
}
