/*
 * Builds and loads the numbered descriptions of stored classes. AddClass derives them from
 * reflected code types, following base classes and the classes that members hold. PostLoad does
 * the other half for stored descriptions: it rebuilds the list by id and lets each description
 * bind itself. LoadSchema joins the two, since AddClass first makes a schema of the schema
 * classes, and that one is used to read the file. Both that schema and the global one are held in
 * statics shared by all callers.
 */
#include "foundation/pbl/PBLSchema.h"

#include "foundation/files/FileUtils.h"
#include "foundation/output/Output.h"
#include "foundation/pbl/ProtoAttributes.h"
#include "foundation/pbl/ProtoHelpers.h"
#include "foundation/pbl/ProtoReadError.h"
#include "foundation/pbl/ProtoReflectingReader.h"

#include "engine/platform/Application.h"
#include "engine/reflect/TypeRegistry.h"

#include <exception>

#include <fmt/format.h>

using CommonTools::Output;

namespace ProtoBufLike {

QUORV_REGISTER_TYPE(PBLSchema, "ProtoBufLike.PBLSchema", QuorvEngine::Reflected)
{
    // Only the dictionary and the counter are stored, so the list indexed by id is empty after a
    // load until PostLoad fills it.
    type.Field("classDescriptionsDict", &PBLSchema::classDescriptionsDict).Mark(ProtoMemberAttribute::c_name, 1);
    type.Field("nextClassIndex", &PBLSchema::nextClassIndex).Mark(ProtoMemberAttribute::c_name, 2);
}

PBLClassDesc* PBLSchema::GetClassDesc(const QuorvEngine::TypeInfo& type) const
{
    return GetClassDesc(std::string_view(type.fullName));
}

PBLClassDesc* PBLSchema::GetClassDesc(std::string_view className) const
{
    auto it = classDescriptionsDict.find(std::string(className));
    return it != classDescriptionsDict.end() ? it->second.get() : nullptr;
}

// Ids follow the order in which classes are first reached, so reordering these calls or changing
// the members of the three types can change the ids a schema file is read with.
PBLSchema& PBLSchema::MakeSchemaSchema()
{
    s_schemaSchema = std::make_unique<PBLSchema>();
    s_schemaSchema->AddClass(PBLSchema::StaticType());
    s_schemaSchema->AddClass(PBLClassDesc::StaticType());
    s_schemaSchema->AddClass(PBLPropertyDesc::StaticType());
    return *s_schemaSchema;
}

// Adds the nearest concrete base first, then the type, then the classes its members hold. In an
// empty schema, a type B with base A and a member of class C gives A = 1, B = 2, C = 3, provided A
// holds no classes. A type that is already initialised is left as it is.
void PBLSchema::AddClass(const QuorvEngine::TypeInfo& type)
{
    if (type.isAbstract)
        return;

    PBLClassDesc* parent = nullptr;
    const QuorvEngine::TypeInfo* base = type.base;
    // Abstract types get no description, so the parent link must jump over them.
    while (base != nullptr && base->isAbstract)
        base = base->base;
    if (base != nullptr && !ProtoHelpers::IsStandardLibraryType(*base)) {
        PBLClassDesc* existing = GetClassDesc(*base);
        // Being present is not enough: a description may exist without having been bound to its
        // code type yet.
        if (existing == nullptr || !existing->m_initialized)
            AddClass(*base);
        parent = GetClassDesc(*base);
    }

    PBLClassDesc* desc = GetClassDesc(type);
    if (desc == nullptr) {
        // An id is the list position plus one. With 3 classes listed the next id must be 4, and
        // the new entry lands at index 3.
        if (classDescriptions.size() != nextClassIndex - 1)
            Output::BailMsg("Error with protobuf indexing");
        auto created = std::make_unique<PBLClassDesc>();
        created->className = type.fullName;
        created->nextPropertyIndex = 1;
        created->classId = nextClassIndex++;
        desc = created.get();
        classDescriptionsDict.emplace(type.fullName, std::move(created));
        classDescriptions.push_back(desc);
    }
    if (desc->m_initialized)
        return;

    desc->m_parent = parent;
    desc->m_type = &type;
    if (type.kind == QuorvEngine::TypeKind::kValueRecord)
        desc->m_refString = "ref ";
    // Set before the members are walked: a class that holds itself, directly or through others, is
    // then found initialised and the recursion ends.
    desc->m_initialized = true;

    for (PBMemberInfo& member : GetSerializedMembers(type)) {
        const QuorvEngine::TypeRef& element = *member.m_elementType;
        if (ProtoHelpers::IsCustomClassOrStruct(element)) {
            const PBLClassDesc* held = GetClassDesc(*element.type());
            if (held == nullptr || !held->m_initialized) {
                Output::Msg(fmt::format("    Member adding class {}.{}", desc->className, member.m_name));
                AddClass(*element.type());
            }
        }

        PBLPropertyDesc* property = nullptr;
        // Matched by name, so a property that is already described keeps its id and only has its
        // member bound again.
        auto named = desc->m_propertyNameDictionary.find(member.m_name);
        if (named != desc->m_propertyNameDictionary.end()) {
            property = named->second;
        } else {
            auto created = std::make_unique<PBLPropertyDesc>();
            created->name = member.m_name;
            const std::optional<ProtoMemberAttribute> tag = ProtoMemberAttribute::Of(*member.m_mi);
            created->protoId = tag ? tag->m_tag : desc->nextPropertyIndex;
            if (member.m_mi->HasMarking(ProtoRefAttribute::c_name) || member.m_isPointer)
                created->referenceType = ProtoHelpers::CleanTypeName(member.m_type->FullName());
            if (const std::optional<ProtoGamePrefixAttribute> prefix = ProtoGamePrefixAttribute::Of(*member.m_mi))
                created->gameSidePrefix = prefix->m_prefix;
            // Two members under one id could not be told apart in the data. The test comes before
            // either dictionary is changed.
            if (desc->m_propertyIdDictionary.count(created->protoId) != 0)
                Output::BailMsg(fmt::format("Error, property id {} is used twice in {}", created->protoId, desc->className));
            property = created.get();
            desc->m_propertyIdDictionary.emplace(property->protoId, property);
            desc->m_propertyNameDictionary.emplace(property->name, property);
            desc->properties.push_back(std::move(created));
            // Goes up by one per property whatever its tag: after tags 1 and 5 it stands at 3.
            ++desc->nextPropertyIndex;
            // Set for a new property only; binding a described one to its member leaves the flag
            // alone.
            m_dirty = true;
        }
        property->m_memberInfo = std::make_unique<PBMemberInfo>(member);
    }
}

// Works in two passes, so that the list by id is complete before any description's own PostLoad
// receives the schema.
void PBLSchema::PostLoad()
{
    // The list is indexed by id, so it is sized from the stored numbering; a numbering far beyond the
    // descriptions actually present is damage, not a schema.
    const std::size_t described = classDescriptionsDict.size();
    // Checked before the list is allocated. With 10 descriptions the limit is 1044, so a stored
    // index of 1045 is refused.
    if (nextClassIndex > 2 * described + 1024)
        throw ProtoReadError(
            fmt::format("The schema numbers {} classes but describes only {}", nextClassIndex - 1, described));
    // Starts from nulls, so ids without a description stay null and an occupied slot reveals a
    // duplicate.
    classDescriptions.assign(nextClassIndex, nullptr);
    for (auto& [name, desc] : classDescriptionsDict) {
        if (desc == nullptr)
            continue;
        // Id 0 has to be refused here because subtracting 1 below would wrap to a huge index.
        if (desc->classId == 0 || desc->classId > nextClassIndex)
            throw ProtoReadError(fmt::format("Class {} has id {}, outside 1 to {}", name, desc->classId, nextClassIndex));
        // A reference, so the assignment below fills the list itself. Id 7 uses index 6, and a
        // second class with id 7 finds it taken.
        PBLClassDesc*& slot = classDescriptions[desc->classId - 1];
        if (slot != nullptr)
            throw ProtoReadError(fmt::format("Classes {} and {} have the same id {}", slot->className, name, desc->classId));
        slot = desc.get();
    }
    for (auto& [name, desc] : classDescriptionsDict)
        if (desc != nullptr)
            desc->PostLoad(this);
}

std::unique_ptr<PBLSchema> PBLSchema::LoadSchema(std::string_view schemaFilename)
{
    std::vector<uint8_t> bytes;
    if (!FileUtils::ReadByteFile(schemaFilename, bytes)) {
        Output::ErrorMsg(fmt::format("Unable to reading schema {}", schemaFilename));
        return nullptr;
    }
    std::unique_ptr<PBLSchema> schema;
    try {
        // Built on first use and kept for later loads.
        if (s_schemaSchema == nullptr)
            MakeSchemaSchema();
        std::unique_ptr<ProtoReflectingReader> reader = ProtoReflectingReader::Deserialize(*s_schemaSchema, bytes);
        if (reader != nullptr)
            schema = reader->TakeRootObject<PBLSchema>();
        if (schema != nullptr) {
            schema->m_schemaFilename = std::string(schemaFilename);
            schema->PostLoad();
        }
    } catch (const std::exception& e) {
        Output::ErrorMsg(fmt::format("Error reading schema {}", schemaFilename));
        Output::ErrorMsg(e.what());
    }
    return schema;
}

// The previous global schema is replaced even when loading returns null.
void PBLSchema::LoadGlobalSchema(std::string_view schemaFilename)
{
    s_globalSchema = LoadSchema(schemaFilename);
}

std::string PBLSchema::GlobalSchemaPath()
{
    return QuorvEngine::Application::streamingAssetsPath() + "/" + c_globalSchemaFileName;
}

// Covers the type's own members only, since inherited ones belong to the base's description.
// Static members and members without the marking are left out.
std::vector<PBMemberInfo> PBLSchema::GetSerializedMembers(const QuorvEngine::TypeInfo& type)
{
    std::vector<PBMemberInfo> members;
    for (const QuorvEngine::MemberInfo* member : type.ownMembers())
        if (!member->isStatic() && member->HasMarking(ProtoMemberAttribute::c_name))
            members.emplace_back(*member);
    return members;
}

bool PBLSchema::HasAttribute(const QuorvEngine::MemberInfo& member, std::string_view attributeName)
{
    return member.HasMarking(attributeName);
}

const QuorvEngine::Marking* PBLSchema::GetCustomAttribute(const QuorvEngine::MemberInfo& member,
                                                          std::string_view attributeName)
{
    return member.FindMarking(attributeName);
}

const QuorvEngine::Marking* PBLSchema::GetCustomAttribute(const QuorvEngine::TypeInfo& type,
                                                          std::string_view attributeName, bool inherit)
{
    return type.FindMarking(attributeName, inherit);
}

} // namespace ProtoBufLike
