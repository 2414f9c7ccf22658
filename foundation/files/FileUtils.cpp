/*
 * Reads whole files and answers existence and listing questions, choosing a route by the form of
 * the path. Names starting with the archive prefix are looked up in a set of full paths, built
 * from the manifest on first need; other names go to FileSystem. The read methods test existence
 * first, then fetch names containing "://" through the replaceable URL reader and the rest from
 * disk. The manifest set, its loaded flag, the list buffer and the two replaceable functions are
 * static state shared between calls, and Reset returns them to their starting values.
 */
#include "foundation/files/FileUtils.h"

#include "foundation/files/PathGuard.h"
#include "foundation/files/Utf8.h"
#include "foundation/output/LogFile.h"
#include "foundation/output/Output.h"

#include "engine/assets/AssetObjects.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"

#include <algorithm>
#include <exception>

using CommonTools::Output;
using QuorvEngine::Application;
using QuorvEngine::FileSystem;

namespace {

// Built-in text resources come from the engine's resources folder.
std::optional<std::string> ReadResourceFile(std::string_view name)
{
    const auto* asset = QuorvEngine::Resources::Load<QuorvEngine::TextAsset>(name);
    if (asset == nullptr) {
        return std::nullopt;
    }
    return asset->text();
}

// Packaged files addressed by URL are local files here ("jar:file:///..." or "file:///..."); anything
// else needs the web-request facility, which is not in reach of this reader.
bool LocalUrlReader(std::string_view url, std::vector<uint8_t>& bytes, std::string& error)
{
    bytes.clear();
    std::string_view path;
    for (std::string_view scheme : {std::string_view("jar:file://"), std::string_view("file://")}) {
        if (url.substr(0, scheme.size()) == scheme) {
            path = url.substr(scheme.size());
            break;
        }
    }
    if (path.empty()) {
        error = "no web-request facility to read " + std::string(url);
        return false;
    }
    if (!FileSystem::ReadAllBytes(path, bytes)) {
        error = "cannot read " + std::string(path);
        return false;
    }
    return true;
}

FileUtils::ResourceTextLoader s_resourceTextLoader = ReadResourceFile;
FileUtils::UrlReader s_urlReader = LocalUrlReader;

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

bool EndsWith(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string TextOfBytes(const std::vector<uint8_t>& bytes)
{
    std::span<const uint8_t> data(bytes);
    // A leading UTF-8 byte order mark is dropped so that it does not become the first character of
    // the text; the size test keeps shorter files from being indexed past their end.
    if (data.size() >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF) {
        data = data.subspan(3);
    }
    return CommonTools::Utils::DecodeUtf8(data);
}

// A manifest line that could not have come from the build step: it would name something outside
// the packaged folder or hold bytes no path holds.
bool IsDamagedManifestLine(std::string_view line)
{
    if (!CommonTools::Utils::RelativePathProblem(line).empty()) {
        return true;
    }
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(line.data()), line.size());
    // Decoding replaces malformed bytes with U+FFFD, so a line that holds any no longer equals its
    // decoded form. The test relies on well-formed text coming back unchanged.
    return CommonTools::Utils::DecodeUtf8(bytes) != line;
}

} // namespace

void FileUtils::Initialize()
{
    // The log file's folder is the writable per-user folder of this platform.
    CommonTools::LogFile::SetApplicationDataFolder(Application::persistentDataPath());
}

bool FileUtils::ReadUrl(std::string_view url, std::vector<uint8_t>& bytes, std::string& error)
{
    bytes.clear();
    error.clear();
    const bool ok = s_urlReader(url, bytes, error);
    if (!ok && error.empty()) {
        error = "request failed";
    }
    // Bytes from a partly finished request are dropped, so a false result comes with an empty
    // array.
    if (!ok) {
        bytes.clear();
    }
    return ok;
}

// A file that does not exist gives false without a read error being logged; a read that fails
// after the existence test is logged. Exceptions derived from std::exception end here, and the
// array is empty on each false return.
bool FileUtils::ReadByteFile(std::string_view fileName, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    try {
        if (!FileExists(fileName)) {
            return false;
        }
        if (fileName.find("://") == std::string_view::npos) {
            if (!FileSystem::ReadAllBytes(fileName, bytes)) {
                Output::ErrorMsg("FileUtils::ReadByteFile() - Error (exception) could not read " + std::string(fileName));
                bytes.clear();
                return false;
            }
            return true;
        }
        const std::string url = SanitizePathForCompare(fileName);
        Output::Msg("FileUtils::ReadByteFile() - Reading bytes from " + url);
        std::string error;
        if (!ReadUrl(url, bytes, error)) {
            Output::ErrorMsg("FileUtils::ReadByteFile() - Error in FileUtils.ReadByteFile - " + error);
            return false;
        }
        Output::Msg("FileUtils::ReadByteFile() - Read bytes from " + url + ", size: " + std::to_string(bytes.size()));
        return true;
    } catch (const std::exception& failure) {
        Output::ErrorMsg("FileUtils::ReadByteFile() - Error (exception) " + std::string(failure.what()));
    }
    bytes.clear();
    return false;
}

// Wraps the other overload; a readable file of zero bytes gives an empty array, while nullopt
// means failure.
std::optional<std::vector<uint8_t>> FileUtils::ReadByteFile(std::string_view fileName)
{
    std::vector<uint8_t> bytes;
    if (!ReadByteFile(fileName, bytes)) {
        return std::nullopt;
    }
    return bytes;
}

bool FileUtils::ReadTextFile(std::string_view fileName, std::string& text)
{
    text.clear();
    try {
        if (!FileExists(fileName)) {
            return false;
        }
        if (fileName.find("://") != std::string_view::npos) {
            std::vector<uint8_t> bytes;
            std::string error;
            if (!ReadUrl(SanitizePathForCompare(fileName), bytes, error)) {
                return false;
            }
            text = TextOfBytes(bytes);
            return true;
        }
        // Read into a local so that a failed read leaves text empty.
        std::string raw;
        if (!FileSystem::ReadAllText(fileName, raw)) {
            Output::ErrorMsg("FileUtils::ReadTextFile() - Error (exception)could not read " + std::string(fileName));
            return false;
        }
        const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(raw.data()), raw.size());
        text = CommonTools::Utils::DecodeUtf8(bytes);
        return true;
    } catch (const std::exception& failure) {
        Output::ErrorMsg("FileUtils::ReadTextFile() - Error (exception)" + std::string(failure.what()));
    }
    text.clear();
    return false;
}

bool FileUtils::FileExists(std::string_view fileName)
{
    if (fileName.empty()) {
        return false;
    }
    if (IsStreamingAssetsPath(fileName)) {
        return StreamingAssetsFileExists(fileName);
    }
    return FileSystem::FileExists(fileName);
}

bool FileUtils::StreamingAssetsFileExists(std::string_view fileName)
{
    EnsureStreamingAssetsManifestLoaded();
    // Entries are stored in full, as packaged root plus manifest line, so the whole address is
    // looked up and not a relative name.
    return m_streamingAssetsFiles.count(SanitizePathForCompare(fileName)) != 0;
}

bool FileUtils::DirectoryExists(std::string_view path)
{
    if (!IsStreamingAssetsPath(path)) {
        return FileSystem::DirectoryExists(path);
    }
    EnsureStreamingAssetsManifestLoaded();
    const std::string folder = SanitizePathForCompare(path);
    // The manifest lists files only, so a folder counts as present when some entry begins with its
    // path; FileSystem is asked when none does.
    const bool listed = std::any_of(m_streamingAssetsFiles.begin(), m_streamingAssetsFiles.end(),
                                    [&](const std::string& entry) { return StartsWith(entry, folder); });
    return listed || FileSystem::DirectoryExists(path);
}

std::vector<std::string> FileUtils::DirectoryGetDirectories(std::string_view path, std::string_view searchPattern,
                                                            SearchOption searchOption)
{
    if (!IsStreamingAssetsPath(path)) {
        return FileSystem::GetDirectories(path, searchPattern, searchOption == SearchOption::AllDirectories);
    }
    const std::string folder = SanitizePathForCompare(path);
    m_tempGetDirectoriesList.clear();
    EnsureStreamingAssetsManifestLoaded();
    // Folders are derived from the parents of listed files: "root/a/b.txt" contributes "root/a".
    // The taken set keeps a folder holding several files from being listed more than once.
    std::set<std::string> taken;
    for (const std::string& entry : m_streamingAssetsFiles) {
        std::string directory = SanitizePathForCompare(PathGetDirectoryName(entry));
        if (StartsWith(directory, folder) && MatchSearchPattern(directory, searchPattern) &&
            taken.insert(directory).second) {
            m_tempGetDirectoriesList.push_back(std::move(directory));
        }
    }
    // The shared buffer is returned by value, so the caller's list survives the next packaged
    // listing, which clears the buffer.
    return m_tempGetDirectoriesList;
}

std::vector<std::string> FileUtils::DirectoryGetFiles(std::string_view path, std::string_view searchPattern,
                                                      SearchOption searchOption)
{
    if (!IsStreamingAssetsPath(path)) {
        return FileSystem::GetFiles(path, searchPattern, searchOption == SearchOption::AllDirectories);
    }
    const std::string folder = SanitizePathForCompare(path);
    m_tempGetDirectoriesList.clear();
    EnsureStreamingAssetsManifestLoaded();
    for (const std::string& entry : m_streamingAssetsFiles) {
        // The set holds each entry once, so no duplicate test is needed here.
        if (StartsWith(entry, folder) && MatchSearchPattern(entry, searchPattern)) {
            m_tempGetDirectoriesList.push_back(entry);
        }
    }
    return m_tempGetDirectoriesList;
}

std::string FileUtils::PathCombine(std::string_view first, std::string_view second)
{
    // One leading backslash is dropped, so "\x" joins as a relative part: "root" and "\x" give
    // "root/x". A leading "/" or a second backslash makes the part rooted, and it is returned
    // alone without the first path.
    if (!second.empty() && second.front() == '\\') {
        second.remove_prefix(1);
    }
    const bool secondRooted = !second.empty() && (second.front() == '/' || second.front() == '\\');
    if (first.empty() || secondRooted) {
        return std::string(second);
    }
    if (second.empty()) {
        return std::string(first);
    }
    std::string result(first);
    if (result.back() != '/' && result.back() != '\\') {
        result += '/';
    }
    result += second;
    return result;
}

std::string FileUtils::PathGetDirectoryName(std::string_view path)
{
    std::string directory = FileSystem::GetDirectoryName(path);
    // A platform that collapses repeated separators turns "file:///" into "file:/"; addresses need
    // all three back.
    const std::size_t collapsed = directory.find("file:/");
    if (collapsed != std::string::npos && directory.compare(collapsed, 8, "file:///") != 0) {
        directory.replace(collapsed, 6, "file:///");
    }
    return directory;
}

// Only separators change; case is kept, since manifest entries are compared exactly. Both the
// stored entries and the searched paths go through here, so a change of form must apply to both.
std::string FileUtils::SanitizePathForCompare(std::string_view path)
{
    std::string result(path);
    std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}

bool FileUtils::MatchSearchPattern(std::string_view path, std::string_view pattern)
{
    if (pattern == "*") {
        return true;
    }
    // Removing the stars leaves one suffix: "*.JSON" becomes ".json" and accepts "a/b.json". An
    // empty pattern, or one made only of stars, leaves an empty suffix, which ends every path.
    std::string suffix;
    for (const char c : pattern) {
        if (c != '*') {
            suffix += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        }
    }
    return EndsWith(path, suffix);
}

bool FileUtils::IsStreamingAssetsPath(std::string_view path)
{
    constexpr std::string_view prefix = "jar:file:///";
    if (path.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char c = path[i];
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != prefix[i]) {
            return false;
        }
    }
    return true;
}

void FileUtils::EnsureStreamingAssetsManifestLoaded()
{
    if (m_streamingAssetsManifestLoaded) {
        return;
    }
    // Marked first: a missing manifest is reported once, not on every test.
    m_streamingAssetsManifestLoaded = true;

    std::optional<std::string> text;
    // A std::exception from the loader is treated as a missing manifest, so lookups carry on with
    // an empty set.
    try {
        text = s_resourceTextLoader ? s_resourceTextLoader(c_manifestResource) : std::nullopt;
    } catch (const std::exception&) {
        text.reset();
    }
    if (!text) {
        Output::ErrorMsg("Error in FileUtils.StreamingAssetsFileExists - could not load streaming assets manifest from resources");
        return;
    }

    const std::string& root = Application::streamingAssetsPath();
    std::size_t damaged = 0;
    std::size_t firstDamaged = 0;
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    // The end is capped at the text size, so the last line needs no line break; start then moves
    // past the size and ends the loop. A "\r\n" pair gives an empty piece between its two
    // characters, which is skipped below.
    while (start <= text->size()) {
        const std::size_t end = std::min(text->find_first_of("\r\n", start), text->size());
        const std::string_view line = std::string_view(*text).substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (line.empty()) {
            continue;
        }
        if (IsDamagedManifestLine(line)) {
            firstDamaged = damaged == 0 ? lineNumber : firstDamaged;
            ++damaged;
            continue;
        }
        m_streamingAssetsFiles.insert(SanitizePathForCompare(PathCombine(root, line)));
    }
    if (damaged != 0) {
        Output::ErrorMsg("Error in FileUtils.StreamingAssetsFileExists - streaming assets manifest has {0} damaged "
                         "line(s), first at line {1}; they are ignored",
                         damaged, firstDamaged);
    }
}

// Replacing the loader does not reload a manifest that has been read. Set it before the first
// packaged lookup, or after Reset, which itself puts the default back. An empty function selects
// the default.
void FileUtils::SetResourceTextLoader(ResourceTextLoader loader)
{
    s_resourceTextLoader = loader ? std::move(loader) : ResourceTextLoader(ReadResourceFile);
}

void FileUtils::SetUrlReader(UrlReader reader)
{
    s_urlReader = reader ? std::move(reader) : UrlReader(LocalUrlReader);
}

void FileUtils::Reset()
{
    // With the flag down the next packaged lookup reads the manifest again; the set must be
    // emptied along with it, because loading only adds entries.
    m_streamingAssetsManifestLoaded = false;
    m_streamingAssetsFiles.clear();
    m_tempGetDirectoriesList.clear();
    s_resourceTextLoader = ReadResourceFile;
    s_urlReader = LocalUrlReader;
}
