#include "app/content/ContentBuilder.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/content/AssetManifestCheck.h"
#include "app/content/BakedAnimBuilder.h"
#include "app/content/BundleWriter.h"
#include "app/content/FontBuilder.h"
#include "app/content/GlobalSchemaWriter.h"
#include "app/content/LevelDataCheck.h"
#include "app/content/LocalizationBuilder.h"
#include "app/content/MessageTally.h"
#include "app/content/MiddlewareManifests.h"
#include "app/content/NameTagTable.h"
#include "app/content/StagedOutput.h"
#include "engine/platform/FileSystem.h"
#include "foundation/files/Encrypto.h"

using namespace QuorvEngine;


namespace BrimorContent {

namespace {

bool EndsWith(const std::string& text, const std::string& ending)
{
    return text.size() > ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// A bundle folder may carry "BitmapFonts.txt": one font a line, "Name TrueTypeFile PixelSize", the
// file taken from the DejaVu folder of fonts-dejavu-core. The fonts are rasterised beside a copy of
// the folder's files, which is then packed; the recipe itself does not ship.
constexpr const char* c_bitmapFontRecipe = "BitmapFonts.txt";
constexpr const char* c_dejavuFolder = "/usr/share/fonts/truetype/dejavu/";

bool RasteriseFonts(const std::string& recipe, const std::string& staging, std::string& error)
{
    std::string text;
    if (!FileSystem::ReadAllText(recipe, text))
    {
        error = "cannot read " + recipe;
        return false;
    }
    size_t start = 0;
    int lineNumber = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        char fontName[128] = {};
        char ttf[128] = {};
        int size = 0;
        if (std::sscanf(line.c_str(), "%127s %127s %d", fontName, ttf, &size) != 3)
        {
            error = recipe + ":" + std::to_string(lineNumber) + ": expected \"Name TrueTypeFile PixelSize\"";
            return false;
        }
        if (!BuildBitmapFont(std::string(c_dejavuFolder) + ttf, size, staging + "/" + fontName, error))
        {
            error = recipe + ":" + std::to_string(lineNumber) + ": " + error;
            return false;
        }
    }
    return true;
}

// A folder with a recipe (bitmap fonts, baked animation) is packed from a staging copy: what the
// recipes make, beside the folder's files less the recipes' own sources. The bundle's manifests, the
// made ones too, are read from the packed bundle as the game reads them.
bool PackBundleFolder(const std::string& folder, const std::string& outFile, std::string& error)
{
    const std::string fontRecipe = folder + "/" + c_bitmapFontRecipe;
    const bool fonts = FileSystem::FileExists(fontRecipe);
    const bool bake = FileSystem::FileExists(folder + "/" + c_bakedAnimationRecipe);
    if (!fonts && !bake)
        return PackFolder(folder, outFile, error) && CheckBundleManifests(folder, outFile, folder, error);
    const std::string staging = outFile + ".staging";
    FileSystem::DeleteDirectory(staging, true);
    if (!FileSystem::CreateDirectory(staging))
    {
        error = "cannot create " + staging;
        return false;
    }
    std::vector<std::string> sources{c_bitmapFontRecipe};
    bool made = (!bake || BakeBundleAnimation(folder, staging, sources, error)) && (!fonts || RasteriseFonts(fontRecipe, staging, error));
    for (const std::string& file : made ? FileSystem::GetFiles(folder, "*", true) : std::vector<std::string>())
    {
        const std::string relative = file.substr(folder.size() + 1);
        if (std::find(sources.begin(), sources.end(), relative) != sources.end())
            continue;
        std::vector<uint8_t> bytes;
        const std::string target = staging + "/" + relative;
        if (!FileSystem::CreateDirectory(FileSystem::GetDirectoryName(target)) || !FileSystem::ReadAllBytes(file, bytes) ||
            !FileSystem::WriteAllBytes(target, bytes))
        {
            error = "cannot copy " + file;
            made = false;
            break;
        }
    }
    made = made && PackFolder(staging, outFile, error) && CheckBundleManifests(staging, outFile, folder, error);
    FileSystem::DeleteDirectory(staging, true);
    return made;
}

// Copies a source folder into the build; the bundles it packs are added to bundles.
bool CopyTree(const std::string& from, const std::string& to, std::vector<BuiltBundle>& bundles, std::string& error)
{
    if (!FileSystem::CreateDirectory(to))
    {
        error = "cannot create " + to;
        return false;
    }
    for (const std::string& file : FileSystem::GetFiles(from, "*", false))
    {
        std::vector<uint8_t> bytes;
        std::string name = FileSystem::GetFileName(file);
        // Name-tag tables are authored as text pairs: "X.eb.txt" becomes the scrambled table "X.eb".
        if (EndsWith(name, ".eb.txt"))
        {
            std::string text;
            if (!FileSystem::ReadAllText(file, text) || !BuildNameTagTable(text, bytes, error))
            {
                error = file + ": " + (error.empty() ? "cannot be read" : error);
                return false;
            }
            std::string target = to + "/" + name.substr(0, name.size() - 4);
            if (!FileSystem::WriteAllBytes(target, bytes))
            {
                error = "cannot write " + target;
                return false;
            }
            continue;
        }
        // Story scripts are authored as plain text and ship scrambled: "X.et.txt" becomes "X.et.bytes".
        bool scramble = EndsWith(name, ".et.txt");
        if (scramble)
            name = name.substr(0, name.size() - 4) + ".bytes";
        std::string target = to + "/" + name;
        if (!FileSystem::ReadAllBytes(file, bytes) || (scramble && !Encrypto::EncryptoIt(bytes)) ||
            !FileSystem::WriteAllBytes(target, bytes))
        {
            error = "cannot copy " + file;
            return false;
        }
    }
    for (const std::string& folder : FileSystem::GetDirectories(from, "*", false))
    {
        std::string name = FileSystem::GetFileName(folder);
        if (EndsWith(name, ".bundle"))
        {
            const std::string bundle = to + "/" + name.substr(0, name.size() - 7);
            if (!PackBundleFolder(folder, bundle, error))
                return false;
            bundles.push_back({bundle, folder});
        }
        else if (!CopyTree(folder, to + "/" + name, bundles, error))
            return false;
    }
    return true;
}

// The build itself, into a folder of its own that nothing else reads.
bool BuildInto(const std::string& source, const std::string& out, std::string& error)
{
    const std::string packaged = out + "/StreamingAssets";
    const std::string resources = out + "/Resources";
    std::vector<BuiltBundle> bundles;
    for (const char* part : {"StreamingAssets", "Resources"})
    {
        std::string from = source + "/" + part;
        std::string to = out + "/" + part;
        if (FileSystem::DirectoryExists(from))
        {
            if (!CopyTree(from, to, bundles, error))
                return false;
        }
        else if (!FileSystem::CreateDirectory(to))
        {
            error = "cannot create " + to;
            return false;
        }
    }

    if (!CopyFallbackFont(resources, error))
        return false;
    if (!CheckResourceManifests(resources, source + "/Resources", error))
        return false;
    if (!BuildLocalization(source + "/Localization", packaged, error))
        return false;
    if (!WriteGlobalSchema(packaged, error))
        return false;
    if (!CheckMiddlewareManifests(packaged, error))
        return false;
    if (!CheckEntityTrees(bundles, resources, source + "/Resources", error))
        return false;

    std::vector<std::string> files = FileSystem::GetFiles(packaged, "*", true);
    std::string manifest;
    for (const std::string& file : files)
        manifest += file.substr(packaged.size() + 1) + "\n";
    if (!FileSystem::CreateDirectory(resources + "/Manifests") ||
        !FileSystem::WriteAllText(resources + "/Manifests/StreamingAssetsManifest.txt", manifest))
    {
        error = "cannot write the packaged-files manifest";
        return false;
    }
    return true;
}

}  // namespace

bool BuildContent(const std::string& source, const std::string& out, std::string& error)
{
    if (!FileSystem::DirectoryExists(source))
    {
        error = "no content folder at " + source;
        return false;
    }
    const std::string sources[] = {source + "/StreamingAssets", source + "/Resources", source + "/Localization"};
    if (std::none_of(std::begin(sources), std::end(sources), [](const std::string& folder) { return FileSystem::DirectoryExists(folder); }))
    {
        error = source + " holds none of StreamingAssets/, Resources/ and Localization/: it is no content folder";
        return false;
    }
    // The build replaces the parts it makes whole (and keeps whatever else the output holds): a source
    // folder in one of them would be lost, and one that holds them would be copied into itself.
    for (const std::string& made : {out + "/StreamingAssets", out + "/Resources"})
        for (const std::string& from : sources)
            if (PathHolds(made, from) || PathHolds(from, made))
            {
                error = "the output " + out + " and the sources " + source + " overlap (" + made + " and " + from + "); nothing is built";
                return false;
            }
    // A step that reports an error and carries on (a folder it cannot list, a file it cannot read)
    // leaves the build short of its sources as surely as one that stops.
    MessageTally::Scope tally;
    // Story data the game could not read is refused before anything is written.
    if (!CheckLevels(source + "/StreamingAssets", error))
        return false;
    // The build starts from nothing (a file removed from the sources leaves the build too) in a folder
    // beside the output, which takes the output's place only once it is whole: a build that fails
    // leaves the last good one as it was, for the game and for the next build.
    StagedOutput staged(out);
    if (!staged.Begin(error) || !BuildInto(source, staged.path(), error))
        return false;
    if (const int32_t errors = tally.tally().errors(); errors > 0)
    {
        error = std::to_string(errors) + " error(s) reported on the way, the first: " + tally.tally().firstError();
        return false;
    }
    return staged.Commit(error);
}

bool ScrambleFile(const std::string& in, const std::string& out, std::string& error)
{
    std::vector<uint8_t> bytes;
    if (!FileSystem::ReadAllBytes(in, bytes))
    {
        error = "cannot read " + in;
        return false;
    }
    Encrypto::EncryptoIt(bytes);
    if (!FileSystem::WriteAllBytes(out, bytes))
    {
        error = "cannot write " + out;
        return false;
    }
    return true;
}

}  // namespace BrimorContent
