#include "foundation/json/JsonFormReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

#include "engine/core/InvariantText.h"
#include "engine/reflect/Conversion.h"
#include "engine/reflect/TypeOps.h"
#include "foundation/data/EditableDataObjectAsset.h"
#include "foundation/data/EditableDataObjectFactory.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/data/EditableDataObjectTreed.h"
#include "foundation/data/Helpers.h"
#include "foundation/data/ProjectObject.h"
#include "foundation/json/JsonFormSlots.h"
#include "foundation/json/JsonNodes.h"
#include "foundation/json/JsonSerializer.h"
#include "foundation/output/Output.h"

namespace DataEditor::JsonForm {

using QuorvEngine::Instance;
using QuorvEngine::MemberInfo;
using QuorvEngine::Reflected;
using QuorvEngine::TypeCode;
using QuorvEngine::TypeInfo;
using QuorvEngine::TypeKind;
using QuorvEngine::TypeOps;
using QuorvEngine::TypeRef;
using QuorvEngine::Value;
using QuorvEngine::ValueList;
using QuorvEngine::ValueTable;
using Output = CommonTools::Output;
using Fixup = EditableDataObjectManager::FixupEntry;

namespace {

bool IsReservedKey(std::string_view key)
{
    return key == JsonSerializer::TYPE_SPECIFIER || key == JsonSerializer::DATA_VERSION_KEY ||
           key == JsonSerializer::TOOL_VERSION_KEY;
}

std::string ProjectSuffix(const ProjectObject* project)
{
    return project != nullptr ? " Project " + project->nodeName : std::string();
}

std::string MemberText(const TypeInfo& type, const MemberInfo& member)
{
    return type.fullName + "." + member.name();
}

const MemberInfo* UniqueIdMember()
{
    static const MemberInfo* s_uniqueId = EditableDataObject::StaticType().FindMember("uniqueId");
    return s_uniqueId;
}

const MemberInfo* TreeParentMember()
{
    static const MemberInfo* s_parent = EditableDataObjectTreed::StaticType().FindMember("parent");
    return s_parent;
}

// A tree node belongs to the node whose list holds it, so that node is its parent whatever the text
// says. Taking a stored parent would let the text point a node at itself or at one of its own
// descendants (directly, or later through a fix-up), and every walk up the tree would then run
// forever; a parent that is merely another node would leave the node outside the list that owns it.
// Text written with the "Parents" group active names the enclosing node and is read quietly.
template <class Node>
void SkipStoredParent(const EditableDataObjectTreed& node, const Node& value)
{
    if (!value.IsString())
        return;
    const std::string_view id = value.String();
    if (id.empty() || (node.parent != nullptr && node.parent->uniqueId == id))
        return;
    Output::WarningMsg("JsonSerializer: the stored parent " + std::string(id) + " of " +
                       (node.nodeName.empty() ? node.uniqueId : node.nodeName) +
                       " is not read; a tree node's parent is the node that holds it");
}

// The three messages of a value that does not convert.
void ReportConversion(const Value& raw, const TypeRef& type, const MemberInfo* member, const Reflected* owner,
                      const std::string& error)
{
    if (owner != nullptr && member != nullptr)
        Output::WarningMsg("Attempting to set value: " + owner->GetType().fullName + " - Member: " + member->name());
    else if (member != nullptr)
        Output::WarningMsg("Attempting to set value to missing parent - Member: " + member->name());
    else
        Output::WarningMsg("Attempting to set value to missing parent");
    Output::WarningMsg("JsonVal: " + raw.TypeName() + " - ElementType: " + type.Name());
    Output::ErrorMsg("Error converting type " + error);
}

// Runs fill with the address of the member's C++ collection, once for the whole member (a property
// hands over a copy and takes it back afterwards).
template <class Fill>
bool WithCollection(Reflected& owner, const MemberInfo& member, Fill&& fill)
{
    if (void* field = member.access().FieldAddress(static_cast<void*>(&owner)))
    {
        fill(field);
        return true;
    }
    return member.access().Visit(static_cast<void*>(&owner), true, [&fill](void* collection) {
        fill(collection);
        return true;
    });
}

// Text into a string member: a member still empty (a new object's) takes a string made to size,
// which costs less than growing the empty one.
inline void AssignText(std::string& to, std::string_view text)
{
    if (to.empty() && text.size() > to.capacity())
        to = std::string(text);
    else
        to.assign(text);
}

// Plain values written straight into a field of the member's C++ type, for the kinds and values
// where the general conversion gives the same result without a message; any other value answers
// false and takes the general way, which also reports what does not fit.
template <class T, class Node>
bool StoreInteger(void* field, const Node& value)
{
    int64_t number = 0;
    if (!value.Int64(number))
        return false;
    if constexpr (std::is_unsigned_v<T>)
    {
        if (number < 0 || static_cast<uint64_t>(number) > std::numeric_limits<T>::max())
            return false;
    }
    else if (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max())
        return false;
    *static_cast<T*>(field) = static_cast<T>(number);
    return true;
}

template <class T>
void StoreUnderlying(void* field, int64_t value)
{
    *static_cast<T*>(field) = static_cast<T>(value);
}

// An enumeration from the exact name of one of its values (what the writer writes). Other texts,
// blanks, numbers and flag lists among them, are left to the general parse.
template <class Node>
bool StoreEnumName(void* field, const TypeInfo& type, const Node& value)
{
    if (!value.IsString())
        return false;
    const std::string_view name = value.String();
    if (name.empty())
        return false;
    const QuorvEngine::EnumEntry* entry = type.FindEnumEntry(name);
    if (entry == nullptr)
        return false;
    switch (type.enumUnderlying)
    {
    case TypeCode::kInt8: StoreUnderlying<int8_t>(field, entry->value); return true;
    case TypeCode::kUInt8: StoreUnderlying<uint8_t>(field, entry->value); return true;
    case TypeCode::kInt16: StoreUnderlying<int16_t>(field, entry->value); return true;
    case TypeCode::kUInt16: StoreUnderlying<uint16_t>(field, entry->value); return true;
    case TypeCode::kInt32: StoreUnderlying<int32_t>(field, entry->value); return true;
    case TypeCode::kUInt32: StoreUnderlying<uint32_t>(field, entry->value); return true;
    case TypeCode::kInt64: StoreUnderlying<int64_t>(field, entry->value); return true;
    case TypeCode::kUInt64: StoreUnderlying<uint64_t>(field, entry->value); return true;
    default: return false;
    }
}

template <class Node>
bool StoreInPlace(void* field, const TypeRef& type, const Node& value)
{
    switch (type.code)
    {
    case TypeCode::kBool:
    {
        bool flag = false;
        if (!value.Bool(flag))
            return false;
        *static_cast<bool*>(field) = flag;
        return true;
    }
    case TypeCode::kInt8: return StoreInteger<int8_t>(field, value);
    case TypeCode::kUInt8: return StoreInteger<uint8_t>(field, value);
    case TypeCode::kInt16: return StoreInteger<int16_t>(field, value);
    case TypeCode::kUInt16: return StoreInteger<uint16_t>(field, value);
    case TypeCode::kInt32: return StoreInteger<int32_t>(field, value);
    case TypeCode::kUInt32: return StoreInteger<uint32_t>(field, value);
    case TypeCode::kInt64: return StoreInteger<int64_t>(field, value);
    case TypeCode::kUInt64: return StoreInteger<uint64_t>(field, value);
    case TypeCode::kFloat:
    {
        double real = 0;
        if (!value.Double(real) || !(std::fabs(real) <= static_cast<double>(std::numeric_limits<float>::max())))
            return false;
        *static_cast<float*>(field) = static_cast<float>(real);
        return true;
    }
    case TypeCode::kDouble:
    {
        double real = 0;
        if (!value.Double(real))
            return false;
        *static_cast<double*>(field) = real;
        return true;
    }
    case TypeCode::kString:
    {
        std::string_view text;
        if (!value.GetString(text))
            return false;
        AssignText(*static_cast<std::string*>(field), text);
        return true;
    }
    case TypeCode::kEnum: return type.type() != nullptr && StoreEnumName(field, *type.type(), value);
    default: return false;
    }
}

// A plain value written into the copy a property's getter hands over, which its setter then takes;
// false, with the setter uncalled, when the value does not plainly fit (the general way converts or
// reports it).
template <class Node>
bool StorePlainProperty(Reflected& object, const MemberInfo& member, const TypeRef& type, const Node& value)
{
    if (std::string_view text; type.code == TypeCode::kString && value.GetString(text) &&
                               member.access().SetText(static_cast<void*>(&object), text))
        return true;
    struct PlainWrite
    {
        const TypeRef* type;
        const Node* value;
    } write{&type, &value};
    return member.access().Visit(static_cast<void*>(&object), true, [&write](void* copy) {
        return StoreInPlace(copy, *write.type, *write.value);
    });
}

// Elements a collection can have written in place: numbers, text, enumerations and records.
bool IsPlainElement(const TypeRef& element)
{
    return element.IsNumber() || element.code == TypeCode::kString || element.code == TypeCode::kEnum ||
           element.code == TypeCode::kRecord;
}

}  // namespace

template <class Node>
bool Reader<Node>::Enter()
{
    if (++m_depth > JsonSerializer::c_maxDepth)
    {
        if (!m_aborted)
            Output::ErrorMsg("JsonSerializer: the JSON text nests deeper than " + std::to_string(JsonSerializer::c_maxDepth) +
                             " levels; nothing is read");
        m_aborted = true;
        return false;
    }
    return true;
}

template <class Node>
std::unique_ptr<Reflected> Reader<Node>::ReadRoot(const Node& root)
{
    if (!root.IsObject())
    {
        Output::ErrorMsg("Error, encountered a JSON object with no " + std::string(JsonSerializer::TYPE_SPECIFIER) +
                         " identifier. Can't serialize it");
        return nullptr;
    }
    Value record;
    std::unique_ptr<Reflected> object = BuildInstance(root, nullptr, nullptr, record);
    EditableDataObjectManager::RegisterWaitingObjects();
    m_keyTexts.clear();
    ReportMissingIds();
    if (m_aborted)
        return nullptr;
    if (object == nullptr && record.IsRecord())
        Output::ErrorMsg("JsonSerializer: the root of a document is a value record of " + record.RecordType()->fullName +
                         ", not an object");
    return object;
}

template <class Node>
void Reader<Node>::NoteMissingId(const EditableDataObject& object)
{
    if (m_missingIds++ > 0)
        return;
    const auto* node = dynamic_cast<const EditableDataObjectTreed*>(&object);
    m_firstMissingId = node != nullptr ? node->FullPathName() : object.nodeName;
}

template <class Node>
void Reader<Node>::ReportMissingIds()
{
    if (m_missingIds == 0)
        return;
    std::string message = "Error, object " + m_firstMissingId +
                          " has no uniqueid. This probably means that it's an editabledataobject on game side, but "
                          "not on tool side";
    if (m_missingIds > 1)
        message += " (and " + std::to_string(m_missingIds - 1) + " more objects of this read have none)";
    Output::ErrorMsg(message);
    m_missingIds = 0;
    m_firstMissingId.clear();
}

template <class Node>
typename Reader<Node>::ClassEntry& Reader<Node>::Resolve(std::string_view typeName)
{
    // The classes met before answer from a small table placed by the name's length and last bytes,
    // which tell apart the handful a tree alternates between; a name that misses is looked up once
    // and takes the place.
    RecentClass& recent = m_recent[RecentPlace(typeName)];
    if (recent.entry != nullptr && SameText(recent.name, typeName))
        return *recent.entry;
    auto found = m_classes.find(typeName);
    if (found == m_classes.end())
        found = m_classes.emplace(std::string(typeName), MakeClassEntry(typeName)).first;
    recent.name = found->first;
    recent.entry = &found->second;
    return found->second;
}

template <class Node>
size_t Reader<Node>::RecentPlace(std::string_view typeName)
{
    uint64_t tail = 0;
    const size_t size = typeName.size();
    std::memcpy(&tail, typeName.data() + (size >= 8 ? size - 8 : 0), std::min<size_t>(size, 8));
    const uint64_t mixed = (tail ^ size) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(mixed >> 59) % c_recentClasses;
}

template <class Node>
typename Reader<Node>::ClassEntry Reader<Node>::MakeClassEntry(std::string_view typeName)
{
    ClassEntry entry;
    entry.type = JsonSerializer::ResolveType(typeName);
    if (entry.type != nullptr)
    {
        entry.treeNode = entry.type->IsA(EditableDataObjectTreed::StaticType());
        entry.project = entry.type->IsA(ProjectObject::StaticType());
        entry.dataObject = entry.type->IsA(EditableDataObject::StaticType());
        entry.assetReference = entry.type->IsA(EditableDataObjectAsset::StaticType());
    }
    return entry;
}

template <class Node>
const MemberInfo* Reader<Node>::FindMember(const TypeInfo& type, std::string_view key)
{
    if (const MemberInfo* member = type.FindMember(key))
        return member;
    if (key.size() >= 2 && key[0] == 'm' && key[1] == '_')
        return nullptr;
    m_scratch.assign("m_");
    m_scratch.append(key);
    return type.FindMember(m_scratch);
}

template <class Node>
typename Reader<Node>::KeyedMember& Reader<Node>::Learn(std::vector<KeyedMember>& shape, size_t position,
                                                       const TypeInfo& type, std::string_view key)
{
    if (position >= shape.size())
        shape.resize(position + 1);
    KeyedMember& keyed = shape[position];
    keyed.key.assign(key);
    // "$type" names no member; unknown keys are how "$dataVersion", "$toolVersion" and obsolete members
    // are ignored.
    const MemberInfo* member = key == JsonSerializer::TYPE_SPECIFIER ? nullptr : FindMember(type, key);
    if (member != nullptr && member->isStatic())
        member = nullptr;
    keyed.plan = MemberPlan();
    keyed.plan.member = member;
    if (member != nullptr)
    {
        keyed.plan.type = &member->type();
        keyed.plan.pointerMarked = Helpers::HasAttribute<EditPointer>(*member);
        keyed.plan.settable = member->hasSetter();
    }
    keyed.path = ReadPath::kUnknown;
    keyed.typeKey = SameText(key, JsonSerializer::TYPE_SPECIFIER);
    keyed.uniqueId = member != nullptr && member == UniqueIdMember();
    keyed.treeParent = member != nullptr && member == TreeParentMember();
    return keyed;
}

template <class Node>
void* Reader<Node>::MemberPlan::FieldIn(void* object)
{
    if (offset == c_unknownPlace)
    {
        void* field = member->access().FieldAddress(object);
        offset = field != nullptr ? static_cast<char*>(field) - static_cast<char*>(object) : c_notInPlace;
    }
    return offset == c_notInPlace ? nullptr : static_cast<char*>(object) + offset;
}

template <class Node>
Value Reader<Node>::BuildObject(const Node& table, Reflected* owner, ProjectObject* project)
{
    Value record;
    std::unique_ptr<Reflected> object = BuildInstance(table, owner, project, record);
    return object != nullptr ? Value::FromOwned(std::move(object)) : record;
}

template <class Node>
std::unique_ptr<Reflected> Reader<Node>::BuildInstance(const Node& table, Reflected* owner, ProjectObject* project,
                                                       Value& record, bool listResolves)
{
    if (!Enter())
        return nullptr;
    DepthGuard guard{this};

    // The writer puts "$type" first: such an object is read in one walk over its fields, without
    // collecting them. A second "$type" further on (which would decide the class, the last one
    // counting) sends the object back to the general way below.
    std::string_view firstType;
    table.ForEachField([&firstType](std::string_view key, const Node& value) {
        if (SameText(key, JsonSerializer::TYPE_SPECIFIER) && value.IsString())
            firstType = value.String();
        return false;
    });
    if (!firstType.empty())
    {
        ClassEntry& entry = Resolve(firstType);
        if (entry.type != nullptr && entry.type->kind == TypeKind::kClass && entry.type->create)
        {
            std::unique_ptr<Reflected> object = CreateInstance(entry, owner, project);
            Building building{object.get(), &entry, project, m_deferred.size(), listResolves, {}, 0};
            size_t position = 0;
            bool retyped = false;
            table.ForEachField([&](std::string_view key, const Node& value) {
                if (position > 0)
                {
                    KeyedMember& keyed = Lookup(entry.shape, position, *entry.type, key);
                    if (keyed.typeKey)
                    {
                        retyped = true;
                        return false;
                    }
                    ReadKeyed(building, keyed, key, value);
                }
                ++position;
                return !m_aborted;
            });
            if (m_aborted)
                return nullptr;
            if (!retyped)
            {
                FinishInstance(building);
                return object;
            }
            // What the first walk built goes with the object: its children unregister and the fix-ups
            // into them are dropped.
            m_deferred.resize(building.firstDeferred);
            object.reset();
        }
    }

    const Fields& fields = CollectFields(table);
    std::string_view typeName;
    const bool typed = TypeNameOf(fields, typeName);
    if (!typed)
    {
        Output::ErrorMsg("Error, encountered a JSON object with no " + std::string(JsonSerializer::TYPE_SPECIFIER) +
                         " identifier. Can't serialize it");
        return nullptr;
    }
    ClassEntry& entry = Resolve(typeName);
    const TypeInfo* type = entry.type;
    if (type == nullptr)
    {
        // Building some other class in its place would only hide the damage; the object is left out.
        Output::ErrorMsg("Error, encountered a JSON object with type " + std::string(typeName) +
                         ". There is no matching type in your code");
        return nullptr;
    }
    if (type->kind == TypeKind::kValueRecord)
    {
        record = Value::DefaultRecord(*type);
        if (void* data = record.MutableRecordData())
            FillRecord(fields, entry, data, project);
        else
        {
            Output::ErrorMsg("Create Object's type is null somehow! " + type->fullName + " cannot be created");
            record = Value();
        }
        return nullptr;
    }
    if (type->kind != TypeKind::kClass || !type->create)
    {
        Output::ErrorMsg("Create Object's type is null somehow! " + type->fullName + " cannot be created");
        return nullptr;
    }

    std::unique_ptr<Reflected> object = CreateInstance(entry, owner, project);
    Building building{object.get(), &entry, project, m_deferred.size(), listResolves, {}, 0};
    for (size_t position = 0; position < fields.size() && !m_aborted; ++position)
    {
        const std::string_view key = fields[position].key;
        KeyedMember& keyed = Lookup(entry.shape, position, *type, key);
        ReadKeyed(building, keyed, key, fields[position].value);
    }
    if (m_aborted)
        return nullptr;
    FinishInstance(building);
    return object;
}

template <class Node>
std::unique_ptr<Reflected> Reader<Node>::CreateInstance(const ClassEntry& entry, Reflected* owner,
                                                        ProjectObject*& project)
{
    std::unique_ptr<Reflected> object(entry.type->create());
    if (entry.treeNode)
    {
        auto* node = static_cast<EditableDataObjectTreed*>(object.get());
        node->parent = owner != nullptr && owner->GetType().IsA(EditableDataObjectTreed::StaticType())
                           ? static_cast<EditableDataObjectTreed*>(owner)
                           : nullptr;
    }
    if (entry.project)
        project = static_cast<ProjectObject*>(object.get());
    return object;
}

template <class Node>
void Reader<Node>::ReadKeyed(Building& building, KeyedMember& keyed, std::string_view key, const Node& value)
{
    // The common members go their short way as soon as the member's place in the class is known.
    char* const base = static_cast<char*>(building.Base());
    switch (keyed.path)
    {
    case ReadPath::kUnknown:
        keyed.path = ChoosePath(keyed, base);
        if (keyed.path != ReadPath::kUnknown)
            return ReadKeyed(building, keyed, key, value);
        break;
    case ReadPath::kSkip: return;
    case ReadPath::kScalar:
        if (StoreInPlace(base + keyed.plan.offset, *keyed.plan.type, value))
            return;
        break;
    case ReadPath::kString:
        if (std::string_view text; value.GetString(text))
        {
            AssignText(*reinterpret_cast<std::string*>(base + keyed.plan.offset), text);
            // A data object registers once its members are read; what that touches is fetched meanwhile.
            if (keyed.uniqueId)
            {
                building.idHash = EditableDataObjectManager::HashId(text);
                building.hashedId = text;
                EditableDataObjectManager::AnticipateHashed(building.idHash);
            }
            return;
        }
        break;
    case ReadPath::kPointer:
        // Looked up once the object's other members are read, by when the registry has fetched what
        // the lookup touches.
        if (std::string_view id; value.GetString(id) && !id.empty())
        {
            const size_t hash = EditableDataObjectManager::HashId(id);
            EditableDataObjectManager::AnticipateHashed(hash);
            const DeferredPointer deferred{building.object, base + keyed.plan.offset, building.project,
                                           keyed.plan.member, keyed.plan.type, id, hash};
            // A repeated key keeps its last value. The range holds this object's own pointers only:
            // those of objects inside it are resolved before their object or list is done.
            for (size_t i = building.firstDeferred; i < m_deferred.size(); ++i)
                if (m_deferred[i].member == deferred.member)
                {
                    m_deferred[i] = deferred;
                    return;
                }
            m_deferred.push_back(deferred);
            return;
        }
        break;
    case ReadPath::kList:
        FillListMarked(*building.object, *keyed.plan.member, &value, building.project, keyed.plan.pointerMarked);
        return;
    case ReadPath::kDictionary:
        // A plain field runs no setter; what the dictionary builds registers as the general way would.
        FillDictionary(*building.object, *keyed.plan.member, value, building.project);
        return;
    case ReadPath::kAny:
        // Objects and lists inside it are built the general way.
        if (!value.IsObject() && !value.IsArray())
        {
            *reinterpret_cast<Value*>(base + keyed.plan.offset) = value.Plain();
            return;
        }
        break;
    case ReadPath::kPlainProperty:
        if (StorePlainProperty(*building.object, *keyed.plan.member, *keyed.plan.type, value))
            return;
        break;
    case ReadPath::kRecordProperty:
        if (value.IsObject() && ReadRecordProperty(*building.object, *keyed.plan.member, *keyed.plan.type, value))
            return;
        break;
    case ReadPath::kGeneral: break;
    }
    ReadKeyedGeneral(building, keyed, key, value);
}

template <class Node>
void Reader<Node>::ReadKeyedGeneral(Building& building, KeyedMember& keyed, std::string_view key, const Node& value)
{
    if (keyed.treeParent)
    {
        SkipStoredParent(static_cast<const EditableDataObjectTreed&>(*building.object), value);
        return;
    }
    if (keyed.plan.member == nullptr)
        return;
    // A pointer read the short way earlier under a repeated key gives way to this later value.
    if (keyed.path == ReadPath::kPointer)
    {
        const auto own = m_deferred.begin() + static_cast<ptrdiff_t>(building.firstDeferred);
        m_deferred.erase(std::remove_if(own, m_deferred.end(),
                                        [&keyed](const DeferredPointer& deferred) { return deferred.member == keyed.plan.member; }),
                         m_deferred.end());
    }
    // Copied out: reading the value may read objects of this class, which reuse the shape.
    const MemberPlan plan = keyed.plan;
    void* field = keyed.plan.FieldIn(building.Base());
    ReadMember(*building.object, *building.entry->type, plan, field, key, value, building.project);
}

template <class Node>
void Reader<Node>::ResolveDeferred(size_t from)
{
    for (size_t i = from; i < m_deferred.size(); ++i)
    {
        const DeferredPointer& deferred = m_deferred[i];
        if (EditableDataObject* registered = EditableDataObjectManager::GetRegisteredObject(deferred.id, deferred.hash))
        {
            const Value pointed(static_cast<Reflected*>(registered));
            if (!deferred.type->ops->Store(deferred.field, pointed, nullptr))
            {
                Target target;
                target.member = deferred.member;
                target.owner = deferred.owner;
                target.project = deferred.project;
                Store(*deferred.owner, *deferred.member, pointed, target);
            }
        }
        else
            EditableDataObjectManager::AddPendingFixup(
                Fixup::Member(std::string(deferred.id), *deferred.owner, *deferred.member));
    }
    m_deferred.resize(from);
}

template <class Node>
typename Reader<Node>::ReadPath Reader<Node>::ChoosePath(KeyedMember& keyed, void* base)
{
    if (keyed.treeParent)
        return ReadPath::kGeneral;
    if (keyed.plan.member == nullptr)
        return ReadPath::kSkip;
    // Members without a public setter are reported by the general way.
    if (!keyed.plan.settable)
        return ReadPath::kGeneral;
    const TypeRef& type = *keyed.plan.type;
    if (type.code == TypeCode::kList)
        return ReadPath::kList;
    // "objectName" also names the object, which the general way sees to.
    const bool objectName = keyed.key.size() == 10 && QuorvEngine::EqualsIgnoreCase(keyed.key, "objectName");
    if (keyed.plan.FieldIn(base) == nullptr)
    {
        // A property: what its setter takes is written into the copy its getter hands over.
        if ((type.code == TypeCode::kString && !objectName) || type.code == TypeCode::kBool || type.IsNumber() ||
            type.code == TypeCode::kEnum)
            return ReadPath::kPlainProperty;
        if (type.code == TypeCode::kRecord)
            return ReadPath::kRecordProperty;
        return ReadPath::kGeneral;
    }
    if (type.code == TypeCode::kString)
        return objectName ? ReadPath::kGeneral : ReadPath::kString;
    if (type.code == TypeCode::kBool || type.IsNumber() || type.code == TypeCode::kEnum)
        return ReadPath::kScalar;
    if (type.code == TypeCode::kClass && type.holding == QuorvEngine::Holding::kReference)
        return ReadPath::kPointer;
    if (type.code == TypeCode::kDictionary)
        return ReadPath::kDictionary;
    // A field declared as any value that carries EditPointer takes text as an id, the general way.
    if (type.code == TypeCode::kObject && !keyed.plan.pointerMarked)
        return ReadPath::kAny;
    return ReadPath::kGeneral;
}

template <class Node>
void Reader<Node>::FinishInstance(const Building& building)
{
    if (!building.listResolves)
        ResolveDeferred(building.firstDeferred);
    Reflected& object = *building.object;
    const ClassEntry& entry = *building.entry;
    ProjectObject* const project = building.project;
    if (entry.dataObject)
    {
        auto& data = static_cast<EditableDataObject&>(object);
        data.m_owningProject = project;
        // After the members, so children register before their parents; the registration waits for
        // the registry's next use, by when the place it takes has been fetched.
        const bool hashed = !building.hashedId.empty() && data.uniqueId == building.hashedId;
        if (data.uniqueId.empty())
            NoteMissingId(data);
        else
            EditableDataObjectManager::RegisterObjectSoon(
                &data, hashed ? building.idHash : EditableDataObjectManager::HashId(data.uniqueId));
    }
    else if (entry.assetReference)
    {
        // Resolved at once against the bundle being read, through the project manager, which records
        // it on the project being read; outside a bundle read the loader does it later.
        if (EditableDataObjectFactory::m_currentLoadedAsset != nullptr)
            EditableDataObjectFactory::AssetReferenceRead(static_cast<EditableDataObjectAsset&>(object));
    }
}

template <class Node>
bool Reader<Node>::TypeNameOf(const Fields& fields, std::string_view& typeName)
{
    // A repeated key keeps its last value.
    bool typed = false;
    for (const NodeField<Node>& field : fields)
        if (SameText(field.key, JsonSerializer::TYPE_SPECIFIER))
        {
            typed = field.value.IsString();
            typeName = typed ? field.value.String() : std::string_view();
        }
    return typed;
}

template <class Node>
typename Reader<Node>::Fields& Reader<Node>::CollectFields(const Node& table)
{
    while (m_fields.size() <= static_cast<size_t>(m_depth))
        m_fields.emplace_back();
    Fields& fields = m_fields[static_cast<size_t>(m_depth)];
    fields.clear();
    table.CollectFields(fields, m_keyTexts);
    return fields;
}

template <class Node>
void Reader<Node>::FillRecord(const Fields& fields, ClassEntry& entry, void* data, ProjectObject* project)
{
    const TypeInfo& type = *entry.type;
    for (size_t position = 0; position < fields.size() && !m_aborted; ++position)
    {
        const Node& value = fields[position].value;
        MemberPlan& plan = Lookup(entry.shape, position, type, fields[position].key).plan;
        const MemberInfo* field = plan.member;
        if (field == nullptr)
            continue;
        if (!value.IsObject())
            if (void* address = plan.FieldIn(data); address != nullptr && StoreInPlace(address, *plan.type, value))
                continue;
        Value converted;
        std::string error;
        if (value.IsObject())
        {
            converted = BuildObject(value, nullptr, project);
            if (m_aborted)
                return;
        }
        else
        {
            Value raw = value.Plain();
            const TypeRef& fieldType = field->type();
            if (fieldType.code == TypeCode::kEnum && raw.IsString() && raw.AsString().empty())
                error = "an empty enumeration name";
            else if (fieldType.code == TypeCode::kBool && raw.IsString())
                converted = Value(raw.AsString() == "1");
            else if (!QuorvEngine::ConvertValue(raw, fieldType, converted, &error))
                converted = Value();
        }
        if (error.empty() && !field->Set(Instance::Record(data), converted, &error) && error.empty())
            error = "the field cannot be set";
        if (!error.empty())
            Output::ErrorMsg("JsonSerializer: the field " + MemberText(type, *field) + " cannot be read (" + error +
                             "); it keeps its default");
    }
}

template <class Node>
bool Reader<Node>::ReadPlainRecord(void* field, const TypeRef& type, const Node& table)
{
    // Records as the writer writes them: the type first, then plain values of the record's own
    // fields. Anything else (a repeated or late type, a value that needs converting or reporting)
    // gives up before a message, and the general way reads the record again from its defaults.
    // The walk is kept small enough to be inlined into the field loop: a float field at its declared
    // place is stored here, everything else is seen to out of line.
    ClassEntry* entry = nullptr;
    size_t place = 0;  // of the field after the type
    bool plain = true;
    table.ForEachField([&](std::string_view key, const Node& value) __attribute__((always_inline)) {
        if (entry == nullptr)
        {
            entry = StartPlainRecord(field, type, key, value);
            return plain = entry != nullptr;
        }
        const std::vector<typename ClassEntry::FloatField>& floats = entry->floatFields;
        if (place < floats.size() && SameText(floats[place].key, key))
        {
            // What StoreInPlace does for a float, without finding the member first.
            double real = 0;
            if (!value.Double(real) || !(std::fabs(real) <= static_cast<double>(std::numeric_limits<float>::max())))
                return plain = false;
            *reinterpret_cast<float*>(static_cast<char*>(field) + floats[place].offset) = static_cast<float>(real);
            ++place;
            return true;
        }
        return plain = ReadPlainRecordField(field, *entry, ++place, key, value);
    });
    return plain && entry != nullptr;
}

template <class Node>
typename Reader<Node>::ClassEntry* Reader<Node>::StartPlainRecord(void* field, const TypeRef& type,
                                                                  std::string_view key, const Node& value)
{
    if (!SameText(key, JsonSerializer::TYPE_SPECIFIER) || !value.IsString())
        return nullptr;
    ClassEntry* entry = RecordEntry(type.type(), value.String());
    if (entry == nullptr)
        return nullptr;
    type.ops->Zero(field);
    if (!entry->layoutLearned)
        LearnLayout(*entry, field);
    return entry;
}

template <class Node>
bool Reader<Node>::ReadPlainRecordField(void* field, ClassEntry& entry, size_t position, std::string_view key,
                                        const Node& value)
{
    if (SameText(key, JsonSerializer::TYPE_SPECIFIER) || value.IsObject())
        return false;
    MemberPlan& plan = Lookup(entry.shape, position, *entry.type, key).plan;
    if (plan.member == nullptr)
        return true;
    void* address = plan.FieldIn(field);
    return address != nullptr && StoreInPlace(address, *plan.type, value);
}

template <class Node>
void Reader<Node>::LearnLayout(ClassEntry& entry, void* record)
{
    entry.layoutLearned = true;
    std::vector<typename ClassEntry::FloatField> fields;
    for (const MemberInfo* member : entry.type->Members())
    {
        // Only members a key reaches by its exact name: the place of each is then what the lookup finds.
        if (member->isStatic() || !member->isField() || member->type().code != TypeCode::kFloat ||
            entry.type->FindMember(member->name()) != member)
            return;
        void* address = member->access().FieldAddress(record);
        if (address == nullptr)
            return;
        fields.push_back({member->name(), static_cast<char*>(address) - static_cast<char*>(record)});
    }
    entry.floatFields = std::move(fields);
}

template <class Node>
typename Reader<Node>::ClassEntry* Reader<Node>::RecordEntry(const TypeInfo* type, std::string_view typeName)
{
    // The writer names a record by its type's full name; any other text is checked the long way.
    if (type == nullptr)
        return nullptr;
    for (const RecordClass& known : m_recordClasses)
        if (known.type == type)
            return SameText(typeName, type->fullName) ? known.entry : nullptr;
    ClassEntry& entry = Resolve(typeName);
    if (entry.type != type)
        return nullptr;
    if (SameText(typeName, type->fullName))
        m_recordClasses[m_nextRecordClass++ % m_recordClasses.size()] = RecordClass{type, &entry};
    return &entry;
}

template <class Node>
bool Reader<Node>::ReadRecordProperty(Reflected& object, const MemberInfo& member, const TypeRef& type,
                                      const Node& table)
{
    // The copy holds what the property held; a plain record overwrites all of it from the record's
    // defaults before the setter takes it, so the whole record the text describes is set in one call.
    struct PlainRead
    {
        Reader* reader;
        const TypeRef* type;
        const Node* table;
    } plainRead{this, &type, &table};
    return member.access().Visit(static_cast<void*>(&object), true, [&plainRead](void* copy) {
        return plainRead.reader->ReadPlainRecord(copy, *plainRead.type, *plainRead.table);
    });
}

template <class Node>
bool Reader<Node>::ReadRecordInPlace(void* field, const TypeRef& type, const Node& table, ProjectObject* project)
{
    if (!Enter())
    {
        Leave();
        return true;  // aborted
    }
    DepthGuard guard{this};
    if (ReadPlainRecord(field, type, table))
        return true;
    const Fields& fields = CollectFields(table);
    std::string_view typeName;
    if (!TypeNameOf(fields, typeName))
        return false;
    ClassEntry& entry = Resolve(typeName);
    if (entry.type == nullptr || entry.type != type.type())
        return false;
    // The member takes the whole record the table describes, so what the table leaves out is the
    // record's default rather than what the member held before.
    type.ops->Zero(field);
    FillRecord(fields, entry, field, project);
    return true;
}

template <class Node>
bool Reader<Node>::StoreElement(void* slot, const TypeRef& element, const Node& item, ProjectObject* project)
{
    return element.code == TypeCode::kRecord ? item.IsObject() && ReadRecordInPlace(slot, element, item, project)
                                             : StoreInPlace(slot, element, item);
}

template <class Node>
void Reader<Node>::ReadMember(Reflected& object, const TypeInfo& type, const MemberPlan& plan, void* field,
                              std::string_view key, const Node& value, ProjectObject* project)
{
    const MemberInfo* member = plan.member;
    const bool pointerMarked = plan.pointerMarked;
    if (!plan.settable)
    {
        Output::WarningMsg("JsonSerializer: " + MemberText(type, *member) +
                           " has no public setter; the stored value is skipped");
        return;
    }
    const TypeRef& memberType = *plan.type;
    // A plain field (field not null) is written in place; a property goes through its setter.
    switch (memberType.code)
    {
    case TypeCode::kList: FillListMarked(object, *member, &value, project, pointerMarked); return;
    case TypeCode::kArray: FillArray(object, *member, value, project); return;
    case TypeCode::kDictionary: FillDictionary(object, *member, value, project); return;
    case TypeCode::kString:
        if (value.IsString())
        {
            const std::string_view text = value.String();
            if (field != nullptr)
                AssignText(*static_cast<std::string*>(field), text);
            else
                StorePlainProperty(object, *member, memberType, value);
            if (key.size() == 10 && QuorvEngine::EqualsIgnoreCase(key, "objectName"))
            {
                const MemberInfo* nodeName = FindMember(type, "nodeName");
                if (nodeName == nullptr)
                    Output::ErrorMsg("Error in JsonSerializer.CreateObject - objectName property found without nodeName property.");
                else
                    nodeName->Set(Instance(object), Value(text));
            }
            return;
        }
        break;
    case TypeCode::kRecord:
        if (!value.IsObject())
            break;
        if (field != nullptr)
        {
            if (ReadRecordInPlace(field, memberType, value, project))
                return;
        }
        // A record property: a plain record is read into the copy the property hands over, without a
        // record value built on the heap to carry it.
        else if (ReadRecordProperty(object, *member, memberType, value))
            return;
        break;
    default:
        if (field != nullptr && StoreInPlace(field, memberType, value))
            return;
        break;
    }

    Target target;
    target.member = member;
    target.owner = &object;
    target.project = project;
    target.pointerMarked = pointerMarked;
    if (IsPointerSlot(memberType, target.pointerMarked) && value.IsString())
    {
        Value pointed = ResolvePointer(value.String(), target);
        if (!pointed.IsNone() && (field == nullptr || !memberType.ops->Store(field, pointed, nullptr)))
            Store(object, *member, pointed, target);
        return;
    }
    Value built = ReadValue(value, memberType, target);
    if (m_aborted)
        return;
    Store(object, *member, built, target);
}

template <class Node>
void Reader<Node>::Store(Reflected& object, const MemberInfo& member, const Value& value, const Target& target)
{
    std::string error;
    if (value.IsNone())
    {
        member.SetZero(Instance(object), &error);
        return;
    }
    if (!member.Set(Instance(object), value, &error))
        ReportConversion(value, member.type(), &member, target.owner, error);
}

template <class Node>
Value Reader<Node>::ResolvePointer(std::string_view id, const Target& target)
{
    if (EditableDataObject* registered = EditableDataObjectManager::GetRegisteredObject(id))
        return Value(static_cast<Reflected*>(registered));
    if (target.owner != nullptr && target.member != nullptr)
    {
        if (target.row < 0)
            EditableDataObjectManager::AddPendingFixup(Fixup::Member(std::string(id), *target.owner, *target.member));
        else if (target.column < 0)
            EditableDataObjectManager::AddPendingFixup(
                Fixup::Element(std::string(id), *target.owner, *target.member, target.row));
        else
            EditableDataObjectManager::AddPendingFixup(
                Fixup::InnerElement(std::string(id), *target.owner, *target.member, target.row, target.column));
    }
    else
        Output::WarningMsg("JsonSerializer: the object " + std::string(id) +
                           " is not loaded and there is nothing to fix up later; none is stored");
    return Value();
}

template <class Node>
Value Reader<Node>::ReadValue(const Node& node, const TypeRef& type, const Target& target)
{
    switch (type.code)
    {
    case TypeCode::kDictionary: return ReadNestedDictionary(node, type, target);
    case TypeCode::kList:
    case TypeCode::kArray: return ReadNestedList(node, type, target);
    default: break;
    }
    if (node.IsObject())
        return BuildObject(node, target.owner, target.project);
    if (node.IsArray())
    {
        if (type.code == TypeCode::kObject)
            return ReadNestedList(node, type, target);
        ReportConversion(Value(ValueList()), type, target.member, target.owner, "a list does not convert to " + type.Name());
        return Value();
    }
    if (IsPointerSlot(type, target.pointerMarked) && node.IsString())
        return ResolvePointer(node.String(), target);
    return ConvertPlain(node.Plain(), type, target);
}

template <class Node>
Value Reader<Node>::ConvertPlain(const Value& raw, const TypeRef& type, const Target& target)
{
    switch (type.code)
    {
    case TypeCode::kObject: return raw;
    case TypeCode::kString:
        if (raw.IsString())
            return raw;
        break;
    case TypeCode::kBool:
        if (raw.IsString())
            return Value(raw.AsString() == "1");
        break;
    case TypeCode::kEnum:
        // An empty name stands for no value: the member keeps its zero value, without a message.
        if (raw.IsString() && raw.AsString().empty())
            return Value();
        break;
    case TypeCode::kClass:
        if (raw.IsNone())
            return Value();
        break;
    default: break;
    }
    Value converted;
    std::string error;
    if (!QuorvEngine::ConvertValue(raw, type, converted, &error))
    {
        ReportConversion(raw, type, target.member, target.owner, error);
        return Value();
    }
    return converted;
}

// A list or array inside another collection, or held by a member declared as any object: built as a
// Value list that the enclosing collection converts.
template <class Node>
Value Reader<Node>::ReadNestedList(const Node& node, const TypeRef& type, const Target& target)
{
    if (!node.IsArray())
    {
        if (!node.IsNull())
            ReportConversion(node.Plain(), type, target.member, target.owner, "expected a list");
        return Value();
    }
    if (!Enter())
        return Value();
    const bool dynamic = type.code == TypeCode::kObject;
    const bool rows = type.code == TypeCode::kArray && type.rank == 2;
    const TypeRef& element = dynamic ? type : *type.element;
    ValueList list;
    list.reserve(node.Size());
    // The fix-ups reach an element of a member's list, and an element of a list inside it; pointers any
    // deeper, or inside a member declared as any object, are resolved now or not at all.
    const bool innerPositions = target.row >= 0 && target.column < 0;
    node.ForEachElement([&](size_t index, const Node& item) {
        Target inner = target;
        inner.row = innerPositions ? target.row : static_cast<int32_t>(index);
        inner.column = innerPositions ? static_cast<int32_t>(index) : -1;
        if (dynamic || (!innerPositions && (target.row >= 0 || target.column >= 0)))
            inner.owner = nullptr;
        Value value;
        if (rows && item.IsArray())
        {
            ValueList row;
            item.ForEachElement([&](size_t, const Node& cell) {
                row.push_back(cell.IsNull() ? Value() : ReadValue(cell, element, Target{nullptr, nullptr, target.project}));
                return !m_aborted;
            });
            value = Value(std::move(row));
        }
        else if (!item.IsNull())
            value = ReadValue(item, element, inner);
        list.push_back(std::move(value));
        return !m_aborted;
    });
    Leave();
    if (m_aborted)
        return Value();
    return Value(std::move(list));
}

template <class Node>
Value Reader<Node>::ReadNestedDictionary(const Node& node, const TypeRef& type, const Target& target)
{
    if (!node.IsObject())
    {
        if (!node.IsNull())
            ReportConversion(node.Plain(), type, target.member, target.owner, "expected a dictionary");
        return Value();
    }
    ValueTable table;
    Target valueTarget;
    valueTarget.project = target.project;
    node.ForEachField([&](std::string_view key, const Node& item) {
        if (IsReservedKey(key))
            return true;
        Value value = ReadValue(item, *type.element, valueTarget);
        if (m_aborted)
            return false;
        if (IsPointerSlot(*type.key, false))
        {
            Value keyObject = ResolvePointer(key, valueTarget);
            if (!keyObject.IsNone())
                table.Set(keyObject, std::move(value));
        }
        else
            table.Set(Value(key), std::move(value));
        return true;
    });
    return Value(std::move(table));
}

template <class Node>
bool Reader<Node>::FillList(Reflected& owner, const MemberInfo& member, const Node* list, ProjectObject* project)
{
    const bool filled = FillListMarked(owner, member, list, project, Helpers::HasAttribute<EditPointer>(member));
    EditableDataObjectManager::RegisterWaitingObjects();
    m_keyTexts.clear();
    ReportMissingIds();
    return filled;
}

template <class Node>
bool Reader<Node>::FillListMarked(Reflected& owner, const MemberInfo& member, const Node* list, ProjectObject* project,
                                  bool pointerMarked)
{
    const TypeRef& element = *member.type().element;
    const TypeOps& ops = *member.type().ops;
    Target target;
    target.member = &member;
    target.owner = &owner;
    target.project = project;
    target.pointerMarked = pointerMarked;
    const bool pointers = IsPointerSlot(element, target.pointerMarked);
    // Owned objects go from the reader into the list directly, without a Value to carry them; plain
    // elements are written in place where the list hands out their addresses.
    const bool owned = element.code == TypeCode::kClass && element.holding == QuorvEngine::Holding::kOwned;
    const bool plain = IsPlainElement(element);
    // A list of objects keeps an object that could not be built as a hole, so that the elements after
    // it keep their places; a list of values has no room for one.
    const bool holdsObjects = element.code == TypeCode::kClass || element.code == TypeCode::kObject;
    std::string failure;

    if (list == nullptr || !list->IsArray())
    {
        Output::Msg("Looking at null!");
        member.CreateCollection(Instance(owner), 0, 0, &failure);
        failure = "the value is no list";
    }
    else if (list->Size() == 0)
        WithCollection(owner, member, [&](void* collection) { ops.Reset(collection, 0, 0, nullptr); });
    else if (Enter())
    {
        // The plain pointers of objects going straight into a plain list are looked up once the whole
        // list is read, by when the registry has long fetched what those lookups touch.
        const bool listResolves = owned && member.access().FieldAddress(static_cast<void*>(&owner)) != nullptr;
        const bool plainValues = plain && element.code != TypeCode::kRecord;
        const size_t listDeferred = m_deferred.size();
        WithCollection(owner, member, [&](void* collection) {
            ops.Reset(collection, 0, 0, nullptr);
            ops.Reserve(collection, list->Size());
            int32_t count = 0;
            list->ForEachElement([&](size_t, const Node& item) {
                // Plain values written in place, the usual case, before anything the general way needs.
                if (plainValues)
                    if (void* slot = ops.AppendInPlace(collection))
                    {
                        if (StoreInPlace(slot, element, item))
                        {
                            ++count;
                            return true;
                        }
                        ops.DropLast(collection);
                    }
                target.row = count;
                Value value;
                std::string error;
                if (pointers && item.IsString())
                    value = ResolvePointer(item.String(), target);  // none until the fix-up fills it
                else if (owned && item.IsObject())
                {
                    const size_t itemDeferred = m_deferred.size();
                    std::unique_ptr<Reflected> built =
                        BuildInstance(item, target.owner, target.project, value, listResolves);
                    if (m_aborted)
                        return false;
                    if (built != nullptr)
                    {
                        if (!ops.AppendOwned(collection, built, &error))
                        {
                            // The element is gone, and what it held with it: its waiting pointers
                            // may not be used (its objects took their registrations with them).
                            m_deferred.resize(itemDeferred);
                            failure = error;
                            return false;
                        }
                        ++count;
                        return true;
                    }
                    // An element whose object could not be built stays as a hole, so that the
                    // elements after it keep their places.
                    m_deferred.resize(itemDeferred);
                }
                else if (void* slot = plain ? ops.AppendInPlace(collection) : nullptr)
                {
                    const bool stored = StoreElement(slot, element, item, project);
                    if (m_aborted)
                        return false;
                    if (stored)
                    {
                        ++count;
                        return true;
                    }
                    // Not plainly of the element's type: the general way below converts or reports it.
                    ops.DropLast(collection);
                    value = ReadValue(item, element, target);
                    if (m_aborted)
                        return false;
                    if (value.IsNone() && item.IsObject() && !holdsObjects)
                        return true;
                }
                else
                {
                    value = ReadValue(item, element, target);
                    if (m_aborted)
                        return false;
                    if (value.IsNone() && item.IsObject() && !holdsObjects)
                        return true;
                }
                if (!ops.Append(collection, value, &error))
                {
                    failure = error;
                    return false;
                }
                ++count;
                return true;
            });
        });
        Leave();
        if (!m_aborted)
            ResolveDeferred(listDeferred);
    }
    if (m_aborted || failure.empty())
        return !m_aborted;
    std::string message = "Deserialize error converting JSON data " + failure;
    if (project != nullptr)
        message += " Parent: " + owner.GetType().fullName + ProjectSuffix(project);
    Output::ErrorMsg(message);
    return false;
}

template <class Node>
void Reader<Node>::FillArray(Reflected& owner, const MemberInfo& member, const Node& node, ProjectObject* project)
{
    const TypeRef& type = member.type();
    const TypeRef& element = *type.element;
    const TypeOps& ops = *type.ops;
    Target target;
    target.member = &member;
    target.owner = &owner;
    target.project = project;
    target.pointerMarked = Helpers::HasAttribute<EditPointer>(member);
    const bool pointers = IsPointerSlot(element, false);
    const bool fileNames = element.code == TypeCode::kString && Helpers::HasAttribute<EditFilename>(member);
    std::string failure;

    auto readCell = [&](const Node& item) -> Value {
        if (pointers && item.IsString())
            return ResolvePointer(item.String(), target);
        Value value = ReadValue(item, element, target);
        if (fileNames && value.IsString())
            return Value(JsonSerializer::MakeAbsoluteFilename(value.AsString()));
        return value;
    };

    if (!node.IsArray())
    {
        member.CreateCollection(Instance(owner), 0, 0, &failure);
        failure = "the value is no list";
    }
    else if (!Enter())
        return;
    else if (type.rank == 1)
    {
        // Plain elements are written in place, the usual case; one that does not plainly fit is put
        // back to its default and takes the general way, which converts or reports it.
        const bool plain = !fileNames && IsPlainElement(element);
        WithCollection(owner, member, [&](void* collection) {
            ops.Reset(collection, static_cast<int32_t>(node.Size()), 0, nullptr);
            node.ForEachElement([&](size_t index, const Node& item) {
                if (item.IsNull())
                    return true;
                target.row = static_cast<int32_t>(index);
                if (void* slot = plain ? ops.ElementAt(collection, target.row, -1) : nullptr)
                {
                    const bool stored = StoreElement(slot, element, item, project);
                    if (m_aborted)
                        return false;
                    if (stored)
                        return true;
                    element.ops->Zero(slot);
                }
                Value value = readCell(item);
                if (m_aborted)
                    return false;
                std::string error;
                if (!value.IsNone() && !ops.SetAt(collection, target.row, -1, value, &error))
                {
                    failure = error;
                    return false;
                }
                return true;
            });
        });
        Leave();
    }
    else
    {
        // Two dimensions: the rows are checked before anything is built.
        int32_t rows = static_cast<int32_t>(node.Size());
        int32_t columns = -1;
        bool shaped = true;
        node.ForEachElement([&](size_t, const Node& row) {
            if (!row.IsArray())
            {
                Output::ErrorMsg("Error in deserializing 2D array");
                shaped = false;
            }
            else if (columns < 0)
                columns = static_cast<int32_t>(row.Size());
            else if (static_cast<int32_t>(row.Size()) != columns)
            {
                Output::ErrorMsg("Error, 2D array with different sized rows");
                shaped = false;
            }
            return shaped;
        });
        if (rows == 0)
            failure = "a two-dimensional array needs at least one row";
        if (!shaped || rows == 0)
            member.CreateCollection(Instance(owner), 0, 0, nullptr);
        else
            WithCollection(owner, member, [&](void* collection) {
                ops.Reset(collection, rows, columns, nullptr);
                node.ForEachElement([&](size_t r, const Node& row) {
                    row.ForEachElement([&](size_t c, const Node& item) {
                        if (item.IsNull())
                            return true;
                        target.row = static_cast<int32_t>(r);
                        target.column = static_cast<int32_t>(c);
                        Value value = readCell(item);
                        if (m_aborted)
                            return false;
                        std::string error;
                        if (!value.IsNone() && !ops.SetAt(collection, target.row, target.column, value, &error))
                        {
                            failure = error;
                            return false;
                        }
                        return true;
                    });
                    return failure.empty() && !m_aborted;
                });
                if (!failure.empty())
                    ops.Reset(collection, 0, 0, nullptr);
            });
        Leave();
    }
    if (!failure.empty() && !m_aborted)
        Output::ErrorMsg("Deserialize error converting JSON data " + failure + ProjectSuffix(project));
}

template <class Node>
void Reader<Node>::FillDictionary(Reflected& owner, const MemberInfo& member, const Node& node, ProjectObject* project)
{
    const TypeRef& type = member.type();
    const TypeOps& ops = *type.ops;
    if (!node.IsObject())
    {
        // The stored data never holds this; the member stays empty and the read goes on.
        Output::ErrorMsg("JsonSerializer: " + MemberText(owner.GetType(), member) +
                         " is a dictionary, but the text holds no object for it; it is left empty");
        member.CreateCollection(Instance(owner), 0, 0, nullptr);
        return;
    }
    if (!Enter())
        return;
    const bool objectKeys = IsPointerSlot(*type.key, false) ||
                            (type.key->code == TypeCode::kClass && type.key->type() != nullptr &&
                             type.key->type()->IsA(EditableDataObject::StaticType()));
    Target valueTarget;
    valueTarget.project = project;
    Target keyTarget;
    keyTarget.project = project;
    // Objects a text-keyed dictionary owns go from the reader into it directly, without a Value to
    // carry them.
    const bool ownedElements =
        type.element->code == TypeCode::kClass && type.element->holding == QuorvEngine::Holding::kOwned;
    const bool ownedByText = ownedElements && type.key->code == TypeCode::kString;
    auto reportRefused = [&](std::string_view key, const std::string& error) {
        Output::ErrorMsg("JsonSerializer: " + MemberText(owner.GetType(), member) + " cannot take the entry " +
                         std::string(key) + " (" + error + "); the entry is left out");
    };
    WithCollection(owner, member, [&](void* collection) {
        ops.Reset(collection, 0, 0, nullptr);
        node.ForEachField([&](std::string_view key, const Node& item) {
            if (IsReservedKey(key))
                return true;
            Value value;
            if (ownedByText && item.IsObject())
            {
                std::unique_ptr<Reflected> built = BuildInstance(item, nullptr, project, value);
                if (m_aborted)
                    return false;
                if (built != nullptr)
                {
                    std::string error;
                    if (!ops.DictAddOwned(collection, key, built, &error))
                        reportRefused(key, error);
                    return true;
                }
            }
            else
                value = ReadValue(item, *type.element, valueTarget);
            if (m_aborted)
                return false;
            // An object that could not be built (reported) is left out rather than kept as an empty entry.
            if (ownedElements && item.IsObject() && value.IsNone())
                return true;
            Value keyValue;
            if (objectKeys)
            {
                EditableDataObject* registered = EditableDataObjectManager::GetRegisteredObject(key);
                if (registered == nullptr)
                {
                    EditableDataObjectManager::AddPendingFixup(Fixup::DictionaryKey(std::string(key), owner, member, value));
                    return true;
                }
                keyValue = Value(static_cast<Reflected*>(registered));
            }
            else
            {
                keyValue = ConvertPlain(Value(key), *type.key, keyTarget);
                if (keyValue.IsNone())
                    return true;  // reported by the conversion
            }
            std::string error;
            if (!ops.DictAdd(collection, keyValue, value, &error))
                reportRefused(key, error);
            return true;
        });
    });
    Leave();
}

template class Reader<DomNode>;
template class Reader<ValueNode>;

}  // namespace DataEditor::JsonForm
