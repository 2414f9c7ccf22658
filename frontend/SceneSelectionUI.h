#pragma once

#include "engine/core/Component.h"

namespace BrimorData {
class EpisodeObject;
class LevelObject;
}  // namespace BrimorData

// The scene list of the scene selection window.
class SceneSelectionUI : public QuorvEngine::Component
{
    QUORV_TYPE(SceneSelectionUI, QuorvEngine::Component)

public:
    // Sets up an episode's scene list and selects the given scene.
    void SetScene(BrimorData::EpisodeObject* episode, BrimorData::LevelObject* scene);
};
