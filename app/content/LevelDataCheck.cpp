/*
 * Reads the story data of level bundles and refuses the first fault found in it. CheckLevels
 * gathers the ids of the game's data once, then runs CheckLevelData on one bundle folder after
 * another. That goes through WithLevelData, which reads the manifest's entries into the shared
 * EditableDataObjectManager registry, lets a callback work on them and empties the registry again.
 * Text is scanned for syntax and class names before it is deserialized, and pointers are fixed up
 * only once the level's entries are all in.
 */
#include "app/content/LevelDataCheck.h"

#include <functional>
#include <memory>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "app/content/MessageTally.h"
#include "engine/platform/FileSystem.h"
#include "engine/reflect/Reflected.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/json/JsonSerializer.h"
#include "foundation/json/JsonSyntaxScanner.h"
#include "game/levels/LevelManifest.h"

namespace BrimorContent {

namespace {

using DataEditor::JsonSerializer;
using DataEditor::JsonSyntaxScanner;

// The syntax and the class names of one entry, with the place of the first fault.
bool CheckText(const std::string& file, const std::string& text, std::string& error)
{
    std::string unknownType;
    size_t unknownAt = 0;
    // One scan serves both checks: the callback notes the first unresolvable type name while
    // FirstFault looks for broken syntax. A syntax fault is reported in preference, even when the
    // unknown type stands earlier in the text.
    const size_t fault = JsonSyntaxScanner::FirstFault(text, JsonSerializer::c_maxDepth,
                                                       [&](std::string_view key, std::string_view value, size_t offset) {
                                                           if (unknownType.empty() && key == JsonSerializer::TYPE_SPECIFIER &&
                                                               JsonSerializer::ResolveType(value) == nullptr)
                                                           {
                                                               unknownType = value;
                                                               unknownAt = offset;
                                                           }
                                                       });
    if (fault != JsonSyntaxScanner::c_whole)
    {
        error = file + ": not valid JSON at " + JsonSyntaxScanner::Place(text, fault);
        return false;
    }
    if (!unknownType.empty())
    {
        error = file + ": the type " + unknownType + " at " + JsonSyntaxScanner::Place(text, unknownAt) + " is no class of the game";
        return false;
    }
    return true;
}

bool EndsWith(const std::string& text, std::string_view ending)
{
    // The sizes are compared first: for a text shorter than the ending the subtraction would wrap
    // round and compare would throw.
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// The ids of the game's own data, which a level's pointers may name: only the texts a reader would
// take whole count; what is wrong with the others is not this check's to say.
std::unordered_set<std::string> GameDataIds(const std::string& dataFolder)
{
    std::unordered_set<std::string> ids;
    if (!QuorvEngine::FileSystem::DirectoryExists(dataFolder))
        return ids;
    for (const std::string& file : QuorvEngine::FileSystem::GetFiles(dataFolder, "*", true))
    {
        std::string text;
        if (!EndsWith(file, ".et.txt") || !QuorvEngine::FileSystem::ReadAllText(file, text))
            continue;
        // Ids are held back until the scan is over, as the callback sees them before a later fault
        // is known; a file broken halfway adds none.
        std::vector<std::string> found;
        const size_t fault = JsonSyntaxScanner::FirstFault(text, JsonSerializer::c_maxDepth,
                                                           [&](std::string_view key, std::string_view value, size_t) {
                                                               if (key == "uniqueId")
                                                                   found.emplace_back(value);
                                                           });
        if (fault == JsonSyntaxScanner::c_whole)
            ids.insert(found.begin(), found.end());
    }
    return ids;
}

// Fixup runs inside the callback, while the level's objects are still registered. The game's data
// is not read into the registry here, so a pointer into it fails fixup too and is forgiven through
// gameDataIds: with failed ids a and b and only a in the set, b is reported.
bool CheckLevelData(const std::string& bundleFolder, const std::unordered_set<std::string>& gameDataIds, std::string& error)
{
    std::string missing;
    const bool read = WithLevelData(bundleFolder, [&](std::string&) {
        if (!DataEditor::EditableDataObjectManager::FixupPointers())
            for (const std::string& id : DataEditor::EditableDataObjectManager::FailedFixupIds())
                if (gameDataIds.count(id) == 0)
                {
                    missing = id;
                    break;
                }
        // True even when an id is missing, so that a false from WithLevelData means a failed read,
        // whose error is already set.
        return true;
    }, error);
    if (!read)
        return false;
    if (!missing.empty())
    {
        error = bundleFolder + ": a pointer of the level's story data names the id " + missing +
                ", which no object of the level or of the game's data holds";
        return false;
    }
    return true;
}

}  // namespace

bool WithLevelData(const std::string& bundleFolder, const std::function<bool(std::string& error)>& use, std::string& error)
{
    const std::string manifestFile = bundleFolder + "/" + std::string(LevelManifest::c_manifestName) + ".txt";
    if (!QuorvEngine::FileSystem::FileExists(manifestFile))
        return true;
    std::string manifest;
    if (!QuorvEngine::FileSystem::ReadAllText(manifestFile, manifest))
    {
        error = "cannot read " + manifestFile;
        return false;
    }
    // The level's objects are read into the registry together, as the game reads them, so that a
    // pointer from one entry into another finds its target; they leave it again before the next level.
    std::vector<std::unique_ptr<QuorvEngine::Reflected>> read;
    // The registry is emptied before the objects read into it are destroyed. Each way out after
    // this point has to call release, or the next level would meet this one's objects.
    auto release = [&read]() {
        DataEditor::EditableDataObjectManager::Clear();
        read.clear();
    };
    for (const std::string& entry : LevelManifest::ReadEntries(manifest))
    {
        const std::string file = bundleFolder + "/" + entry;
        // Passed over are an entry naming the manifest itself, protobuf entries, which do not go
        // through the JSON reader, and files the folder lacks.
        if (LevelManifest::NamesManifest(entry) || LevelManifest::IsProtoBufEntry(entry) || !QuorvEngine::FileSystem::FileExists(file))
            continue;
        std::string text;
        if (!QuorvEngine::FileSystem::ReadAllText(file, text))
        {
            error = "cannot read " + file;
            release();
            return false;
        }
        if (!CheckText(file, text, error))
        {
            release();
            return false;
        }
        // Each entry gets a fresh tally, in place before deserializing, since the reader may
        // report an error to the output and still return an object; a root alone does not prove a
        // whole read.
        MessageTally::Scope tally;
        std::unique_ptr<QuorvEngine::Reflected> root = JsonSerializer::DeserializeJsonObject(text, file);
        const bool readWhole = root != nullptr && tally.tally().errors() == 0;
        if (root != nullptr)
            read.push_back(std::move(root));
        if (!readWhole)
        {
            error = file + ": the story data cannot be read whole (the errors above say why)";
            release();
            return false;
        }
    }
    // The answer is kept so that the objects can be released after use has finished; use must not
    // hold on to them.
    const bool used = use(error);
    release();
    return used;
}

bool CheckLevels(const std::string& streamingAssetsSource, std::string& error)
{
    if (!QuorvEngine::FileSystem::DirectoryExists(streamingAssetsSource))
        return true;
    const std::unordered_set<std::string> ids = GameDataIds(streamingAssetsSource + "/Data");
    // Bundles are looked for at any depth below the source, and the first bad one ends the search.
    for (const std::string& folder : QuorvEngine::FileSystem::GetDirectories(streamingAssetsSource, "*", true))
        if (EndsWith(folder, ".bundle") && !CheckLevelData(folder, ids, error))
            return false;
    return true;
}

}  // namespace BrimorContent
