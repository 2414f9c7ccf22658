#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

// The handle the asset loader gives every completion callback for one loaded file, bundle or
// built-in resource: what was loaded, the entity instantiated from it and a reference count.
class CLoadedAsset
{
public:
    QuorvEngine::Entity* InstantiatedGO() const { return m_instantiated.get(); }
    int32_t RefCount() const { return m_refCount; }
    void Ref() { ++m_refCount; }

    // The request path as queued.
    std::string m_assetPathStr;
    // The bundle name: the cache key of the loader.
    std::string m_bundleName;
    // The contents: a built-in resource, or none.
    QuorvEngine::Ref<QuorvEngine::Object> m_asset;
    // The entity instantiated from a resource template, or none.
    QuorvEngine::Ref<QuorvEngine::Entity> m_instantiated;
    int32_t m_refCount = 0;
};
