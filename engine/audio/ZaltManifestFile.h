#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Debug.h"
#include "engine/platform/FileSystem.h"

namespace QuorvEngine {

enum class ZaltManifestRead : uint8_t
{
    kUnreadable,  // the file could not be read
    kRefused,     // the reader found no manifest of its kind in it
    kRead,
};

// Reads one middleware manifest file with its reader, reporting in the engine log under who: an
// unreadable file and a refused text as errors, each finding of the reader as a warning.
template <class Data>
ZaltManifestRead ReadManifestFile(const std::string& path, std::string_view who, std::string_view kind,
                                  bool (*reader)(std::string_view, Data&, std::vector<std::string>&), Data& out)
{
    const std::string prefix = std::string(who) + ": ";
    std::string text;
    if (!FileSystem::ReadAllText(path, text))
    {
        Debug::LogError(prefix + "cannot read " + path);
        return ZaltManifestRead::kUnreadable;
    }
    std::vector<std::string> problems;
    bool read = reader(text, out, problems);
    for (const std::string& problem : problems)
        Debug::LogWarning(prefix + path + ": " + problem);
    if (!read)
    {
        Debug::LogError(prefix + path + " is no " + std::string(kind));
        return ZaltManifestRead::kRefused;
    }
    return ZaltManifestRead::kRead;
}

}  // namespace QuorvEngine
