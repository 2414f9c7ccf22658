#pragma once

#include <string>
#include <string_view>
#include <vector>

// The list of story-data sub-assets a level bundle carries: the text asset "stManifest", one sub-asset
// name a line. An entry may carry a folder; only its file name names the sub-asset. Entries whose file
// name ends in "pbl.bytes" are PBL, every other one is the JSON form.
class LevelManifest
{
public:
    static constexpr std::string_view c_manifestName = "stManifest";

    LevelManifest() = delete;

    // The entries in order: lines split at line feeds and carriage returns, empty lines left out.
    static std::vector<std::string> ReadEntries(std::string_view text);
    // Whether the entry is the manifest itself (such entries are skipped).
    static bool NamesManifest(std::string_view entry) { return entry.find(c_manifestName) != std::string_view::npos; }
    // The part after the last "/" or "\".
    static std::string EntryFileName(std::string_view entry);
    static bool IsProtoBufEntry(std::string_view fileName);
};
