#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QuorvEngine {
class Reflected;
}
namespace BrimorData {
class LevelObject;
}

// File and debugging helpers of the port. Level loading uses the name helper and the memory line in
// every build; the rest serve developers.
class CorvetUtils
{
public:
    CorvetUtils() = delete;

    // The part before the first "."; the whole name without one, empty when it starts with ".".
    static std::string GetFileNameWithoutExtension(std::string_view fileName);
    // The part after the last "/"; the whole path without one, empty when it ends with "/".
    static std::string GetFileName(std::string_view path);
    // "Memory Usage: <megabytes to two decimals> MB" to the engine log.
    static void PrintMemoryUsage();
    // The text PrintMemoryUsage writes for a number of bytes.
    static std::string MemoryUsageText(int64_t bytes);

    // Files directly in the persistent data folder + "/Bundles/" whose path holds "_loc": with every
    // "_loc" removed, and as they are. A missing folder is reported and gives none.
    static std::vector<std::string> GetLevelFileNamesFromPersistantDataPath();
    static std::vector<std::string> GetLevel_LOC_FileNamesFromPersistantDataPath();

    // Depth first: a match among the folder's own files wins over any subfolder. Folder links are
    // not followed, so a link back to an ancestor cannot make the search endless.
    static std::optional<std::string> FindFileRecursivly(std::string_view fileName, std::string_view folder);

    // A text dump of a level record, one "\r\n"-ended line per fact, its load descriptor as JSON last.
    static std::string GetDebugObj(const BrimorData::LevelObject& level);

    // Writes the content to the application data path + "/CorvetTools/DebugFiles/" + name + ".txt";
    // the folder must exist. False, reported, when it does not or the write fails.
    static bool SaveToDebugFile(std::string_view fileName, std::string_view content);
    static void SaveToDebugFile(std::string_view /*fileName*/, const QuorvEngine::Reflected* /*object*/) {}
};
