#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "ui/windows/CWindow.h"
#include "engine/core/Ref.h"
#include "frontend/EpisodeSelectUI.h"
#include "frontend/SceneSelectionUI.h"

namespace BrimorData {
class EpisodeObject;
class LevelObject;
}  // namespace BrimorData

// The window "SceneSelectionWindow": episode selection, the scene list and the restart slots.
class SceneSelectionWindow : public CModalWindow
{
    QUORV_TYPE(SceneSelectionWindow, CModalWindow)

public:
    static constexpr std::string_view c_windowName = "SceneSelectionWindow";

    // Shows an episode's title and key art.
    void SetEpisode(BrimorData::EpisodeObject* episode);
    // Returns from the restart slots to the scene list.
    void ReopenSceneSelect();
    // Key art arrived: an episode's for the selected episode and the episode list, a scene's for the
    // scene list. The lists come with the window's screens; until then the call is recorded.
    void UpdateTexture(BrimorData::EpisodeObject* episode);
    void UpdateTexture(BrimorData::LevelObject* level);
    // Shows the choice-statistics button only when visible and episode 1 is finished.
    void SetChoicesVisible(bool visible);

    // The window's scene list and episode list, or none.
    QuorvEngine::Ref<SceneSelectionUI> m_sceneSelect;
    QuorvEngine::Ref<EpisodeSelectUI> m_episodeSelect;

};
