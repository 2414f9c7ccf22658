#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/Reflected.h"
#include "engine/reflect/Value.h"
#include "foundation/json/JsonFormat.h"
#include "foundation/output/Output.h"

namespace QuorvEngine {
struct TypeInfo;
}

namespace DataEditor {

// The JSON form of data objects: an object graph to text and back, by the registered names of classes
// and members, with no per-class code. Each object is a JSON object holding "$type" (the class's full
// name) and one key per written member; pointers between data objects travel as unique ids and are
// resolved through the registry and its fix-up queue (EditableDataObjectManager).
//
// Reading reports and goes on wherever it can, and answers null only when no root can be had: text
// that is not JSON, a root without a known class, nesting deeper than c_maxDepth, or a typed read whose
// root is of another class. Objects registered by a read that answers null are destroyed again, which
// takes them out of the registry and drops their queued fix-ups. A read leaves fix-ups pending; the
// caller runs EditableDataObjectManager::FixupPointers (or leaves it to the next loader).
//
// Threads: reading, the base-folder table and ActiveGroups belong to the main thread. Writing may also
// run on the background serializer's worker; it reads the base folders and ActiveGroups without a lock,
// which is safe while the main thread leaves them alone during the write.
class JsonSerializer
{
public:
    static constexpr std::string_view TYPE_SPECIFIER = "$type";
    static constexpr std::string_view DATA_VERSION_KEY = "$dataVersion";
    static constexpr std::string_view TOOL_VERSION_KEY = "$toolVersion";
    // JSON nesting (objects and arrays) beyond this is refused by both directions, so that hostile
    // text cannot run the reader, nor a runaway tree the writer, out of stack.
    static constexpr int32_t c_maxDepth = 256;

    JsonSerializer() = delete;

    // ---- reading ----
    static std::unique_ptr<QuorvEngine::Reflected> DeserializeJsonObject(std::string_view json);
    // The same for text held in a std::string: when the string's buffer has room past its end, the
    // text is parsed where it lies rather than copied first.
    static std::unique_ptr<QuorvEngine::Reflected> DeserializeJsonObject(const std::string& json);
    static std::unique_ptr<QuorvEngine::Reflected> DeserializeJsonObject(const char* json)
    {
        return DeserializeJsonObject(std::string_view(json));
    }
    // The same for the text of a named file or asset: a text that is not valid JSON is reported with
    // that name and the place where it goes wrong.
    static std::unique_ptr<QuorvEngine::Reflected> DeserializeJsonObject(std::string_view json, std::string_view sourceName);
    // The root as the requested class; a root of another class is reported and destroyed.
    template <class T>
    static std::unique_ptr<T> DeserializeJsonObject(std::string_view json)
    {
        return Typed<T>(DeserializeJsonObject(json));
    }
    // Reads the whole text file and builds it; null when the file cannot be read.
    static std::unique_ptr<QuorvEngine::Reflected> DeserializeObject(std::string_view fileName);
    template <class T>
    static std::unique_ptr<T> DeserializeObject(std::string_view fileName)
    {
        return Typed<T>(DeserializeObject(fileName));
    }

    // ---- writing ----
    // The object as JSON text; empty text, reported, when the object cannot be written (a list holding
    // an absent element, nesting deeper than c_maxDepth).
    static std::string SerializeObject(const QuorvEngine::Reflected& object, JsonFormat format);
    // Writes the streamlined text to the file, replacing it. sourceControl has no effect.
    static bool SerializeObject(const QuorvEngine::Reflected& object, std::string_view fileName, bool sourceControl);
    // The same as SerializeObject without any message, for the background worker: false with the
    // reason in error when the object cannot be written.
    static bool TrySerializeObject(const QuorvEngine::Reflected& object, JsonFormat format, std::string& out,
                                   std::string* error);

    // ---- base folders ----
    // Keys get their braces when they lack them; folders get "/" separators and lose a trailing "/".
    // A key that is taken keeps its first folder (reported).
    static void RegisterBaseFolder(std::string_view key, std::string_view folder);
    static void ReplaceRegisteredBaseFolder(std::string_view key, std::string_view folder);
    static bool HasBaseFolder(std::string_view key);
    static std::string GetBaseFolder(std::string_view key);
    // Every registered token replaced by its folder; empty text for an empty name.
    static std::string MakeAbsoluteFilename(std::string_view fileName);
    // "\" turned into "/", then every registered folder replaced by its token.
    static std::string MakeRelativeFilename(std::string_view fileName);

    // ---- groups ----
    // The groups whose members are written; none at start (so group-marked members are not written).
    static const std::vector<std::string>& ActiveGroups();
    static void SetActiveGroups(std::vector<std::string> groups);
    // True when the member names no group, or names one of ActiveGroups (exact text).
    static bool GroupsActive(const std::vector<std::string>& groups);

    // The key's value in a decoded table as text, or the default when the table is absent or lacks it.
    static std::string JsonString(const QuorvEngine::ValueTable* table, std::string_view key,
                                  std::string_view defaultValue);

    // The class a "$type" text names, tried in this order: the full name; for a dotted name its second
    // part alone, then "QuorvEngine." + that part; for a name without a dot "QuorvEngine.", "DataEditor.",
    // "DataEditor.RemoteCommunications." and "System." + name. Null when none exists.
    static const QuorvEngine::TypeInfo* ResolveType(std::string_view typeName);

private:
    template <class T>
    static std::unique_ptr<T> Typed(std::unique_ptr<QuorvEngine::Reflected> root)
    {
        if (root == nullptr)
            return nullptr;
        if (T* typed = dynamic_cast<T*>(root.get()))
        {
            root.release();
            return std::unique_ptr<T>(typed);
        }
        ReportWrongRoot(*root, T::StaticType());
        return nullptr;
    }
    static void ReportWrongRoot(const QuorvEngine::Reflected& root, const QuorvEngine::TypeInfo& wanted);
};

}  // namespace DataEditor
