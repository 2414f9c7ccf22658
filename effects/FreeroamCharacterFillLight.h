#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/master/eGameMode.h"

namespace QuorvEngine {
class Light;
}

// A light that lifts the player character in free roam only: its node is off in every other mode.
class FreeroamCharacterFillLight : public QuorvEngine::Component
{
    QUORV_TYPE(FreeroamCharacterFillLight, QuorvEngine::Component)

public:
    QuorvEngine::Ref<QuorvEngine::Light> m_light;

protected:
    void Start() override;
    void OnDestroy() override;
    bool TakesFrameSteps() const override { return false; }

private:
    void ModeChanged(eGameMode newMode, eGameMode previousMode);

    bool m_registered = false;
};
