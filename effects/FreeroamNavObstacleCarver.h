#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/master/eGameMode.h"

namespace QuorvEngine {
class NavMeshObstacle;
}

// Re-cuts an obstacle out of the walkable area each time free roam begins, where the obstacle stands
// then, and keeps it from re-cutting for small moves afterwards.
class FreeroamNavObstacleCarver : public QuorvEngine::Component
{
    QUORV_TYPE(FreeroamNavObstacleCarver, QuorvEngine::Component)

public:
    static constexpr float c_carveThreshold = 0.01f;
    static constexpr float c_settledThreshold = 100.0f;

    QuorvEngine::Ref<QuorvEngine::NavMeshObstacle> m_obstacleToCarve;

protected:
    void Start() override;
    void OnDestroy() override;
    bool TakesFrameSteps() const override { return false; }

private:
    void ModeChanged(eGameMode newMode, eGameMode previousMode);
    static QuorvEngine::Routine CR_Carve(QuorvEngine::Ref<QuorvEngine::NavMeshObstacle> obstacle);

    bool m_registered = false;
};
