#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// A car window that bursts into shards: each strike throws up to nine shards from points of a small grid
// around the impact, reusing the oldest shard in flight once none is free. It bursts once by itself.
class AutoGlass : public QuorvEngine::Component
{
    QUORV_TYPE(AutoGlass, QuorvEngine::Component)

public:
    // The direction is not used: the shards fly out of the window's face.
    void Whack(const QuorvEngine::Vector3& position, const QuorvEngine::Vector3& direction, float strength);

    std::vector<QuorvEngine::Ref<QuorvEngine::Transform>> m_glassShards;
    float m_radius = 0.02f;
    std::array<QuorvEngine::Vector2, 9> m_positions{{{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}};
    // A stack: the last entry is taken first.
    std::vector<QuorvEngine::Ref<QuorvEngine::Transform>> m_freeShards;
    std::vector<QuorvEngine::Ref<QuorvEngine::Transform>> m_activeShards;

protected:
    void Start() override;

private:
    QuorvEngine::Transform* TakeShard();
};
