/*
 * Opens zip archives held in memory, lists their entries and turns an entry into an engine object
 * when it is first asked for. Every way of loading a bundle ends in Open, which refuses a path
 * already open, checks the archive and its claimed sizes, and hands the bundle to the asset store.
 * Assets are then found by FindEntry and built by Materialise, which remembers the object in its
 * entry. The bundle tracks its templates itself and adds other assets to the store, so Unload
 * deals with the two separately. Unload also frees the bundle, after which its pointer is dead.
 */
#include "engine/assets/AssetBundle.h"
#include "engine/core/InvariantText.h"

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <simdjson.h>

#include "engine/assets/AssetManifests.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/EntityTreeReader.h"
#include "engine/core/Engine.h"
#include "engine/platform/Debug.h"
#include "engine/platform/FileSystem.h"
#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(AssetBundle, "QuorvEngine.AssetBundle", Object) {}

namespace {

// Bundles keep this list so that one file is never open twice, as the game's loaders expect.
std::vector<AssetBundle*>& OpenBundles()
{
    // The pointers own nothing: Open adds a bundle once it is complete, and the destructor takes
    // it out.
    static std::vector<AssetBundle*> s_open;
    return s_open;
}

// Why the archive's entries cannot be held, or empty text when they can: each must state its size, and
// together they must fit the budget (the sizes are the archive's own claims, which reading checks).
std::string ExpandedSizeProblem(zip_t* archive)
{
    uint64_t total = 0;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i)
    {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
            return "entry " + std::to_string(i) + " gives no size";
        // Each size is capped at one byte over the budget before it is added, so the sum cannot
        // wrap around. An entry claiming the largest 64-bit size counts as budget + 1 and is
        // refused at once.
        total += std::min<uint64_t>(stat.size, AssetBundle::s_maxExpandedBytes + 1);
        if (total > AssetBundle::s_maxExpandedBytes)
            return "its entries expand to more than " + std::to_string(AssetBundle::s_maxExpandedBytes) + " bytes";
    }
    return {};
}

// Asynchronous work finishes on a later frame; without a running engine there is no later frame.
void RunLater(std::function<void()> work)
{
    // With no engine the work runs before this returns, so the caller gets a request that is
    // already complete.
    if (Engine* engine = Engine::Current())
        engine->ScheduleAfterFrames(AssetBundle::s_asyncFrames, std::move(work));
    else
        work();
}

}  // namespace

AssetBundle* AssetBundleCreateRequest::assetBundle() const
{
    // Null until the request has completed, and also afterwards when the load failed.
    return m_bundle ? static_cast<AssetBundle*>(m_bundle->target) : nullptr;
}

// The archive reads straight from m_bytes, so it must be closed here, before the members are
// destroyed. Discarding closes it without writing anything.
AssetBundle::~AssetBundle()
{
    std::erase(OpenBundles(), this);
    if (m_archive != nullptr)
        zip_discard(m_archive);
}

AssetBundle* AssetBundle::Open(std::vector<uint8_t> bytes, const std::string& sourcePath)
{
    // Bundles from memory have no path and are not compared, so the same bytes can be opened more
    // than once.
    if (!sourcePath.empty())
        for (AssetBundle* open : OpenBundles())
            if (open->m_sourcePath == sourcePath)
            {
                Debug::LogError("AssetBundle: " + sourcePath + " can't be loaded because it is already loaded");
                return nullptr;
            }
    std::unique_ptr<AssetBundle> bundle(new AssetBundle());
    // The bytes go to their final place before libzip is given a pointer to them. The 0 passed to
    // zip_source_buffer_create leaves them owned by the bundle, so m_bytes must not change while
    // the archive is open.
    bundle->m_bytes = std::move(bytes);
    bundle->m_sourcePath = sourcePath;
    std::string label = sourcePath.empty() ? std::string("(memory)") : sourcePath;

    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bundle->m_bytes.data(), bundle->m_bytes.size(), 0, &error);
    if (source == nullptr)
    {
        Debug::LogError("AssetBundle: " + label + " could not be read: " + zip_error_strerror(&error));
        zip_error_fini(&error);
        return nullptr;
    }
    // On success the archive takes over the source; on failure it is still ours and has to be
    // freed below.
    bundle->m_archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (bundle->m_archive == nullptr)
    {
        Debug::LogError("AssetBundle: " + label + " is not a bundle: " + zip_error_strerror(&error));
        zip_source_free(source);
        zip_error_fini(&error);
        return nullptr;
    }
    zip_error_fini(&error);
    // From here on the bundle owns the open archive, so a plain return closes it through the
    // destructor.
    if (const std::string problem = ExpandedSizeProblem(bundle->m_archive); !problem.empty())
    {
        Debug::LogError("AssetBundle: " + label + " is not a bundle: " + problem);
        return nullptr;
    }

    zip_int64_t count = zip_get_num_entries(bundle->m_archive, 0);
    for (zip_int64_t i = 0; i < count; ++i)
    {
        const char* entryName = zip_get_name(bundle->m_archive, static_cast<zip_uint64_t>(i), 0);
        if (entryName == nullptr)
            continue;
        std::string path(entryName);
        // Names ending in a slash are folders and hold no data.
        if (path.empty() || path.back() == '/')
            continue;
        // This entry describes the bundle and is not listed as an asset. If it cannot be read or
        // parsed, or has no "main" text, the bundle still opens and simply has no main asset.
        if (path == "bundle.json")
        {
            Entry info{path, "bundle", AssetKind::kTextAsset, i, nullptr, false};
            if (auto text = bundle->ReadEntry(info))
            {
                simdjson::dom::parser parser;
                simdjson::dom::element root;
                std::string_view mainName;
                if (parser.parse(reinterpret_cast<const char*>(text->data()), text->size()).get(root) == simdjson::SUCCESS &&
                    root["main"].get_string().get(mainName) == simdjson::SUCCESS)
                    bundle->m_mainName = std::string(mainName);
            }
            continue;
        }
        AssetNaming naming = ClassifyAssetFile(path);
        // The archive index is kept with the entry because skipped entries make it differ from the
        // position in m_entries.
        bundle->m_entries.push_back({path, naming.name, naming.kind, i, nullptr, false});
    }
    AssetBundle* raw = AssetStore::Instance().Add(std::move(bundle), nullptr);
    raw->SetName(sourcePath.empty() ? std::string("memory") : FileSystem::GetFileName(sourcePath));
    // Registered last, so a load that failed does not block its path for another try.
    OpenBundles().push_back(raw);
    return raw;
}

AssetBundle* AssetBundle::LoadFromFile(const std::string& path)
{
    std::vector<uint8_t> bytes;
    std::string reason;
    // The limit is cut to SIZE_MAX first, so the cast cannot wrap it where size_t has 32 bits.
    if (!FileSystem::ReadAllBytes(path, bytes, reason, static_cast<size_t>(std::min<uint64_t>(s_maxFileBytes, SIZE_MAX))))
    {
        Debug::LogError("AssetBundle: unable to open " + path + ": " + reason);
        return nullptr;
    }
    // The path is normalised so that two spellings of it meet in the check for open bundles.
    return Open(std::move(bytes), FileSystem::NormalizePath(path));
}

// Tests the archive's structure and claimed sizes without making a bundle. It reads no entry data
// and does not consult the list of open bundles, so a file that passes can still fail to load. The
// problem text is left empty on success.
bool AssetBundle::CheckFile(const std::string& path, std::string& problem)
{
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (archive == nullptr)
    {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        // The text belongs to the error object, so it is copied out before that is released.
        problem = zip_error_strerror(&error);
        zip_error_fini(&error);
        return false;
    }
    problem = ExpandedSizeProblem(archive);
    zip_discard(archive);
    return problem.empty();
}

AssetBundle* AssetBundle::LoadFromMemory(std::vector<uint8_t> bytes) { return Open(std::move(bytes), std::string()); }

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::string& path)
{
    auto request = std::make_shared<AssetBundleCreateRequest>();
    Engine* engine = Engine::Current();
    if (engine == nullptr)
    {
        Debug::LogError("AssetBundle.LoadFromFileAsync: no engine is running");
        request->Complete();
        return request;
    }
    // The file is read inside the callback, so it must still exist by then. The request completes
    // whether or not the load worked; a failed one just has no bundle.
    engine->ScheduleAfterFrames(s_asyncFrames, [request, path] {
        if (AssetBundle* bundle = LoadFromFile(path))
            request->m_bundle = bundle->link();
        request->Complete();
    });
    return request;
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromMemoryAsync(std::vector<uint8_t> bytes)
{
    auto request = std::make_shared<AssetBundleCreateRequest>();
    Engine* engine = Engine::Current();
    if (engine == nullptr)
    {
        request->Complete();
        return request;
    }
    // The lambda is not mutable, so a vector captured directly would be const and copied at the
    // load. Through the shared pointer it can be moved out.
    auto shared = std::make_shared<std::vector<uint8_t>>(std::move(bytes));
    engine->ScheduleAfterFrames(s_asyncFrames, [request, shared] {
        if (AssetBundle* bundle = LoadFromMemory(std::move(*shared)))
            request->m_bundle = bundle->link();
        request->Complete();
    });
    return request;
}

// Hands out a copy, so the caller can unload bundles while walking it.
std::vector<AssetBundle*> AssetBundle::GetAllLoadedAssetBundles() { return OpenBundles(); }

std::optional<std::vector<uint8_t>> AssetBundle::ReadEntry(const Entry& entry) const
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    // Checked again for this entry, since the size decides how much memory is allocated below.
    if (zip_stat_index(m_archive, static_cast<zip_uint64_t>(entry.index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) ||
        stat.size > s_maxExpandedBytes)
    {
        Debug::LogError("AssetBundle " + name() + ": entry " + entry.path + " is unreadable");
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen_index(m_archive, static_cast<zip_uint64_t>(entry.index), 0);
    if (file == nullptr)
    {
        Debug::LogError("AssetBundle " + name() + ": entry " + entry.path + " cannot be opened");
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(stat.size));
    // An empty entry is valid and yields an empty vector, which differs from the nullopt of a
    // failure.
    zip_int64_t read = bytes.empty() ? 0 : zip_fread(file, bytes.data(), bytes.size());
    zip_fclose(file);
    if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size)
    {
        Debug::LogError("AssetBundle " + name() + ": entry " + entry.path + " is truncated or damaged");
        return std::nullopt;
    }
    return bytes;
}

AssetBundle::Entry* AssetBundle::FindEntry(std::string_view name)
{
    return const_cast<Entry*>(static_cast<const AssetBundle*>(this)->FindEntry(name));
}

// Compares without regard to case; the first match in archive order wins, so a bare name shared by
// two folders gives the earlier entry and only the path reaches the other. The looser form is
// tried in a second pass, so a match on name or full path anywhere in the bundle goes before it.
const AssetBundle::Entry* AssetBundle::FindEntry(std::string_view name) const
{
    for (const Entry& e : m_entries)
        if (EqualsIgnoreCase(e.name, name) || EqualsIgnoreCase(e.path, name))
            return &e;
    // A path asked with its folder but without the ending ("ui/PauseWindow").
    for (const Entry& e : m_entries)
    {
        size_t slash = e.path.find_last_of('/');
        std::string folderAndName = slash == std::string::npos ? e.name : e.path.substr(0, slash + 1) + e.name;
        if (EqualsIgnoreCase(folderAndName, name))
            return &e;
    }
    return nullptr;
}

// Returns the entry's object, building it on the first call; later calls give the same pointer. A
// failure is not remembered, so the next call tries again. Scenes give null, as their text is
// fetched through ReadSceneText.
Object* AssetBundle::Materialise(Entry& entry)
{
    if (entry.loaded != nullptr)
        return entry.loaded;
    if (entry.kind == AssetKind::kScene)
        return nullptr;
    // A template whose fields name assets loads them as it is built; one that (through others) names
    // itself would never end.
    if (entry.materialising)
    {
        Debug::LogError("AssetBundle " + name() + ": " + entry.path + " names itself while it is being read");
        return nullptr;
    }
    // Set while the entry is being built: if A names B and B names A, the inner request for A ends
    // in the error above instead of recursing.
    entry.materialising = true;
    Object* made = MaterialiseEntry(entry);
    entry.materialising = false;
    return made;
}

Object* AssetBundle::MaterialiseEntry(Entry& entry)
{
    auto bytes = ReadEntry(entry);
    if (!bytes)
        return nullptr;
    if (entry.kind == AssetKind::kTextAsset)
        entry.loaded = AssetStore::Instance().Add(std::make_unique<TextAsset>(entry.name, std::move(*bytes)), this);
    else if (entry.kind == AssetKind::kTemplate)
    {
        std::string text(bytes->begin(), bytes->end());
        Entity* made = EntityTreeReader::ReadTemplate(text, entry.name, entry.path, this);
        if (made != nullptr)
        {
            // Templates are not added to the store here, so this list is how Unload finds them.
            m_templates.emplace_back(made);
            entry.loaded = made;
        }
    }
    else if (auto object = ReadAssetObject(entry.kind, entry.name, entry.path, *bytes, this))
        entry.loaded = AssetStore::Instance().Add(std::move(object), this);
    return entry.loaded;
}

Object* AssetBundle::LoadAsset(std::string_view name)
{
    Entry* entry = FindEntry(name);
    // An unknown name is not logged, unlike an entry that is found but cannot be read.
    if (entry == nullptr)
        return nullptr;
    return Materialise(*entry);
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string_view name)
{
    auto request = std::make_shared<AssetBundleRequest>();
    // The bundle may be unloaded before the work runs; the reference is then empty and the request
    // completes without assets. The name is copied because the caller's text may be gone by then.
    Ref<AssetBundle> self(this);
    std::string wanted(name);
    RunLater([request, self, wanted] {
        if (self)
            if (Object* object = self->LoadAsset(wanted))
                request->m_assets.push_back(object);
        request->Complete();
    });
    return request;
}

std::vector<Object*> AssetBundle::LoadAllAssets()
{
    std::vector<Object*> all;
    for (Entry& e : m_entries)
        if (e.kind != AssetKind::kScene)
            if (Object* object = Materialise(e))
                all.push_back(object);
    return all;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAllAssetsAsync()
{
    auto request = std::make_shared<AssetBundleRequest>();
    Ref<AssetBundle> self(this);
    RunLater([request, self] {
        if (self)
            request->m_assets = self->LoadAllAssets();
        request->Complete();
    });
    return request;
}

bool AssetBundle::Contains(std::string_view name) const { return FindEntry(name) != nullptr; }

std::vector<std::string> AssetBundle::GetAllAssetNames() const
{
    std::vector<std::string> names;
    for (const Entry& e : m_entries)
        if (e.kind != AssetKind::kScene)
            names.push_back(e.path);
    return names;
}

std::vector<std::string> AssetBundle::GetAllScenePaths() const
{
    std::vector<std::string> paths;
    for (const Entry& e : m_entries)
        if (e.kind == AssetKind::kScene)
            paths.push_back(e.path);
    return paths;
}

bool AssetBundle::isStreamedSceneAssetBundle() const
{
    // One scene is enough, whatever else the bundle holds.
    return std::any_of(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.kind == AssetKind::kScene; });
}

Object* AssetBundle::mainAsset()
{
    if (m_mainName.empty())
        return nullptr;
    return LoadAsset(m_mainName);
}

std::optional<std::string> AssetBundle::ReadSceneText(std::string_view nameOrPath) const
{
    // Unlike FindEntry this takes no folder-and-name form without the ending. The text is read
    // from the archive on each call and not kept.
    for (const Entry& e : m_entries)
        if (e.kind == AssetKind::kScene && (EqualsIgnoreCase(e.name, nameOrPath) || EqualsIgnoreCase(e.path, nameOrPath)))
        {
            auto bytes = ReadEntry(e);
            if (!bytes)
                return std::nullopt;
            return std::string(bytes->begin(), bytes->end());
        }
    return std::nullopt;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects)
{
    // Templates destroyed earlier have left an empty reference and are passed over. The others are
    // destroyed, or given to the store so that they outlive the bundle.
    for (const Ref<Entity>& t : m_templates)
        if (Entity* e = t.get())
        {
            if (unloadAllLoadedObjects)
                Engine::DestroyImmediate(e);
            else
                AssetStore::Instance().AddLooseTemplate(e);
        }
    m_templates.clear();
    // The entries forget their objects before the store releases them, so none is left pointing at
    // a freed one.
    for (Entry& e : m_entries)
        e.loaded = nullptr;
    // Must come before the bundle itself is freed, since the store is given this pointer to find
    // the assets added under it.
    AssetStore::Instance().ReleaseBundle(this, unloadAllLoadedObjects);
    AssetStore::Instance().Unload(this);  // frees this bundle: nothing may touch it afterwards
}

}  // namespace QuorvEngine
