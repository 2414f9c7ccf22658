#pragma once

#include "engine/core/Component.h"

// The episode list of the scene selection window.
class EpisodeSelectUI : public QuorvEngine::Component
{
    QUORV_TYPE(EpisodeSelectUI, QuorvEngine::Component)

public:
    // Opens scene selection from episode selection for collector mode.
    void CollectorModePressed();
    // Re-applies the current episode's buttons.
    void SetOnlineButtonsEnabled(bool enabled);
};
