/*
 * Ties a pooled object to its pool: Init stores the pool, and Release passes the object back to
 * it.
 */
#include "foundation/util/CEntityPoolObject.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CEntityPool.h"

QUORV_REGISTER_TYPE(CEntityPoolObject, "CEntityPoolObject", QuorvEngine::Component) {}

// Copies only the base; m_allocated and m_pool fall back to their defaults, false and null, so
// Release on a fresh copy does nothing.
CEntityPoolObject::CEntityPoolObject(const CEntityPoolObject& other) : Component(other) {}

CEntityPoolObject::~CEntityPoolObject() = default;

void CEntityPoolObject::Init(CEntityPool* pool) { m_pool = pool; }

void CEntityPoolObject::Release()
{
    if (m_allocated && m_pool != nullptr) {
        m_pool->ReleaseObject(this);
    }
}
