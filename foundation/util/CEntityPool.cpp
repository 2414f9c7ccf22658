/*
 * Keeps copies of one source entity in two lists, active and free, and moves them between the two
 * instead of creating and destroying them. AddObjects makes inactive copies and puts them on the
 * free stack; GetObject takes the top one, growing the pool first if that is allowed, and the
 * release methods bring copies back. The lists hold Refs, so a copy destroyed elsewhere tests as
 * empty and is skipped when it is reached.
 */
#include "foundation/util/CEntityPool.h"

#include "engine/core/Engine.h"
#include "engine/platform/Debug.h"
#include "foundation/util/EntityCopy.h"

#include <algorithm>
#include <string>

using QuorvEngine::Entity;
using QuorvEngine::Ref;
using QuorvEngine::Transform;
using QuorvEngine::Vector3;

// The number only reserves room in the lists; no copy exists until AddObjects or Add is called.
CEntityPool::CEntityPool(Entity* source, Transform* parent, int32_t number) : m_sourceObject(source), m_parent(parent)
{
    // A negative number is raised to 0, since the cast to size_t would otherwise turn it into an
    // enormous reservation.
    m_activeObjects.reserve(static_cast<size_t>(std::max(number, 0)));
    m_freeObjects.reserve(static_cast<size_t>(std::max(number, 0)));
}

// The initial size also just reserves room, so the first GetObject on an unfilled pool makes its
// copy on the spot.
CEntityPool::CEntityPool(Entity* source, Transform* parent, int32_t initialSize, int32_t maxSize)
    : CEntityPool(source, parent, initialSize)
{
    m_autoExpand = true;
    m_maxSize = maxSize;
}

CEntityPool::~CEntityPool()
{
    // Copies may outlive the pool (they belong to the scene); they must not call back into it.
    for (auto* list : {&m_activeObjects, &m_freeObjects}) {
        for (const Ref<CEntityPoolObject>& object : *list) {
            // A copy whose m_pool names another pool is left alone.
            if (object && object->m_pool == this) {
                object->m_pool = nullptr;
            }
        }
    }
}

void CEntityPool::AddObjects(int32_t number)
{
    if (!m_sourceObject) {
        QuorvEngine::Debug::LogError("CEntityPool.AddObjects: the source entity is gone");
        return;
    }
    // Read once from the source and set again on each parented copy, which also starts at the
    // parent's origin. Without a parent, the copy's placement and name are left as CopyEntityUnder
    // made them.
    const Vector3 scale = m_sourceObject->transform()->localScale();
    for (int32_t i = 0; i < number; ++i) {
        Entity* copy = CopyEntityUnder(m_sourceObject, m_parent.get());
        if (copy == nullptr) {
            return;
        }
        copy->SetActive(false);
        if (m_parent) {
            copy->transform()->SetLocalPosition(Vector3::zero);
            copy->transform()->SetLocalScale(scale);
            // The suffix restarts at 0 with each call, so copies made one at a time by GetObject
            // all end in "_0"; names do not identify a copy.
            copy->SetName(m_sourceObject->name() + "_" + std::to_string(i));
        }
        // A source that already carries the component passes it on to its copies, so one is added
        // only where it is absent.
        auto* poolObject = copy->GetComponent<CEntityPoolObject>();
        if (poolObject == nullptr) {
            poolObject = copy->AddComponent<CEntityPoolObject>();
        }
        Add(poolObject);
    }
    m_numAllocated += std::max(number, 0);
}

void CEntityPool::Add(CEntityPoolObject* poolObject)
{
    if (poolObject == nullptr) {
        return;
    }
    poolObject->Init(this);
    m_freeObjects.emplace_back(poolObject);
}

// The outer loop repeats when the copy taken turns out to be destroyed, so the caller gets a live
// object or null.
CEntityPoolObject* CEntityPool::GetObject(bool activateObject)
{
    for (;;) {
        while (m_freeObjects.empty()) {
            // The limit counts copies made, not copies alive. With m_maxSize 3 and three made, an
            // empty free list gives null even if one of the three has since been destroyed.
            if (!m_autoExpand || (m_maxSize != 0 && m_numAllocated >= m_maxSize)) {
                return nullptr;
            }
            AddObjects(1);
            if (m_freeObjects.empty()) {
                return nullptr;  // the source is gone: nothing can be made
            }
        }
        Ref<CEntityPoolObject> object = m_freeObjects.back();
        m_freeObjects.pop_back();
        if (!object) {
            continue;  // destroyed while free
        }
        // List and flag are updated before SetActive, so code that runs on activation already
        // finds the object handed out.
        m_activeObjects.push_back(object);
        object->m_allocated = true;
        object->entity()->SetActive(activateObject);
        return object;
    }
}

Entity* CEntityPool::GetSceneEntity(bool activateObject)
{
    CEntityPoolObject* object = GetObject(activateObject);
    return object != nullptr ? object->entity() : nullptr;
}

void CEntityPool::ReleaseObject(CEntityPoolObject* poolObject)
{
    if (poolObject == nullptr) {
        QuorvEngine::Debug::LogError("CEntityPool.ReleaseObject: no pooled object given");
        return;
    }
    poolObject->entity()->SetActive(false);
    // A linear search, so the cost grows with the number of copies handed out. The erase keeps the
    // order of the rest, on which ReleaseAllObjects relies.
    auto found = std::find(m_activeObjects.begin(), m_activeObjects.end(), Ref<CEntityPoolObject>(poolObject));
    if (found != m_activeObjects.end()) {
        m_activeObjects.erase(found);
        poolObject->m_allocated = false;
        m_freeObjects.emplace_back(poolObject);
        return;
    }
    // An object that is not active is only reported, not pushed, so a second release cannot put it
    // on the free stack twice. The next check tells that case from an object this pool does not
    // hold.
    QuorvEngine::Debug::LogError("Error releasing Entity from active list " + poolObject->entity()->name());
    if (std::find(m_freeObjects.begin(), m_freeObjects.end(), Ref<CEntityPoolObject>(poolObject)) != m_freeObjects.end()) {
        QuorvEngine::Debug::LogError("Object is already free");
    }
}

void CEntityPool::ReleaseObject(Entity* entity)
{
    CEntityPoolObject* poolObject = entity != nullptr ? entity->GetComponent<CEntityPoolObject>() : nullptr;
    if (poolObject == nullptr) {
        QuorvEngine::Debug::LogError("CEntityPool.ReleaseObject: " + (entity != nullptr ? entity->name() : std::string("no entity")) +
                                     " is not a pooled entity");
        return;
    }
    ReleaseObject(poolObject);
}

// With A, B and C handed out in that order, C is pushed first and A ends on top, so A is the next
// one out.
void CEntityPool::ReleaseAllObjects()
{
    while (!m_activeObjects.empty()) {
        Ref<CEntityPoolObject> object = m_activeObjects.back();
        m_activeObjects.pop_back();
        if (!object) {
            continue;  // destroyed while handed out
        }
        object->entity()->SetActive(false);
        object->m_allocated = false;
        m_freeObjects.push_back(object);
    }
}

// A source that was itself given to Add is destroyed with the copies, and once it is gone
// AddObjects can make no more.
void CEntityPool::RemoveObjectsFromPool()
{
    while (!m_activeObjects.empty()) {
        if (CEntityPoolObject* object = m_activeObjects.back()) {
            QuorvEngine::Destroy(object->entity());
        }
        m_activeObjects.pop_back();
    }
    while (!m_freeObjects.empty()) {
        if (CEntityPoolObject* object = m_freeObjects.back()) {
            QuorvEngine::Destroy(object->entity());
        }
        m_freeObjects.pop_back();
    }
}
