#include "app/content/JsonPblConverter.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <unordered_set>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "engine/reflect/TypeInfo.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/json/JsonSerializer.h"
#include "foundation/pbl/PBLDeserializer.h"
#include "foundation/pbl/PBLGameSchema.h"
#include "foundation/pbl/PBLSchema.h"
#include "foundation/pbl/ProtoReflectingReader.h"
#include "foundation/pbl/ProtoWriter.h"

namespace BrimorContent {

namespace {

using QuorvEngine::Reflected;
using QuorvEngine::TypeInfo;

// Every class that occurs in the tree: a schema numbered from the root's class alone would miss the
// derived classes the lists hold.
void CollectTypes(const Reflected& object, std::vector<const TypeInfo*>& types, std::unordered_set<const Reflected*>& seen)
{
    if (!seen.insert(&object).second)
        return;
    const TypeInfo& type = object.GetType();
    if (std::find(types.begin(), types.end(), &type) == types.end())
        types.push_back(&type);
    for (const QuorvEngine::MemberInfo* member : type.Members())
        if (!member->isStatic())
            member->access().VisitOwned(static_cast<const void*>(&object), [&](const Reflected& owned) {
                CollectTypes(owned, types, seen);
            });
}

// The pointers a read queued are filled in; what stays open is named (the targets live in other files).
void FixUp()
{
    if (!DataEditor::EditableDataObjectManager::FixupPointers())
        DataEditor::EditableDataObjectManager::ShowFailedFixups();
}

bool Written(const std::string& file, std::string& error)
{
    std::error_code ignored;
    if (std::filesystem::exists(file, ignored))
        return true;
    error = "cannot write " + file;
    return false;
}

void Remove(const std::string& file)
{
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}

}  // namespace

bool PblToJson(const std::string& pblFile, const std::string& schemaFile, const std::string& jsonFile, std::string& error)
{
    std::unique_ptr<ProtoBufLike::PBLSchema> schema = ProtoBufLike::PBLSchema::LoadSchema(schemaFile);
    if (schema == nullptr)
    {
        error = "cannot read the schema " + schemaFile;
        return false;
    }
    std::unique_ptr<Reflected> root = ProtoBufLike::ProtoReflectingReader::DeserializeFromFile(schema.get(), pblFile);
    if (root == nullptr)
    {
        error = "cannot read " + pblFile + " as PBL under " + schemaFile;
        return false;
    }
    FixUp();
    Remove(jsonFile);
    if (!DataEditor::JsonSerializer::SerializeObject(*root, jsonFile, false))
    {
        Remove(jsonFile);
        error = "cannot write " + jsonFile;
        return false;
    }
    return true;
}

bool JsonToPbl(const std::string& jsonFile, const std::string& pblFile, const std::string& schemaFile, std::string& error)
{
    std::unique_ptr<Reflected> root = DataEditor::JsonSerializer::DeserializeObject(jsonFile);
    if (root == nullptr)
    {
        error = "cannot read " + jsonFile + " as the JSON form of data objects";
        return false;
    }
    FixUp();
    std::vector<const TypeInfo*> types;
    std::unordered_set<const Reflected*> seen;
    CollectTypes(*root, types, seen);
    Remove(schemaFile);
    Remove(pblFile);
    try
    {
        ProtoBufLike::PBLSchema schema;
        for (const TypeInfo* type : types)
            schema.AddClass(*type);
        ProtoBufLike::ProtoWriter::SerializeToFile(ProtoBufLike::PBLSchema::MakeSchemaSchema(), schema,
                                                   ProtoBufLike::PBLSchema::StaticType(), schemaFile);
        if (!Written(schemaFile, error))
            return false;
        ProtoBufLike::ProtoWriter::SerializeToFile(schema, *root, root->GetType(), pblFile);
    }
    catch (const std::exception& failure)
    {
        Remove(schemaFile);
        Remove(pblFile);
        error = std::string("cannot number the classes of ") + jsonFile + ": " + failure.what();
        return false;
    }
    if (!Written(pblFile, error))
    {
        Remove(schemaFile);
        return false;
    }
    return true;
}

bool JsonToGamePbl(const std::string& jsonFile, const std::string& pblFile, std::string& error)
{
    std::unique_ptr<Reflected> root = DataEditor::JsonSerializer::DeserializeObject(jsonFile);
    if (root == nullptr)
    {
        error = "cannot read " + jsonFile + " as the JSON form of data objects";
        return false;
    }
    FixUp();
    Remove(pblFile);
    const std::unique_ptr<ProtoBufLike::PBLSchema> schema = ProtoBufLike::PBLGameSchema::Build();
    if (schema == nullptr)
    {
        error = "the game's PBL schema cannot be built";
        return false;
    }
    if (schema->GetClassDesc(root->GetType()) == nullptr)
    {
        error = "class " + root->GetType().fullName + " of " + jsonFile + " has no number in the game's PBL tables";
        return false;
    }
    ProtoBufLike::ProtoWriter::SerializeToFile(*schema, *root, root->GetType(), pblFile);
    return Written(pblFile, error);
}

bool GamePblToJson(const std::string& pblFile, const std::string& jsonFile, std::string& error)
{
    std::vector<uint8_t> bytes;
    if (!QuorvEngine::FileSystem::ReadAllBytes(pblFile, bytes))
    {
        error = "cannot read " + pblFile;
        return false;
    }
    std::unique_ptr<Reflected> root = ProtoBufLike::PBLDeserializer::DeserializeFromBytes(bytes);
    if (root == nullptr)
    {
        error = "cannot read " + pblFile + " as the game's PBL story data";
        return false;
    }
    FixUp();
    Remove(jsonFile);
    if (!DataEditor::JsonSerializer::SerializeObject(*root, jsonFile, false))
    {
        Remove(jsonFile);
        error = "cannot write " + jsonFile;
        return false;
    }
    return true;
}

}  // namespace BrimorContent
