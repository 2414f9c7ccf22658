#pragma once

#include "engine/core/Component.h"

// The root component of the entry scene and the registry of every manager of the game. It exists once
// per run. For now it holds only the single-instance rule; the managers and the frame drive grow here.
class GameMaster : public QuorvEngine::Component
{
    QUORV_TYPE(GameMaster, QuorvEngine::Component)

public:
    static GameMaster* Instance() { return s_instance; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static GameMaster* s_instance;
    int32_t m_forceWalkTestOverride = -1;
};
