/*
 * Carries one loaded file or bundle from request to release. CreateFrom records the request, and
 * code outside this class body fills in the contents, the bundle and the instantiated entity.
 * BuildAssetDictionary then indexes the bundle's objects for the two lookup methods, Deserialize
 * turns the raw contents into an object tree, and GetRidOfEverything releases and resets it all.
 * An open bundle decides who owns the objects: while there is one, lookups stay inside the
 * dictionary and single objects are not unloaded; without one, both go to Resources.
 */
#include "game/assets/CLoadedAsset.h"

#include <span>

#include "engine/assets/AssetObjects.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/DebugConsole.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/PostProcessingProfile.h"
#include "foundation/json/JsonSerializer.h"
#include "foundation/pbl/PBLDeserializer.h"
#include "foundation/util/TimerObject.h"

using namespace QuorvEngine;

namespace {

bool EndsWith(std::string_view text, std::string_view ending)
{
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// Gives a view into the caller's text, so that text must outlive the result.
// "story/Scene.pbl.bytes" gives "Scene.pbl.bytes", and a path ending in "/" gives an empty name.
std::string_view AfterLastSlash(std::string_view path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view BeforeFirstDot(std::string_view name)
{
    const size_t dot = name.find('.');
    return dot == std::string_view::npos ? name : name.substr(0, dot);
}

// Render assets are never asked for by name, so they stay out of the dictionary. Sound clips stay in:
// a voice line's clip names its wave.
bool IsRenderAsset(const Object& object)
{
    return dynamic_cast<const Material*>(&object) != nullptr || dynamic_cast<const Mesh*>(&object) != nullptr ||
           dynamic_cast<const Texture2D*>(&object) != nullptr || dynamic_cast<const PostProcessingProfile*>(&object) != nullptr;
}

}  // namespace

// Only drops the references and releases nothing in the engine, so a handle that still holds an
// entity, an object or a bundle goes through GetRidOfEverything first.
void CLoadedAsset::Init()
{
    m_assetPathStr.clear();
    m_bundleName.clear();
    m_downloadedFile.clear();
    m_instantiated = nullptr;
    m_asset = std::monostate{};
    m_assetBundle = nullptr;
    m_fullyPathed = false;
    m_allAssetLoads.clear();
}

// Unlike Init, this leaves m_bundleName as it was; the reference count is untouched by both.
void CLoadedAsset::CreateFrom(std::string_view assetPath, bool fullyPathed)
{
    m_assetPathStr = std::string(assetPath);
    m_downloadedFile.clear();
    m_fullyPathed = fullyPathed;
    m_instantiated = nullptr;
    m_asset = std::monostate{};
    m_assetBundle = nullptr;
    m_allAssetLoads.clear();
}

void CLoadedAsset::GetRidOfEverything()
{
    if (Entity* instance = m_instantiated.get())
        Engine::Destroy(instance);
    // Must come before Init, which would drop the reference. With a bundle open this call does
    // nothing, and the Unload(true) below destroys the object along with the rest of the bundle.
    if (const auto* object = std::get_if<QuorvEngine::Ref<Object>>(&m_asset))
        UnloadSubAsset(object->get());
    if (AssetBundle* bundle = m_assetBundle.get())
        bundle->Unload(true);
    Init();
}

void CLoadedAsset::UnloadSubAsset(Object* asset)
{
    if (m_assetBundle || asset == nullptr)
        return;
    // Templates stay in memory: their instances may still be about.
    if (dynamic_cast<Entity*>(asset) != nullptr)
        return;
    // Logged before the unload, because the name and type are read from the object itself.
    DebugConsole::Log("Unload " + asset->name() + " " + asset->GetType().name);
    Resources::UnloadAsset(asset);
}

QuorvEngine::Ref<Object> CLoadedAsset::LoadSubAsset(std::string_view subAssetName)
{
    // The dictionary is keyed by bare object name, so "ui/Icon" is looked up as "Icon". The
    // Resources fallback below still gets the full "ui/Icon".
    const std::string name(AfterLastSlash(subAssetName));
    if (auto found = m_allAssetLoads.find(name); found != m_allAssetLoads.end())
        return found->second;
    if (!m_assetBundle)
        return Resources::Load(subAssetName);
    // A miss while the bundle is still open is timed: it shows how often the dictionary was not
    // ready when the data asked for it.
    const double start = Time::RealTime();
    QuorvEngine::Ref<Object> late;
    if (auto found = m_allAssetLoads.find(name); found != m_allAssetLoads.end())
        late = found->second;
    s_fullLoadTime += static_cast<float>(Time::RealTime() - start);
    return late;
}

QuorvEngine::Ref<Object> CLoadedAsset::FindLoadedSubAsset(std::string_view subAssetName) const
{
    // First under the name the bundle gives that file: a text file loses only its last ending, so
    // "Scene.pbl.bytes" is the object "Scene.pbl"; then under the bare name before the first dot.
    const std::string_view file = AfterLastSlash(subAssetName);
    // For "ui/Scene.pbl.bytes" this tries "Scene.pbl", and the second lookup tries "Scene". Unlike
    // LoadSubAsset, a miss here never goes to Resources.
    if (auto found = m_allAssetLoads.find(ClassifyAssetFile(file).name); found != m_allAssetLoads.end())
        return found->second;
    auto found = m_allAssetLoads.find(std::string(BeforeFirstDot(file)));
    return found != m_allAssetLoads.end() ? found->second : QuorvEngine::Ref<Object>();
}

// The list is taken by value because the routine outlives the call that starts it: its frame has
// to own the references across the waits. The handle must stay alive until the routine ends.
Routine CLoadedAsset::BuildAssetDictionary(std::vector<QuorvEngine::Ref<Object>> assets)
{
    co_await NextFrame{};
    TimerObject slice;
    slice.Start();
    // Cleared only after the first frame wait, so entries from before stay visible until then.
    // From here on, a lookup made between two slices sees a partly filled dictionary.
    ClearAssetDictionary();
    for (const QuorvEngine::Ref<Object>& asset : assets)
    {
        // An object can be destroyed while the routine waits, hence the null test. emplace keeps
        // the existing entry when a second object has the same name.
        if (Object* object = asset.get(); object != nullptr && !IsRenderAsset(*object))
            m_allAssetLoads.emplace(object->name(), asset);
        // Tested after an object has been handled, so each slice gets through at least one and the
        // loop always moves on.
        if (slice.Elapsed(c_maxIterTime))
        {
            slice.Start();
            co_await NextFrame{};
        }
    }
}

std::string CLoadedAsset::GetAssetNameOnly() const
{
    return std::string(AfterLastSlash(m_assetPathStr));
}

std::string CLoadedAsset::GetAssetNameWithoutExtension() const
{
    return std::string(BeforeFirstDot(AfterLastSlash(m_assetPathStr)));
}

std::string CLoadedAsset::GetPathWithoutExtension() const
{
    return std::string(BeforeFirstDot(m_assetPathStr));
}

bool CLoadedAsset::HasContents() const
{
    if (std::holds_alternative<std::monostate>(m_asset))
        return false;
    // A reference turns false once its object has been destroyed. Bytes and text count as contents
    // even when they are empty.
    if (const auto* object = std::get_if<QuorvEngine::Ref<Object>>(&m_asset))
        return static_cast<bool>(*object);
    return true;
}

std::unique_ptr<Reflected> CLoadedAsset::Deserialize()
{
    if (!HasContents())
        return nullptr;
    // The path alone picks the reader, and case matters: "Scene.json" and "Scene.et.bytes" are
    // JSON, while "Scene.pbl" and "Scene.pbl.bytes" are PBL.
    const bool json = (!EndsWith(m_assetPathStr, ".pbl") && !EndsWith(m_assetPathStr, "bytes")) ||
                      EndsWith(m_assetPathStr, ".et.bytes");
    // Moved out before reading, so the contents are used up even when the read fails or the typed
    // overload rejects the class of the result.
    Contents contents = std::exchange(m_asset, std::monostate{});
    if (json)
    {
        std::string text;
        if (const auto* object = std::get_if<QuorvEngine::Ref<Object>>(&contents))
        {
            const auto* textAsset = dynamic_cast<const TextAsset*>(object->get());
            if (textAsset == nullptr)
                return nullptr;
            text = textAsset->text();
        }
        else if (auto* string = std::get_if<std::string>(&contents))
            text = std::move(*string);
        else
            return nullptr;
        return DataEditor::JsonSerializer::DeserializeJsonObject(text);
    }
    return DeserializeProto(contents);
}

std::unique_ptr<Reflected> CLoadedAsset::DeserializeProto(const Contents& asset)
{
    if (const auto* bytes = std::get_if<std::vector<uint8_t>>(&asset))
        return ProtoBufLike::PBLDeserializer::DeserializeFromBytes(std::span<const uint8_t>(*bytes));
    if (const auto* object = std::get_if<QuorvEngine::Ref<Object>>(&asset))
        if (const auto* textAsset = dynamic_cast<const TextAsset*>(object->get()))
            return ProtoBufLike::PBLDeserializer::DeserializeFromBytes(std::span<const uint8_t>(textAsset->bytes()));
    // Reached by text contents, by an empty variant and by an object that is not a text asset or
    // no longer exists.
    return nullptr;
}
