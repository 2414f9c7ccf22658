/*
 * Packs a folder into a zip bundle and lists what such a bundle holds. PackFolder picks the files,
 * refuses two that would share an asset name, and writes the rest under their paths relative to
 * the folder into a ".partial" file, which takes the place of outFile as the last step. DumpBundle
 * goes the other way, from an archive to a line of text per entry, and looks inside an entry when
 * its name alone leaves it a plain text asset. Both sort files with ClassifyAssetFile and give
 * false with a reason in error.
 */
#include "app/content/BundleWriter.h"

#include <simdjson.h>
#include <zip.h>

#include <algorithm>
#include <map>
#include <memory>

#include "app/content/StagedOutput.h"
#include "engine/assets/AssetObjects.h"
#include "engine/core/InvariantText.h"
#include "engine/platform/FileSystem.h"

using namespace QuorvEngine;

namespace BrimorContent {

namespace {
constexpr time_t c_fixedTime = 1577836800;  // 2020-01-01, so builds are reproducible

// The switch has no default, so a compiler can warn when a new kind lacks a name; the "?" is for a
// value outside the enum.
const char* KindName(AssetKind kind)
{
    switch (kind)
    {
        case AssetKind::kTextAsset: return "text";
        case AssetKind::kTemplate: return "template";
        case AssetKind::kScene: return "scene";
        case AssetKind::kMaterial: return "material";
        case AssetKind::kMesh: return "mesh";
        case AssetKind::kTexture: return "texture";
        case AssetKind::kAudioClip: return "audio";
        case AssetKind::kPostProcessingProfile: return "profile";
        case AssetKind::kAnimationClip: return "animation";
        case AssetKind::kAnimatorController: return "controller";
        case AssetKind::kShader: return "shader";
        case AssetKind::kAtlas: return "atlas";
        case AssetKind::kBitmapFont: return "font";
        case AssetKind::kDynamicFont: return "dynamic font";
        case AssetKind::kLightProbes: return "probes";
        case AssetKind::kShaderVariantCollection: return "shadervariants";
    }
    return "?";
}

// Whether an entry the game takes as a text asset (any file of no asset ending) holds text or other
// bytes (an archive, PBL story data, a baked animation), told by its start as file(1) does: no NUL,
// and UTF-8 but for a character cut at the end of what was read. False, with why, when it cannot be
// read.
bool EntryStartsAsText(zip_t* archive, zip_uint64_t index, bool& text, std::string& why)
{
    zip_file_t* entry = zip_fopen_index(archive, index, 0);
    if (entry == nullptr)
    {
        why = zip_strerror(archive);
        return false;
    }
    char start[4096];
    const zip_int64_t read = zip_fread(entry, start, sizeof start);
    // The message belongs to the open entry, so it is copied before zip_fclose frees it.
    if (read < 0)
        why = zip_file_strerror(entry);
    zip_fclose(entry);
    if (read < 0)
        return false;
    const size_t size = static_cast<size_t>(read);
    // An empty entry counts as text: the search ends where it starts, and no bytes are valid
    // UTF-8.
    text = std::find(start, start + size, '\0') == start + size;
    if (text)
    {
        bool valid = simdjson::validate_utf8(start, size);
        // A UTF-8 character has at most four bytes, so a cut one leaves at most three. A
        // three-byte character with two bytes inside the buffer fails whole and at cut 1, and
        // passes at cut 2. A read that does not fill the buffer gets no such leave, as its end is
        // taken for the end of the entry.
        for (size_t cut = 1; !valid && size == sizeof start && cut <= 3; ++cut)
            valid = simdjson::validate_utf8(start, size - cut);
        text = valid;
    }
    return true;
}
}  // namespace

bool PackFolder(const std::string& folder, const std::string& outFile, std::string& error, const std::vector<std::string>& leaveOut)
{
    if (!FileSystem::DirectoryExists(folder))
    {
        error = "no folder at " + folder;
        return false;
    }
    std::vector<std::string> files = FileSystem::GetFiles(folder, "*", true);
    // Done before the name check, so a file left out cannot clash with one that is packed. Paths
    // in leaveOut are matched against the full path, not the entry name.
    std::erase_if(files, [&](const std::string& file) {
        return std::any_of(leaveOut.begin(), leaveOut.end(), [&](const std::string& path) { return PathHolds(path, file); });
    });
    // Assets are asked for by name, case ignored, so two files of one name in one folder (a clip and
    // a controller both "FogDrift") would leave every lookup with whichever comes first and the other
    // unreachable, silently. Such a folder is refused with both files named.
    {
        std::map<std::string, std::string> byName;
        for (const std::string& file : files)
        {
            // Skips the slash between folder and file whether or not folder ends in one: "art" and
            // "art/" both turn "art/ui/a.png" into "ui/a.png".
            std::string entry = file.substr(folder.size() + (folder.back() == '/' ? 0 : 1));
            std::string::size_type slash = entry.rfind('/');
            const std::string name = ClassifyAssetFile(entry).name;
            // The key is the subfolder plus the asset name, in lower case. A clip FogDrift and a
            // controller fogdrift in "fx/" both give "fx/fogdrift", while the same name in another
            // subfolder is no clash.
            const std::string key =
                QuorvEngine::ToLowerInvariant((slash == std::string::npos ? std::string() : entry.substr(0, slash + 1)) + name);
            // A failed emplace keeps the earlier entry, which is how the message can name both
            // files.
            auto [it, added] = byName.emplace(key, entry);
            if (!added)
            {
                error = folder + ": " + it->second + " and " + entry + " are both the asset named \"" + name +
                        "\"; a lookup by that name could reach only one of them";
                return false;
            }
        }
    }
    FileSystem::CreateDirectory(FileSystem::GetDirectoryName(outFile));
    // Written beside the target, so the final rename stays in one folder; a leftover from an
    // earlier run is deleted first.
    std::string temporary = outFile + ".partial";
    FileSystem::DeleteFile(temporary);
    int code = 0;
    zip_t* archive = zip_open(temporary.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (archive == nullptr)
    {
        error = "cannot create " + temporary;
        return false;
    }
    // The buffers must live until zip_close writes them.
    std::vector<std::unique_ptr<std::vector<uint8_t>>> buffers;
    for (const std::string& file : files)
    {
        std::string entry = file.substr(folder.size() + (folder.back() == '/' ? 0 : 1));
        auto bytes = std::make_unique<std::vector<uint8_t>>();
        if (!FileSystem::ReadAllBytes(file, *bytes))
        {
            error = "cannot read " + file;
            zip_discard(archive);
            return false;
        }
        // The last argument, 0, tells libzip not to free the data, which stays with buffers.
        zip_source_t* source = zip_source_buffer(archive, bytes->data(), bytes->size(), 0);
        zip_int64_t index = source ? zip_file_add(archive, entry.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0)
        {
            // The archive takes over the source once it is added; after a failed add it is still
            // ours to free.
            if (source)
                zip_source_free(source);
            // The text comes from the archive, so it must be copied before zip_discard.
            error = "cannot add " + entry + ": " + zip_strerror(archive);
            zip_discard(archive);
            return false;
        }
        zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), c_fixedTime, 0);
        // Moving the pointer leaves the bytes where they are, so the address given to libzip stays
        // good.
        buffers.push_back(std::move(bytes));
    }
    // Also reached when leaveOut removed all the files.
    if (files.empty())
    {
        // An empty archive is still a valid bundle; libzip writes nothing for one, so say it ourselves.
        zip_discard(archive);
        // Four bytes are given and the language sets the other 18 to zero; all 22 are written.
        static const uint8_t c_emptyZip[22] = {0x50, 0x4b, 0x05, 0x06};
        if (!FileSystem::WriteAllBytes(temporary, std::span<const uint8_t>(c_emptyZip, sizeof c_emptyZip)))
        {
            error = "cannot write " + temporary;
            return false;
        }
    }
    else if (zip_close(archive) != 0)
    {
        // A failed zip_close leaves the archive open, so its message can still be read and it must
        // then be discarded.
        error = "cannot write " + temporary + ": " + zip_strerror(archive);
        zip_discard(archive);
        return false;
    }
    // Until this step an earlier bundle at outFile is untouched, so a failed pack does not leave
    // half a file in its place.
    if (!FileSystem::Rename(temporary, outFile, true))
    {
        error = "cannot replace " + outFile;
        return false;
    }
    return true;
}

// Lines are appended to what the caller passes in, and those added before a failure stay.
bool DumpBundle(const std::string& bundleFile, std::vector<std::string>& lines, std::string& error)
{
    int code = 0;
    // ZIP_CHECKCONS asks libzip for stricter consistency checks, so a damaged archive can be
    // refused here.
    zip_t* archive = zip_open(bundleFile.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (archive == nullptr)
    {
        // With no archive to ask, the reason has to be built from the code. The text belongs to
        // zerror, so it is copied into error before zip_error_fini.
        zip_error_t zerror;
        zip_error_init_with_code(&zerror, code);
        error = bundleFile + " is not a bundle: " + zip_error_strerror(&zerror);
        zip_error_fini(&zerror);
        return false;
    }
    zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i)
    {
        zip_stat_t stat;
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0)
            continue;
        std::string path = stat.name;
        // Listed as information about the bundle, without the size that asset lines carry.
        if (path == "bundle.json")
        {
            lines.push_back("info bundle " + path);
            continue;
        }
        AssetNaming naming = ClassifyAssetFile(path);
        const char* kind = KindName(naming.kind);
        // This kind says just that the ending is no known one, so the content decides between
        // "text" and "bytes".
        if (naming.kind == AssetKind::kTextAsset)
        {
            bool text = false;
            std::string why;
            if (!EntryStartsAsText(archive, static_cast<zip_uint64_t>(i), text, why))
            {
                error = bundleFile + ": the entry " + path + " cannot be read: " + why;
                zip_discard(archive);
                return false;
            }
            kind = text ? "text" : "bytes";
        }
        // The size is the uncompressed one, in bytes, so it does not shift with compression.
        lines.push_back(std::string(kind) + " " + naming.name + " " + path + " " + std::to_string(stat.size));
    }
    // Closes the archive without writing, which suits one opened for reading.
    zip_discard(archive);
    return true;
}

}  // namespace BrimorContent
