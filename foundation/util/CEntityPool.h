#pragma once

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "foundation/util/CEntityPoolObject.h"

#include <cstdint>
#include <vector>

// A pool of inactive copies of one scene entity, for lists of UI rows: rows are handed out, filled,
// and released back instead of being made and destroyed per use. The copy freed last is handed out
// first. Copies are engine entities reached through Refs, so one destroyed behind the pool's back (a
// scene unloaded) is dropped rather than handed out.
class CEntityPool {
public:
    // Without growth; owners fill it with AddObjects.
    CEntityPool(QuorvEngine::Entity* source, QuorvEngine::Transform* parent, int32_t number);
    // Grows one copy at a time while empty, up to maxSize copies made (0 = no limit).
    CEntityPool(QuorvEngine::Entity* source, QuorvEngine::Transform* parent, int32_t initialSize, int32_t maxSize);
    // Copies point back at their pool.
    CEntityPool(const CEntityPool&) = delete;
    CEntityPool& operator=(const CEntityPool&) = delete;
    ~CEntityPool();

    void AddObjects(int32_t number);
    // Binds a copy (the source itself may be one) and puts it on the free stack; it is neither
    // deactivated nor counted as made by the pool.
    void Add(CEntityPoolObject* poolObject);

    // None when the pool is empty and may not grow.
    CEntityPoolObject* GetObject(bool activateObject);
    QuorvEngine::Entity* GetSceneEntity(bool activateObject);

    void ReleaseObject(CEntityPoolObject* poolObject);
    void ReleaseObject(QuorvEngine::Entity* entity);
    // Last handed out first, so the next GetObject calls hand the copies out again in their earlier order.
    void ReleaseAllObjects();
    // Destroys every copy, handed out and free.
    void RemoveObjectsFromPool();

    QuorvEngine::Ref<QuorvEngine::Entity> m_sourceObject;
    QuorvEngine::Ref<QuorvEngine::Transform> m_parent;
    std::vector<QuorvEngine::Ref<CEntityPoolObject>> m_activeObjects;
    std::vector<QuorvEngine::Ref<CEntityPoolObject>> m_freeObjects;  // a stack: back is the top
    bool m_autoExpand = false;
    int32_t m_maxSize = 0;
    int32_t m_numAllocated = 0;
};
