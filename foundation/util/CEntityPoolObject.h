#pragma once

#include "engine/core/Component.h"

class CEntityPool;

// Carried by every copy a CEntityPool hands out; list-row components derive from it and call Release
// when their row is no longer needed.
class CEntityPoolObject : public QuorvEngine::Component {
    QUORV_TYPE(CEntityPoolObject, QuorvEngine::Component)

public:
    CEntityPoolObject() = default;
    // A copy of a pooled entity belongs to no pool until a pool adds it.
    CEntityPoolObject(const CEntityPoolObject& other);
    ~CEntityPoolObject() override;

    virtual void Init(CEntityPool* pool);
    virtual void Release();

    bool m_allocated = false;
    // Not owned; the pool clears it when the pool goes away first.
    CEntityPool* m_pool = nullptr;
};
