/*
 * Converts data object trees between PBL and JSON, in both directions, either under a schema file
 * or under the game's own PBL tables. Each conversion first refuses an output that is also an
 * input, reads the tree, fills in its pointers, removes the old output and writes the new one. The
 * reads share the state of EditableDataObjectManager, which is why pointers are fixed up right
 * after a read. JsonToPbl also reads its result back and compares it with what it was given.
 */
#include "app/content/JsonPblConverter.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <initializer_list>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "engine/reflect/TypeInfo.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/json/JsonSerializer.h"
#include "foundation/pbl/PBLClassDesc.h"
#include "foundation/pbl/PBLDeserializer.h"
#include "foundation/pbl/PBLGameSchema.h"
#include "foundation/pbl/PBLSchema.h"
#include "foundation/pbl/ProtoReflectingReader.h"
#include "foundation/pbl/ProtoWriter.h"
#include "app/content/StagedOutput.h"

namespace BrimorContent {

namespace {

using QuorvEngine::Reflected;
using QuorvEngine::TypeInfo;

// The pointers a read queued are filled in; what stays open is named (the targets live in other files).
void FixUp()
{
    // An open pointer does not fail the conversion; the callers go on with the tree as it is.
    if (!DataEditor::EditableDataObjectManager::FixupPointers())
        DataEditor::EditableDataObjectManager::ShowFailedFixups();
}

// Existence stands for success here, which means something only because the callers remove the old
// output before they write. A query that fails counts as no file instead of throwing.
bool Written(const std::string& file, std::string& error)
{
    std::error_code ignored;
    if (std::filesystem::exists(file, ignored))
        return true;
    error = "cannot write " + file;
    return false;
}

// A file that is not there is no error, so this serves both before a write and after a failed one.
void Remove(const std::string& file)
{
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}

// A schema read from a file has no parent links, and a writer under it would write only each object's
// most derived section, losing the members of its bases (a data object's unique id). The links are
// put in as numbering them gave them: the nearest base the schema describes.
void LinkParents(ProtoBufLike::PBLSchema& schema)
{
    // Links already set are kept. If C derives from B and B from A, and the schema describes only
    // C and A, C gets A as its parent; a class with no described base stays without one.
    for (auto& [name, desc] : schema.classDescriptionsDict)
        if (desc != nullptr && desc->type() != nullptr && desc->m_parent == nullptr)
            for (const TypeInfo* base = desc->type()->base; base != nullptr; base = base->base)
                if (ProtoBufLike::PBLClassDesc* parent = schema.GetClassDesc(*base))
                {
                    desc->m_parent = parent;
                    break;
                }
}

// The tree's JSON text, the form two trees are compared in.
std::string TreeText(const Reflected& root)
{
    return DataEditor::JsonSerializer::SerializeObject(root, DataEditor::JsonFormat::kStreamlined);
}

// The line on which two texts first differ, counted from 1.
size_t FirstDifferentLine(const std::string& a, const std::string& b)
{
    const auto [left, right] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    (void)right;
    return 1 + static_cast<size_t>(std::count(a.begin(), left, '\n'));
}

}  // namespace

bool PblToJson(const std::string& pblFile, const std::string& schemaFile, const std::string& jsonFile, std::string& error)
{
    // The output is deleted before it is written, so an output that is also an input would destroy
    // its own source.
    if (!OutputIsNoInput(jsonFile, {&pblFile, &schemaFile}, error))
        return false;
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
    // The old output goes only once the tree is read, so an unreadable input or schema leaves it
    // in place.
    Remove(jsonFile);
    if (!DataEditor::JsonSerializer::SerializeObject(*root, jsonFile, false))
    {
        // Whatever a failed write left behind is taken away, so that no partial JSON passes for a
        // result.
        Remove(jsonFile);
        error = "cannot write " + jsonFile;
        return false;
    }
    return true;
}

bool JsonToPbl(const std::string& jsonFile, const std::string& schemaFile, const std::string& pblFile, std::string& error)
{
    if (!OutputIsNoInput(pblFile, {&jsonFile, &schemaFile}, error))
        return false;
    std::unique_ptr<ProtoBufLike::PBLSchema> schema = ProtoBufLike::PBLSchema::LoadSchema(schemaFile);
    if (schema == nullptr)
    {
        error = "cannot read the schema " + schemaFile;
        return false;
    }
    std::unique_ptr<Reflected> root = DataEditor::JsonSerializer::DeserializeObject(jsonFile);
    if (root == nullptr)
    {
        error = "cannot read " + jsonFile + " as the JSON form of data objects";
        return false;
    }
    FixUp();
    // The root is checked before the old output is removed; a root class without a number leaves
    // that file untouched.
    if (schema->GetClassDesc(root->GetType()) == nullptr)
    {
        error = "class " + root->GetType().fullName + " of " + jsonFile + " has no number in the schema " + schemaFile;
        return false;
    }
    // Taken after FixUp and before the tree is released below; it is the reference the file read
    // back is measured against.
    const std::string readText = TreeText(*root);
    // Must come before the write, or the members of base classes would be missing from the file.
    LinkParents(*schema);
    Remove(pblFile);
    // A failure the writer throws is turned into the error text, and the file it may have begun is
    // removed.
    try
    {
        ProtoBufLike::ProtoWriter::SerializeToFile(*schema, *root, root->GetType(), pblFile);
    }
    catch (const std::exception& failure)
    {
        Remove(pblFile);
        error = std::string("cannot write ") + jsonFile + " under the schema " + schemaFile + ": " + failure.what();
        return false;
    }
    if (!Written(pblFile, error))
        return false;
    // A class or member the schema does not number is left out of the file without a word; the file
    // read back must give the tree that was read, or it is no copy of it.
    root.reset();
    // The first tree and the manager's state are dropped before the second read, so that the
    // comparison rests on what the file holds and not on objects left from the JSON.
    DataEditor::EditableDataObjectManager::Clear();
    std::unique_ptr<Reflected> back = ProtoBufLike::ProtoReflectingReader::DeserializeFromFile(schema.get(), pblFile);
    // The reference text was made with its pointers filled in, so this tree needs the same step
    // before its text is compared.
    if (back != nullptr)
        FixUp();
    const std::string writtenText = back != nullptr ? TreeText(*back) : std::string();
    // The null test comes first: a file that cannot be read back fails whatever the texts are.
    if (back == nullptr || writtenText != readText)
    {
        Remove(pblFile);
        error = "the PBL written under " + schemaFile + " does not hold the tree of " + jsonFile +
                (back == nullptr ? std::string(" (it cannot be read back)")
                                 : " (they part at line " + std::to_string(FirstDifferentLine(readText, writtenText)) +
                                       " of its JSON form)") +
                "; nothing is written";
        return false;
    }
    return true;
}

// The schema is numbered in memory here and not loaded from a file, so LinkParents is not called.
// Success means that the file exists after the write; the tree is not read back as in JsonToPbl.
bool JsonToGamePbl(const std::string& jsonFile, const std::string& pblFile, std::string& error)
{
    if (!OutputIsNoInput(pblFile, {&jsonFile}, error))
        return false;
    std::unique_ptr<Reflected> root = DataEditor::JsonSerializer::DeserializeObject(jsonFile);
    if (root == nullptr)
    {
        error = "cannot read " + jsonFile + " as the JSON form of data objects";
        return false;
    }
    FixUp();
    // Unlike in JsonToPbl, the old output goes before the schema and the root class are checked,
    // so a failure there leaves no file at all.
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

// Needs no schema argument, as the deserialiser is given nothing but the bytes.
bool GamePblToJson(const std::string& pblFile, const std::string& jsonFile, std::string& error)
{
    if (!OutputIsNoInput(jsonFile, {&pblFile}, error))
        return false;
    std::vector<uint8_t> bytes;
    // Reading the bytes apart from decoding them lets the error tell a file that cannot be opened
    // from one that is not story data.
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
