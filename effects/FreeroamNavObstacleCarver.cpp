/*
 * Refreshes a navigation obstacle's carving whenever the game enters free roam. Start finds the
 * obstacle and registers ModeChanged, which launches CR_Carve on the GameMaster; the routine then
 * spreads its changes over three frames.
 */
#include "effects/FreeroamNavObstacleCarver.h"

#include "engine/core/Entity.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"

QUORV_REGISTER_TYPE(FreeroamNavObstacleCarver, "FreeroamNavObstacleCarver", QuorvEngine::Component)
{
    type.Field("m_obstacleToCarve", &FreeroamNavObstacleCarver::m_obstacleToCarve);
}

namespace {

GameModeManager* Modes()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_gameModeManager.get() : nullptr;
}

}  // namespace

void FreeroamNavObstacleCarver::Start()
{
    if (!m_obstacleToCarve)
        m_obstacleToCarve = GetComponent<QuorvEngine::NavMeshObstacle>();
    if (!m_obstacleToCarve)
    {
        // Without an obstacle the component switches itself off and never registers for mode
        // changes.
        SetEnabled(false);
        return;
    }
    if (GameModeManager* modes = Modes())
    {
        modes->RegisterOnModeChanged(this, &FreeroamNavObstacleCarver::ModeChanged);
        m_registered = true;
    }
}

void FreeroamNavObstacleCarver::OnDestroy()
{
    if (m_registered)
        if (GameModeManager* modes = Modes())
            modes->UnregisterOnModeChanged(this, &FreeroamNavObstacleCarver::ModeChanged);
    m_registered = false;
}

void FreeroamNavObstacleCarver::ModeChanged(eGameMode newMode, eGameMode /*previousMode*/)
{
    QuorvEngine::NavMeshObstacle* obstacle = m_obstacleToCarve.get();
    if (obstacle == nullptr)
    {
        SetEnabled(false);
        return;
    }
    // Disabling the component does not unregister it, so the callback has to check for itself.
    if (!entity()->activeInHierarchy() || !enabled())
        return;
    GameMaster* master = GameMaster::Instance();
    // The routine runs on the master and is static, holding only a reference to the obstacle, so
    // it does not use this component while it waits.
    if (newMode == eGameMode::kFreeRoam && obstacle->enabled() && master != nullptr)
        master->StartCoroutine(CR_Carve(obstacle));
}

QuorvEngine::Routine FreeroamNavObstacleCarver::CR_Carve(QuorvEngine::Ref<QuorvEngine::NavMeshObstacle> obstacle)
{
    if (QuorvEngine::NavMeshObstacle* o = obstacle.get())
        o->SetCarving(false);
    co_await QuorvEngine::NextFrame{};
    // The obstacle may be destroyed during a wait, so the reference is resolved again after each
    // one.
    if (QuorvEngine::NavMeshObstacle* o = obstacle.get())
    {
        // Carving was off for a frame, so this cuts anew, with a low threshold of 0.01 until the
        // next frame raises it to 100.
        o->SetCarving(true);
        o->carveMoveThreshold = c_carveThreshold;
    }
    co_await QuorvEngine::NextFrame{};
    if (QuorvEngine::NavMeshObstacle* o = obstacle.get())
        o->carveMoveThreshold = c_settledThreshold;
}
