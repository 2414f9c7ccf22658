/*
 * Throws shards from a fixed pool around an impact point. Start hides the shards, fills the free
 * list and sets off the first strike; Whack then draws each shard through TakeShard, which files
 * it in the active list. A taken shard stays in that list, so once the free list is empty further
 * strikes recycle shards from its front.
 */
#include "effects/AutoGlass.h"

#include <algorithm>
#include <utility>

#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"

using QuorvEngine::Transform;
using QuorvEngine::Vector3;

QUORV_REGISTER_TYPE(AutoGlass, "AutoGlass", QuorvEngine::Component)
{
    type.Array("m_glassShards", &AutoGlass::m_glassShards);
    type.Field("m_radius", &AutoGlass::m_radius);
}

void AutoGlass::Start()
{
    m_freeShards.clear();
    m_activeShards.clear();
    m_freeShards.reserve(m_glassShards.size());
    m_activeShards.reserve(m_glassShards.size());
    for (const QuorvEngine::Ref<Transform>& shard : m_glassShards)
        if (Transform* node = shard.get())
        {
            node->entity()->SetActive(false);
            m_freeShards.push_back(shard);
        }
    Whack(transform()->position(), Vector3(), 1.0f);
}

Transform* AutoGlass::TakeShard()
{
    QuorvEngine::Ref<Transform> shard;
    if (!m_freeShards.empty())
    {
        shard = std::move(m_freeShards.back());
        m_freeShards.pop_back();
    }
    else if (!m_activeShards.empty())
    {
        // New entries go to the back, so the front is the shard thrown longest ago. The push below
        // moves it to the back again, which keeps the list in order of launch.
        shard = std::move(m_activeShards.front());
        m_activeShards.erase(m_activeShards.begin());
    }
    // Reached with an empty pool or a shard whose node is gone. The latter has already left its
    // list, so it is not drawn again.
    if (!shard)
        return nullptr;
    m_activeShards.push_back(shard);
    return shard.get();
}

void AutoGlass::Whack(const Vector3& position, const Vector3& /*direction*/, float strength)
{
    strength = std::clamp(strength, 0.0f, 1.0f);
    // The cast drops the fraction: strength 0.5 gives 4.5 and so four shards, and a strength below
    // one ninth gives none.
    const int32_t impacts = static_cast<int32_t>(9.0f * strength);
    const Vector3 right = transform()->right();
    const Vector3 up = transform()->up();
    for (int32_t n = 0; n < impacts; ++n)
    {
        const int32_t a = QuorvEngine::Random::Range(0, 9);
        // The drawn point is swapped into the last slot and read from there, so the array keeps
        // all nine grid points and just changes their order.
        if (a != 8)
            std::swap(m_positions[static_cast<size_t>(a)], m_positions[8]);
        const float b = m_positions[8].x;
        const float c = m_positions[8].y;
        const float r = QuorvEngine::Random::Range(0.8f, 1.2f);
        Transform* shard = TakeShard();
        if (shard == nullptr)
            continue;
        // With a radius of 0.02, the point (1, -1) puts the shard 0.02 to the window's right and
        // 0.02 below the impact.
        shard->SetPosition(position + right * (b * m_radius) + up * (c * m_radius));
        shard->entity()->SetActive(true);
        if (auto* body = shard->entity()->GetComponent<QuorvEngine::Rigidbody>())
            body->SetVelocity(Vector3(b * r, c * r, 4.0f * r) * strength);
    }
}
