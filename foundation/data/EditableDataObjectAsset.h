#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Reflected.h"

class CLoadedAsset;

namespace DataEditor {

// Names one engine asset from a member of a data object: a sub-asset of the bundle being read, or a
// built-in resource. A value held by its data object, not a data object itself (no id, never
// registered).
class EditableDataObjectAsset : public QuorvEngine::Reflected
{
    QUORV_TYPE(EditableDataObjectAsset, QuorvEngine::Reflected)

public:
    EditableDataObjectAsset();
    EditableDataObjectAsset(const EditableDataObjectAsset& other);
    // Copies the reference; the serial stays this asset's own.
    EditableDataObjectAsset& operator=(const EditableDataObjectAsset& other);
    ~EditableDataObjectAsset() override;

    // Readers note the assets they complete and hand them on once the whole read has succeeded; a
    // member set that failed meanwhile may have destroyed one. The serial tells a live asset from a
    // later one that happens to reuse its address.
    uint64_t serial() const { return m_serial; }
    static bool IsAlive(const EditableDataObjectAsset* asset, uint64_t serial);

    // A built-in resource, used when no bundle is given.
    std::string m_resourcename;
    // The sub-asset inside the bundle being read.
    std::string m_bundleGuidName;
    // Whether the asset comes from that bundle; readers resolve the reference at once only then.
    bool m_bundledAsset = true;
    QuorvEngine::Ref<QuorvEngine::Object> m_asset;
    // The loader handle the asset was taken from.
    CLoadedAsset* m_loadedAsset = nullptr;
    // Names a scene, which is never loaded here.
    bool m_isSceneAsset = false;


    bool bundledAsset() const { return m_bundledAsset; }
    void SetBundledAsset(bool bundled) { m_bundledAsset = bundled; }

    // Resolves the reference against the bundle (through the asset loader), or against the built-in
    // resources when there is none. A name ending ".quorv" is a scene: only marked.
    void LoadAsset(CLoadedAsset* loadedAsset);
    // Gives the asset back (to its bundle, or as a built-in resource) and forgets asset and bundle.
    void UnloadAsset();

private:
    uint64_t m_serial = 0;
};

}  // namespace DataEditor
