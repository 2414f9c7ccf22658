#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/reflect/MemberInfo.h"
#include "engine/reflect/Reflected.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/Value.h"
#include "foundation/json/JsonFormat.h"
#include "foundation/json/JsonTextWriter.h"

namespace DataEditor {

// A writer option that leaves chosen members out of the objects of the types it accepts.
class JsonMemberFilter
{
public:
    virtual ~JsonMemberFilter() = default;
    virtual bool CanConvert(const QuorvEngine::TypeInfo& type) const = 0;
    virtual bool Skips(const std::string& memberName) const = 0;
};

// Walks an object graph and writes its JSON form (JsonSerializer.h describes the form). One writer
// per write; it logs nothing, so it may run on the background worker: a failure ends the write and
// leaves its reason in error().
class JsonFormWriter
{
public:
    JsonFormWriter(JsonFormat format, std::string& out);

    bool WriteRoot(const QuorvEngine::Reflected& root);
    // The first filter that accepts an object's type decides which of its members are left out.
    void AddConverter(const JsonMemberFilter* filter) { m_filters.push_back(filter); }
    const std::string& error() const { return m_error; }

private:
    // How a value is to be written, from the member (or collection) it came from.
    struct Slot
    {
        bool pointerMarked = false;  // the member carries EditPointer
        bool fileName = false;       // the member carries EditFilename
        bool dictionaryValue = false;
    };

    // Whether an empty text in a member is written; learned from the class's default instance the
    // first time the member holds one.
    enum class EmptyText : uint8_t
    {
        kNotLearned,
        kLeftOut,
        kWritten,
    };

    // One member that is written, with what its markings say, worked out once per class and write.
    struct PlannedMember
    {
        std::string key;  // its text, made once by JsonTextWriter::MakeKey
        const QuorvEngine::MemberInfo* member;
        Slot slot;
        EmptyText emptyText = EmptyText::kNotLearned;
    };

    std::vector<PlannedMember>& PlanOf(const QuorvEngine::TypeInfo& type);
    bool WritesEmptyText(const QuorvEngine::TypeInfo& type, PlannedMember& planned);

    bool WriteObject(const QuorvEngine::Reflected& object);
    bool WriteRecord(const QuorvEngine::TypeInfo& type, const void* data);
    // A value record's fields: all but the static ones.
    const std::vector<PlannedMember>& FieldsOf(const QuorvEngine::TypeInfo& type);
    const std::string& DictionaryTypeName(const QuorvEngine::TypeRef& type);
    bool WriteTyped(const QuorvEngine::Value& value, const QuorvEngine::TypeRef& type, const Slot& slot);
    bool WriteDynamic(const QuorvEngine::Value& value, const Slot& slot);
    bool WriteList(const QuorvEngine::Value& value, const QuorvEngine::TypeRef& type, const Slot& slot);
    bool WriteArray(const QuorvEngine::Value& value, const QuorvEngine::TypeRef& type, const Slot& slot);
    bool WriteDictionary(const QuorvEngine::Value& value, const QuorvEngine::TypeRef& type);
    bool WriteObjectValue(const QuorvEngine::Value& value, bool asId);
    void WriteId(const QuorvEngine::Reflected* object);
    void WriteText(const std::string& text, const Slot& slot);
    void WriteNumber(const QuorvEngine::Value& value);

    bool Enter();
    void Leave() { --m_depth; }
    bool Fail(std::string reason);

    JsonTextWriter m_text;
    std::string m_typeKey;
    std::unordered_map<const QuorvEngine::TypeInfo*, std::vector<PlannedMember>> m_recordFields;
    std::unordered_map<const QuorvEngine::TypeRef*, std::string> m_dictionaryTypeNames;
    std::string m_error;
    int32_t m_depth = 0;
    std::vector<const JsonMemberFilter*> m_filters;
    std::unordered_map<const QuorvEngine::TypeInfo*, std::vector<PlannedMember>> m_plans;
    // A default instance of each class whose empty texts had to be weighed (none for a class that has
    // no default constructor).
    std::unordered_map<const QuorvEngine::TypeInfo*, std::unique_ptr<QuorvEngine::Reflected>> m_defaults;
};

}  // namespace DataEditor
