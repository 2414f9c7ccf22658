/*
 * Serves objects from the resources folder through one static index, which maps lower-case paths
 * to files and remembers weakly what was already made. A load turns the path into a key, tries the
 * remembered object, and otherwise reads the file and makes an object by its kind. The index is
 * filled on first use and again when the folder path changes or Refresh was called. No lock guards
 * it, so calls must not overlap across threads.
 */
#include "engine/assets/Resources.h"
#include "engine/core/InvariantText.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetManifests.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/EntityTreeReader.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/FileSystem.h"

namespace QuorvEngine {

namespace {

struct ResourceIndex
{
    std::string folder;
    // Separate from the file map, because a missing folder gives an empty index that still counts
    // as built.
    bool built = false;
    std::unordered_map<std::string, std::string> files;          // lower-case path without ending -> file
    // Weak, so the index keeps no link alive; an entry counts only while its link exists and has a
    // target.
    std::unordered_map<std::string, std::weak_ptr<ObjectLink>> loaded;  // what is in memory, by the same key
};

// A rebuild also drops the remembered objects, so the next load of a name makes a new object even
// if an earlier one still exists.
ResourceIndex& Index()
{
    static ResourceIndex s_index;
    const std::string& folder = Application::resourcesPath();
    if (!s_index.built || s_index.folder != folder)
    {
        s_index.folder = folder;
        s_index.built = true;
        s_index.files.clear();
        s_index.loaded.clear();
        if (!folder.empty() && FileSystem::DirectoryExists(folder))
            for (const std::string& file : FileSystem::GetFiles(folder, "*", true))
            {
                // Skips the folder and the slash after it, which needs a folder path without a
                // slash at its end.
                std::string relative = file.substr(folder.size() + 1);
                AssetNaming naming = ClassifyAssetFile(relative);
                size_t slash = relative.find_last_of('/');
                // Joins the directory with the classified name: "UI/" and "Pause" give the key
                // "ui/pause".
                std::string key = ToLowerInvariant(slash == std::string::npos ? naming.name : relative.substr(0, slash + 1) + naming.name);
                s_index.files.emplace(key, file);  // the first file of a name wins, as listings are sorted
            }
    }
    return s_index;
}

}  // namespace

// Null comes back for a name without a file, a file that cannot be read, a scene, or content that
// makes no object.
Object* Resources::Load(std::string_view path)
{
    ResourceIndex& index = Index();
    // The resources folder is the root of every path: "/UI/Pause" is "UI/Pause".
    if (path.starts_with('/'))
        path.remove_prefix(1);
    std::string key = ToLowerInvariant(path);
    if (auto found = index.loaded.find(key); found != index.loaded.end())
        if (auto link = found->second.lock(); link && link->target)
            return link->target;
    auto file = index.files.find(key);
    if (file == index.files.end())
        return nullptr;
    std::vector<uint8_t> bytes;
    if (!FileSystem::ReadAllBytes(file->second, bytes))
    {
        Debug::LogError("Resources.Load: cannot read " + file->second);
        return nullptr;
    }
    AssetNaming naming = ClassifyAssetFile(file->second);
    Object* made = nullptr;
    switch (naming.kind)
    {
        case AssetKind::kTextAsset:
            made = AssetStore::Instance().Add(std::make_unique<TextAsset>(naming.name, std::move(bytes)), nullptr);
            break;
        case AssetKind::kTemplate:
            made = EntityTreeReader::ReadTemplate(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                                  naming.name, file->second);
            break;
        case AssetKind::kScene: return nullptr;
        default:
            if (auto object = ReadAssetObject(naming.kind, naming.name, file->second, bytes))
                made = AssetStore::Instance().Add(std::move(object), nullptr);
            break;
    }
    // Overwrites an entry whose object is gone. A failed load is not remembered, so the next call
    // reads the file again.
    if (made != nullptr)
        index.loaded[key] = made->link();
    return made;
}

void Resources::UnloadAsset(Object* asset)
{
    if (asset == nullptr)
        return;
    if (dynamic_cast<Entity*>(asset) != nullptr)
    {
        Debug::LogError("Resources.UnloadAsset: entity templates cannot be unloaded this way");
        return;
    }
    // The index entry stays; Load checks the link before it uses it.
    AssetStore::Instance().Unload(asset);
}

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets()
{
    auto op = std::make_shared<AsyncOperation>();
    Engine* engine = Engine::Current();
    // Holds the operation by shared pointer, so it survives until the work runs even if the caller
    // drops it.
    auto work = [op] {
        AssetStore::Instance().UnloadUnused();
        op->Complete();
    };
    // Without an engine there are no frames to wait for, so the returned operation is already
    // complete.
    if (engine != nullptr)
        engine->ScheduleAfterFrames(1, work);
    else
        work();
    return op;
}

// The folder is read again at the next Load, not here.
void Resources::Refresh() { Index().built = false; }

}  // namespace QuorvEngine
