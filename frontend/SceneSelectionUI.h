#pragma once

#include "engine/core/Component.h"

namespace BrimorData {
class EpisodeObject;
class LevelObject;
}  // namespace BrimorData

// The scene list of the scene selection window. The rows come with collector mode; until then the
// list keeps the episode it shows.
class SceneSelectionUI : public QuorvEngine::Component
{
    QUORV_TYPE(SceneSelectionUI, QuorvEngine::Component)

public:
    // The episode shown, or none; a view into the catalogue.
    BrimorData::EpisodeObject* m_episode = nullptr;

    // Sets up an episode's scene list and selects the given scene.
    void SetScene(BrimorData::EpisodeObject* episode, BrimorData::LevelObject* scene);
    // Shows the episode's scene list.
    void Setup(BrimorData::EpisodeObject* episode);
    // Clears the list and leaves it.
    void Back();
    // A scene's key art arrived.
    void UpdateTexture(BrimorData::LevelObject* /*level*/) {}

protected:
    bool TakesFrameSteps() const override { return false; }
};
