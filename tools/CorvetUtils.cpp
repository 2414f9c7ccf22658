/*
 * Developer helpers around level files: they cut names out of paths, list localisation bundles,
 * search folders, report memory use and write a level's description as text. Problems with
 * folders, writing or a level's load descriptor go to the output log, and the caller gets an empty
 * list, false or a shorter text. GetDebugObj only builds its text; storing it is a separate call
 * to SaveToDebugFile.
 */
#include "tools/CorvetUtils.h"

#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/assets/AssetBundle.h"
#include "engine/core/InvariantText.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/LogMessages.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/assets/AssetObjects.h"
#include "foundation/json/JsonSerializer.h"
#include "foundation/output/Output.h"
#include "game/assets/SimpleBundleObject.h"
#include "game/levels/LoadLevel.h"
#include "storydata/LevelObject.h"

using CommonTools::Output;
using QuorvEngine::FileSystem;

std::string CorvetUtils::GetFileNameWithoutExtension(std::string_view fileName)
{
    // The first dot counts, not the last: "intro.en.bundle" gives "intro". A name without a dot
    // comes back whole.
    const size_t dot = fileName.find('.');
    return std::string(dot == std::string_view::npos ? fileName : fileName.substr(0, dot));
}

std::string CorvetUtils::GetFileName(std::string_view path)
{
    // Only forward slashes separate; a path ending in one gives an empty name.
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string CorvetUtils::MemoryUsageText(int64_t bytes)
{
    // Two decimals, ties to even, shown without trailing zeros as the number's own text would be.
    const double megabytes = static_cast<double>(bytes) / 1048576.0;
    // Scaling by 100 before rounding keeps two decimals: 1572864 bytes are 1.5 MB, and 1.237 would
    // become 1.24.
    const double rounded = std::nearbyint(megabytes * 100.0) / 100.0;
    return fmt::format("Memory Usage: {} MB", rounded);
}

void CorvetUtils::PrintMemoryUsage()
{
    QuorvEngine::Debug::Log(MemoryUsageText(QuorvEngine::Profiler::GetTotalAllocatedMemoryLong()));
}

namespace {

std::vector<std::string> LocFilesInBundles()
{
    const std::string folder = QuorvEngine::Application::persistentDataPath() + "/Bundles/";
    if (!FileSystem::DirectoryExists(folder)) {
        Output::ErrorMsg("CorvetUtils: the folder " + folder + " does not exist");
        return {};
    }
    std::vector<std::string> found;
    for (std::string& path : FileSystem::GetFiles(folder))
        if (path.find("_loc") != std::string::npos)
            found.push_back(std::move(path));
    return found;
}

}  // namespace

std::vector<std::string> CorvetUtils::GetLevelFileNamesFromPersistantDataPath()
{
    std::vector<std::string> paths = LocFilesInBundles();
    for (std::string& path : paths) {
        // The search resumes at the place of the cut, because the rest of the text has moved
        // there: "a_loc_loc.x" becomes "a_loc.x", then "a.x".
        for (size_t at = path.find("_loc"); at != std::string::npos; at = path.find("_loc", at))
            path.erase(at, 4);
    }
    return paths;
}

std::vector<std::string> CorvetUtils::GetLevel_LOC_FileNamesFromPersistantDataPath() { return LocFilesInBundles(); }

std::optional<std::string> CorvetUtils::FindFileRecursivly(std::string_view fileName, std::string_view folder)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path root{std::string(folder)};
    // The status is taken without following links, so a root that is itself a link gives no
    // result, just like a missing folder or a plain file.
    if (!fs::is_directory(fs::symlink_status(root, error)))
        return std::nullopt;
    std::vector<fs::path> files;
    std::vector<fs::path> folders;
    // An error while listing ends the loop without failing the search; the entries gathered so far
    // are still looked at.
    for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        const fs::file_status status = it->symlink_status(error);
        if (error)
            break;
        if (fs::is_directory(status))
            folders.push_back(it->path());
        else if (!fs::is_symlink(status) || !fs::is_directory(it->status(error)))
            files.push_back(it->path());
    }
    // Sorted, so the answer does not depend on the file system's listing order.
    std::sort(files.begin(), files.end());
    std::sort(folders.begin(), folders.end());
    // This folder's own files come before its subfolders, so a match here wins over a deeper one.
    for (const fs::path& file : files) {
        const std::string full = file.generic_string();
        // Only the path is lowered, so fileName has to be given in lower case to match. It may
        // match anywhere in the path, folder names included, and the path returned keeps its own
        // case.
        if (QuorvEngine::ToLowerInvariant(full).find(fileName) != std::string::npos)
            return full;
    }
    // Each subfolder is searched to its full depth before the next one, and the first hit ends the
    // search.
    for (const fs::path& sub : folders)
        if (std::optional<std::string> found = FindFileRecursivly(fileName, sub.generic_string()))
            return found;
    return std::nullopt;
}

std::string CorvetUtils::GetDebugObj(const BrimorData::LevelObject& level)
{
    std::string text;
    // The lambda appends to text by reference, so the order of the calls below is the order of the
    // lines.
    auto line = [&text](std::string_view value) { text.append(value).append("\r\n"); };
    line(level.descriptionKey);
    line(level.nameKey);
    line(QuorvEngine::EnumValueName(level.location));
    const QuorvEngine::Texture2D* keyArt = level.keyArtTexture.get();
    // Without key art an empty line is still written, so the lines before the bundle part keep
    // their positions.
    line(keyArt != nullptr ? keyArt->name() : std::string());
    // These lines are left out altogether when no bundle is loaded, so the position of the load
    // descriptor's text varies.
    if (level.m_keyArtBundle && level.m_keyArtBundle->assetBundle) {
        QuorvEngine::AssetBundle* bundle = level.m_keyArtBundle->assetBundle.get();
        line(level.m_keyArtBundle->bundleName);
        line(bundle->name());
        if (QuorvEngine::Object* mainAsset = bundle->mainAsset())
            line(mainAsset->name());
    }
    // A level without a descriptor is logged, and the lines gathered so far are still returned.
    if (level.loadLevel)
        line(DataEditor::JsonSerializer::SerializeObject(*level.loadLevel, DataEditor::JsonFormat::kMinimal));
    else
        Output::ErrorMsg("CorvetUtils.GetDebugObj: the level " + level.nodeName + " has no load descriptor");
    return text;
}

bool CorvetUtils::SaveToDebugFile(std::string_view fileName, std::string_view content)
{
    // The folder lies beside the streaming assets folder, not inside it: with "/game/Data/Assets"
    // it is "/game/Data/CorvetTools/DebugFiles/". It has to exist already, as it is not created
    // here.
    const std::string folder =
        FileSystem::GetDirectoryName(QuorvEngine::Application::streamingAssetsPath()) + "/CorvetTools/DebugFiles/";
    if (!FileSystem::DirectoryExists(folder)) {
        Output::ErrorMsg("CorvetUtils.SaveToDebugFile: the folder " + folder + " does not exist");
        return false;
    }
    const std::string path = folder + std::string(fileName) + ".txt";
    if (!FileSystem::WriteAllText(path, content)) {
        Output::ErrorMsg("CorvetUtils.SaveToDebugFile: cannot write " + path);
        return false;
    }
    return true;
}
