#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/reflect/MemberInfo.h"
#include "engine/reflect/Reflected.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/Value.h"
#include "foundation/json/JsonNodes.h"

namespace DataEditor {

class EditableDataObject;
class ProjectObject;

namespace JsonForm {

// Builds data objects from decoded JSON by the rules of the JSON form (JsonSerializer.h). Node is one
// of the two views of JsonNodes.h. Main thread only: it registers objects and queues pointer fix-ups.
//
// Reading reports and goes on; only nesting deeper than JsonSerializer::c_maxDepth stops it (aborted()),
// after which the caller throws away whatever was built.
template <class Node>
class Reader
{
public:
    Reader() = default;

    // The root: an object built with no owner, no member and no current project. Null (reported) when
    // the table has no known class.
    std::unique_ptr<QuorvEngine::Reflected> ReadRoot(const Node& root);

    // The list rules, filling a list member of owner (the name-based setters use them for a list).
    // False when the list came out incomplete.
    bool FillList(QuorvEngine::Reflected& owner, const QuorvEngine::MemberInfo& member, const Node* list,
                  ProjectObject* project);

    bool aborted() const { return m_aborted; }

private:
    // Where a value goes: the member and owner that receive it (either may be null) and its position
    // in the member's collection (-1 when none), for messages and pointer fix-ups.
    struct Target
    {
        const QuorvEngine::MemberInfo* member = nullptr;
        QuorvEngine::Reflected* owner = nullptr;
        ProjectObject* project = nullptr;
        int32_t row = -1;
        int32_t column = -1;
        bool pointerMarked = false;
    };

    // What reading a member asks of its descriptor, kept side by side, and where the member lies
    // inside the object when it is a plain field: a plan belongs to the shape of one class, whose
    // objects all have their fields at the same distance from where the object starts.
    struct MemberPlan
    {
        static constexpr ptrdiff_t c_notInPlace = -1;
        static constexpr ptrdiff_t c_unknownPlace = -2;

        const QuorvEngine::MemberInfo* member = nullptr;
        const QuorvEngine::TypeRef* type = nullptr;
        bool pointerMarked = false;
        bool settable = false;
        ptrdiff_t offset = c_unknownPlace;  // of the plain field from the object's start

        // The field inside this object, or null when the member is reached through its descriptor.
        void* FieldIn(void* object);
    };
    // How a keyed member is read once its first object has been met: skipped (no member), a plain
    // value, text or pointer written in place, a list or dictionary filled, a plain value into a field
    // declared as any value, a plain value or record through a property's setter, or the general way
    // through ReadMember.
    enum class ReadPath : uint8_t
    {
        kUnknown,
        kSkip,
        kScalar,
        kString,
        kPointer,
        kList,
        kDictionary,
        kAny,
        kPlainProperty,
        kRecordProperty,
        kGeneral,
    };
    // The member a key names, with what its markings say. Objects of one class are mostly written with
    // the same keys in the same order, so each class remembers the keys of the last object read (its
    // shape), and a key at the same place as before is found by one comparison instead of a lookup.
    struct KeyedMember
    {
        std::string key;
        MemberPlan plan;
        ReadPath path = ReadPath::kUnknown;
        bool typeKey = false;       // "$type"
        bool uniqueId = false;      // a data object's id
        bool treeParent = false;    // a tree node's parent, which the enclosing node decides
    };
    using Fields = std::vector<NodeField<Node>>;

    // What a "$type" text resolved to, looked up once per text for the whole read, with the facts the
    // building of every object of the class asks and the keys its last object was read with.
    struct ClassEntry
    {
        const QuorvEngine::TypeInfo* type = nullptr;  // null: the text names no class
        bool treeNode = false;
        bool project = false;
        bool dataObject = false;
        bool assetReference = false;
        std::vector<KeyedMember> shape;
        // A value record made only of float fields (a vector, a rotation, a colour) reads the key at
        // each place by one comparison with the member declared there and stores the number straight
        // into it; worked out when the first record of the type is read.
        struct FloatField
        {
            std::string_view key;  // the member's name
            ptrdiff_t offset = 0;  // from the record's start
        };
        bool layoutLearned = false;
        std::vector<FloatField> floatFields;  // in declaration order; empty for any other record
    };

    // Entries stay where they are for the whole read (the table keeps its nodes).
    ClassEntry& Resolve(std::string_view typeName);
    static ClassEntry MakeClassEntry(std::string_view typeName);
    // The object a table describes: a class instance is returned, a value record comes back in record.
    // Null with record none when nothing could be built (reported). listResolves: the object goes
    // straight into a plain list, whose end resolves its pointers (Building).
    std::unique_ptr<QuorvEngine::Reflected> BuildInstance(const Node& table, QuorvEngine::Reflected* owner,
                                                          ProjectObject* project, QuorvEngine::Value& record,
                                                          bool listResolves = false);
    // A new object of the entry's class, attached to its owner; a project becomes the current one.
    std::unique_ptr<QuorvEngine::Reflected> CreateInstance(const ClassEntry& entry, QuorvEngine::Reflected* owner,
                                                           ProjectObject*& project);
    // The object being built, as the reading of its members needs it.
    struct Building
    {
        QuorvEngine::Reflected* object = nullptr;
        const ClassEntry* entry = nullptr;
        ProjectObject* project = nullptr;
        size_t firstDeferred = 0;  // its pointers in m_deferred start here
        bool listResolves = false; // its pointers wait for the end of the list that holds it
        std::string_view hashedId; // the id text read for it, whose registry hash is idHash
        size_t idHash = 0;

        void* Base() const { return static_cast<void*>(object); }  // where its plain fields are reckoned from
    };
    // A plain pointer field whose lookup waits for the end of its object, or of the plain list that
    // holds the object.
    struct DeferredPointer
    {
        QuorvEngine::Reflected* owner = nullptr;
        void* field = nullptr;
        ProjectObject* project = nullptr;
        const QuorvEngine::MemberInfo* member = nullptr;
        const QuorvEngine::TypeRef* type = nullptr;
        std::string_view id;  // in the text being read
        size_t hash = 0;      // the registry's, of id
    };
    // One member of an object being built, from the value its key holds.
    void ReadKeyed(Building& building, KeyedMember& keyed, std::string_view key, const Node& value);
    void ReadKeyedGeneral(Building& building, KeyedMember& keyed, std::string_view key, const Node& value);
    static ReadPath ChoosePath(KeyedMember& keyed, void* base);
    // The waiting pointers from this one on: stored, or queued as fix-ups.
    void ResolveDeferred(size_t from);
    // What follows the members: the waiting pointers, then registration or the asset's resolution.
    void FinishInstance(const Building& building);
    QuorvEngine::Value BuildObject(const Node& table, QuorvEngine::Reflected* owner, ProjectObject* project);
    // Reads the fields of a value record into the record at data, which holds its defaults.
    void FillRecord(const Fields& fields, ClassEntry& entry, void* data, ProjectObject* project);
    // The fields of the table being read at the current depth, collected in one walk; each depth has
    // its own list, reused from object to object.
    Fields& CollectFields(const Node& table);
    // The class text of collected fields; false when there is none, or the last "$type" is no text.
    static bool TypeNameOf(const Fields& fields, std::string_view& typeName);
    // A record of plain values read in one walk, without collecting its fields; false (nothing
    // reported) when the table needs the general way.
    bool ReadPlainRecord(void* field, const QuorvEngine::TypeRef& type, const Node& table);
    // The type that opens a plain record: its entry, with the record reset to its defaults; null when
    // the table does not open as one.
    ClassEntry* StartPlainRecord(void* field, const QuorvEngine::TypeRef& type, std::string_view key,
                                 const Node& value);
    // A field of a plain record found by its name (position counts the type); false when the record
    // is not plain after all.
    [[gnu::noinline]] bool ReadPlainRecordField(void* field, ClassEntry& entry, size_t position, std::string_view key,
                                                const Node& value);
    // A plain record read into the copy a record property hands over, which its setter then takes;
    // false (nothing set) when the table needs the general way.
    bool ReadRecordProperty(QuorvEngine::Reflected& object, const QuorvEngine::MemberInfo& member,
                            const QuorvEngine::TypeRef& type, const Node& table);
    // The entry of the record type a plain record names, when the name is that type's own.
    ClassEntry* RecordEntry(const QuorvEngine::TypeInfo* type, std::string_view typeName);
    // Fills the entry's float fields from the record at hand, when all its fields are floats.
    static void LearnLayout(ClassEntry& entry, void* record);
    // A record member read straight into the member; false when the table is not plainly a record of
    // the member's own type, which the general way then reads (and reports).
    bool ReadRecordInPlace(void* field, const QuorvEngine::TypeRef& type, const Node& table, ProjectObject* project);
    // A plain element (IsPlainElement) written at slot; false when the item does not plainly fit, which
    // the general way then reads (and reports).
    bool StoreElement(void* slot, const QuorvEngine::TypeRef& element, const Node& item, ProjectObject* project);
    KeyedMember& Lookup(std::vector<KeyedMember>& shape, size_t position, const QuorvEngine::TypeInfo& type,
                        std::string_view key)
    {
        if (position < shape.size() && SameText(shape[position].key, key))
            return shape[position];
        return Learn(shape, position, type, key);
    }
    // The member a key names, looked up and remembered at its place in the shape.
    KeyedMember& Learn(std::vector<KeyedMember>& shape, size_t position, const QuorvEngine::TypeInfo& type,
                       std::string_view key);
    void ReadMember(QuorvEngine::Reflected& object, const QuorvEngine::TypeInfo& type, const MemberPlan& plan,
                    void* field, std::string_view key, const Node& value, ProjectObject* project);
    const QuorvEngine::MemberInfo* FindMember(const QuorvEngine::TypeInfo& type, std::string_view key);

    QuorvEngine::Value ReadValue(const Node& node, const QuorvEngine::TypeRef& type, const Target& target);
    QuorvEngine::Value ReadNestedList(const Node& node, const QuorvEngine::TypeRef& type, const Target& target);
    QuorvEngine::Value ReadNestedDictionary(const Node& node, const QuorvEngine::TypeRef& type, const Target& target);
    QuorvEngine::Value ConvertPlain(const QuorvEngine::Value& raw, const QuorvEngine::TypeRef& type,
                                    const Target& target);
    QuorvEngine::Value ResolvePointer(std::string_view id, const Target& target);

    bool FillListMarked(QuorvEngine::Reflected& owner, const QuorvEngine::MemberInfo& member, const Node* list,
                        ProjectObject* project, bool pointerMarked);
    void FillArray(QuorvEngine::Reflected& owner, const QuorvEngine::MemberInfo& member, const Node& node,
                   ProjectObject* project);
    void FillDictionary(QuorvEngine::Reflected& owner, const QuorvEngine::MemberInfo& member, const Node& node,
                        ProjectObject* project);
    void Store(QuorvEngine::Reflected& object, const QuorvEngine::MemberInfo& member, const QuorvEngine::Value& value,
               const Target& target);

    // Data objects without a unique id cannot be registered; a read reports them once, at its end.
    void NoteMissingId(const EditableDataObject& object);
    void ReportMissingIds();

    bool Enter();
    void Leave() { --m_depth; }
    // Leaves the level entered before it, however the reading of that level ends.
    struct DepthGuard
    {
        Reader* reader;
        ~DepthGuard() { reader->Leave(); }
    };

    int32_t m_depth = 0;
    bool m_aborted = false;
    std::string m_scratch;  // "m_" + key
    std::unordered_map<std::string, ClassEntry, QuorvEngine::NameHash, std::equal_to<>> m_classes;
    struct RecentClass
    {
        std::string_view name;  // the key in m_classes, which stays put
        ClassEntry* entry = nullptr;
    };
    static constexpr size_t c_recentClasses = 32;
    static size_t RecentPlace(std::string_view typeName);
    std::array<RecentClass, c_recentClasses> m_recent;
    struct RecordClass
    {
        const QuorvEngine::TypeInfo* type = nullptr;
        ClassEntry* entry = nullptr;
    };
    std::array<RecordClass, 4> m_recordClasses;  // the record types met last
    size_t m_nextRecordClass = 0;
    std::deque<Fields> m_fields;         // by depth
    std::vector<DeferredPointer> m_deferred;  // of the objects being built, innermost last
    std::deque<std::string> m_keyTexts;  // keys that had to be made into text, for this read
    size_t m_missingIds = 0;
    std::string m_firstMissingId;  // the name of the first object read without an id
};

}  // namespace JsonForm
}  // namespace DataEditor
