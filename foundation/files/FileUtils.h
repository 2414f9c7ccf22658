#pragma once

#include "foundation/files/SearchOption.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The one place that reads whole files and tests for files and folders. Ordinary paths go to the
// file system. Paths into the packaged data folder of an application archive ("jar:file:///...")
// cannot be opened or listed as files: they are read as addresses, and their existence tests and
// listings are answered from the packaged-files manifest, a built-in text resource with one path
// per line relative to the packaged data folder.
//
// Static and main thread only. Failures are reported through the message front and answered with
// false, no bytes or empty text.
class FileUtils {
public:
    // Loads a built-in text resource by name; none when it does not exist.
    using ResourceTextLoader = std::function<std::optional<std::string>(std::string_view name)>;
    // Fetches an address whole (the engine's web request, run to its end). False with an error text
    // when the request failed.
    using UrlReader = std::function<bool(std::string_view url, std::vector<uint8_t>& bytes, std::string& error)>;

    static constexpr std::string_view c_manifestResource = "Manifests/StreamingAssetsManifest";

    // Start-up wiring of the foundation to the engine's folders; the game calls it once, first.
    static void Initialize();

    static bool ReadByteFile(std::string_view fileName, std::vector<uint8_t>& bytes);
    static std::optional<std::vector<uint8_t>> ReadByteFile(std::string_view fileName);
    static bool ReadTextFile(std::string_view fileName, std::string& text);

    static bool FileExists(std::string_view fileName);
    // Manifest look-up: exact and case-sensitive, after "\" is turned into "/".
    static bool StreamingAssetsFileExists(std::string_view fileName);
    static bool DirectoryExists(std::string_view path);
    // For packaged paths the search option is not applied: entries at every depth are taken, in
    // no order callers may rely on.
    static std::vector<std::string> DirectoryGetDirectories(std::string_view path, std::string_view searchPattern,
                                                            SearchOption searchOption);
    static std::vector<std::string> DirectoryGetFiles(std::string_view path, std::string_view searchPattern,
                                                      SearchOption searchOption);

    static std::string PathCombine(std::string_view first, std::string_view second);
    static std::string PathGetDirectoryName(std::string_view path);
    static std::string SanitizePathForCompare(std::string_view path);
    // "*" matches everything; any other pattern, lower-cased and without its "*", must end the path.
    static bool MatchSearchPattern(std::string_view path, std::string_view pattern);
    static bool IsStreamingAssetsPath(std::string_view path);

    static void EnsureStreamingAssetsManifestLoaded();

    // The default loader reads the engine's built-in text resources (Resources::Load).
    static void SetResourceTextLoader(ResourceTextLoader loader);
    // The default reader reads local "file://" and "jar:file://" addresses and fails every other one.
    static void SetUrlReader(UrlReader reader);

    // Forgets the manifest and puts the default loader and reader back.
    static void Reset();

private:
    static bool ReadUrl(std::string_view url, std::vector<uint8_t>& bytes, std::string& error);

    static inline bool m_streamingAssetsManifestLoaded = false;
    static inline std::set<std::string> m_streamingAssetsFiles;
    static inline std::vector<std::string> m_tempGetDirectoriesList;
};
