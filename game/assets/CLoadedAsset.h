#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/Reflected.h"

// The handle the asset loader gives every completion callback for one loaded file, bundle or
// built-in resource: what was loaded, the open bundle, an entity instantiated from it, the bundle's
// objects by name and a reference count. Handles are pooled by the loader and reset between uses.
class CLoadedAsset
{
public:
    // What a request delivered: nothing, the bytes of a PBL file, text (a text file, or the
    // unscrambled text of a ".et.bytes" file), or an engine object from the built-in resources.
    using Contents = std::variant<std::monostate, std::vector<uint8_t>, std::string, QuorvEngine::Ref<QuorvEngine::Object>>;

    // The longest stretch of real time the sub-asset dictionary is built in before it waits a frame.
    static constexpr float c_maxIterTime = 0.3f;
    // Real time spent in late sub-asset lookups over the run, for measurement.
    static inline float s_fullLoadTime = 0.0f;

    CLoadedAsset() = default;
    // The loader's pool hands out addresses; a handle is never copied.
    CLoadedAsset(const CLoadedAsset&) = delete;
    CLoadedAsset& operator=(const CLoadedAsset&) = delete;

    // Forgets everything but the reference count.
    void Init();
    // Fills the handle for a new request: its path and full-path flag, nothing loaded yet.
    void CreateFrom(std::string_view assetPath, bool fullyPathed);

    QuorvEngine::Entity* InstantiatedGO() const { return m_instantiated.get(); }
    int32_t RefCount() const { return m_refCount; }
    void Ref() { ++m_refCount; }
    // Only lowers the count; the loader's Unload is the one that releases.
    void Unload() { --m_refCount; }

    // Destroys the instantiated entity, releases the contents, closes an open bundle together with
    // everything loaded from it, then Init.
    void GetRidOfEverything();
    // Lets go of an object taken from the built-in resources. Nothing happens while the bundle is
    // open (closing it takes care of its objects); templates and non-engine contents stay.
    void UnloadSubAsset(QuorvEngine::Object* asset);
    // A bundle object by name (the part after the last "/"); without an open bundle a miss falls
    // back to the built-in resource of the full name.
    QuorvEngine::Ref<QuorvEngine::Object> LoadSubAsset(std::string_view subAssetName);
    // The dictionary entry of the name's file name without its extension, or none.
    QuorvEngine::Ref<QuorvEngine::Object> FindLoadedSubAsset(std::string_view subAssetName) const;
    // Indexes the objects by name (the first of a name wins), leaving out render and sound assets,
    // and waits a frame whenever a slice of c_maxIterTime has been used up.
    QuorvEngine::Routine BuildAssetDictionary(std::vector<QuorvEngine::Ref<QuorvEngine::Object>> assets);
    void ClearAssetDictionary() { m_allAssetLoads.clear(); }

    // The path after its last "/".
    std::string GetAssetNameOnly() const;
    // That name cut before its first ".".
    std::string GetAssetNameWithoutExtension() const;
    // The whole path cut before its first ".".
    std::string GetPathWithoutExtension() const;

    // A resource that has been unloaded since counts as none.
    bool HasContents() const;

    // The contents read as a data-object tree: JSON for a path ending neither ".pbl" nor "bytes", and
    // for ".et.bytes"; PBL otherwise. Reading consumes the contents, so a second call gives none.
    std::unique_ptr<QuorvEngine::Reflected> Deserialize();
    // The same, when the result is of the requested class; otherwise none (the result is dropped).
    template <class T>
    std::unique_ptr<T> Deserialize()
    {
        std::unique_ptr<QuorvEngine::Reflected> root = Deserialize();
        if (T* typed = dynamic_cast<T*>(root.get()))
        {
            root.release();
            return std::unique_ptr<T>(typed);
        }
        return nullptr;
    }
    // The bytes of a text asset, or a byte array, read with the PBL reader; none for other contents.
    // The contents are left as they are.
    static std::unique_ptr<QuorvEngine::Reflected> DeserializeProto(const Contents& asset);

    // The request path as queued.
    std::string m_assetPathStr;
    // The bundle name: the cache key of the loader.
    std::string m_bundleName;
    // The file the bundle was opened from by path (a downloaded copy, or a packaged one), or "" for
    // one read from memory: what the content manager is told of when the bundle turns out damaged
    // after it has closed.
    std::string m_downloadedFile;
    // The request gave a full file path; passed on to separately stored subtrees and references.
    bool m_fullyPathed = false;
    Contents m_asset;
    // The entity instantiated from the bundle's main object or from a resource template, or none.
    QuorvEngine::Ref<QuorvEngine::Entity> m_instantiated;
    // The open bundle, or none.
    QuorvEngine::Ref<QuorvEngine::AssetBundle> m_assetBundle;
    // The sub-asset dictionary: the bundle's objects by name.
    std::unordered_map<std::string, QuorvEngine::Ref<QuorvEngine::Object>> m_allAssetLoads;
    int32_t m_refCount = 0;
};
