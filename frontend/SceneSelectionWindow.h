#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "frontend/EpisodeSelectUI.h"
#include "frontend/SceneSelectionUI.h"
#include "ui/windows/CWindow.h"

class BottomRightButtons;
class ButtonMenu;
class CheckpointModel;
class EpisodePlaythroughModel;
class MainMenuWindow;
class OmbrelUiLabel;

namespace BrimorData {
class EpisodeObject;
class LevelObject;
}  // namespace BrimorData

namespace QuorvEngine {
class Texture2D;
class UIPanel;
class UIRawImage;
}  // namespace QuorvEngine

// The window "SceneSelectionWindow": over the selected episode's key art, one of three panels at a
// time: the episode list, the scene list of one episode, or the restart slots. It hides the 3D menu
// scene while open.
class SceneSelectionWindow : public CModalWindow
{
    QUORV_TYPE(SceneSelectionWindow, CModalWindow)

public:
    static constexpr std::string_view c_windowName = "SceneSelectionWindow";
    static constexpr int32_t c_keyArtHeight = 768;

    // ---- template ----
    QuorvEngine::Ref<EpisodeSelectUI> m_episodeSelect;
    QuorvEngine::Ref<SceneSelectionUI> m_sceneSelect;
    QuorvEngine::Ref<QuorvEngine::UIRawImage> m_keyArtBG;
    QuorvEngine::Ref<OmbrelUiLabel> m_episodeTitle;
    // The restart-slot panel: button 0 restarts in the current slot, 1 and 2 in the other two.
    QuorvEngine::Ref<ButtonMenu> m_restartSlots;
    QuorvEngine::Ref<QuorvEngine::UIPanel> m_SceneOffsetPanel;
    // Corner buttons: 0 select, 1 trailer, 2 choice statistics.
    QuorvEngine::Ref<BottomRightButtons> m_options;

    // ---- state ----
    int32_t m_selectedSlot = -1;
    QuorvEngine::Ref<MainMenuWindow> m_mainMenu;
    // A view into the catalogue.
    BrimorData::EpisodeObject* m_selectedEpisode = nullptr;
    bool m_debugCollectorsMode = false;
    std::vector<CheckpointModel*> m_cachedCheckpoints;
    std::vector<EpisodePlaythroughModel*> m_cachedEpisodes;

    BrimorData::EpisodeObject* CurrentEpisode() const { return m_selectedEpisode; }

    // The episode list, focused on the first episode not finished.
    void OpenEpisodeSelect();
    // The scene list of the selected (else the current) episode.
    void OpenSceneSelect();
    void ReopenSceneSelect();
    // The restart slots, or the confirmation at once in episode 4.
    void OpenRestartMenu();
    // Shows an episode's title and key art and passes it to the episode list.
    void SetEpisode(BrimorData::EpisodeObject* episode);
    void UpdateTexture(BrimorData::EpisodeObject* episode);
    void UpdateTexture(BrimorData::LevelObject* level);
    void SetOptions(bool showSelect, bool showTrailer, bool showChoices);
    // Shows the choice-statistics button only when visible and episode 1 is finished.
    void SetChoicesVisible(bool visible);
    void ShowOptions();
    void HideOptions();
    void RestartSlot1Pressed();
    void RestartSlot2Pressed();
    void RestartSlot3Pressed();
    void RestartConfirmed();
    void RestartCanceled();
    // Rolls the state model back to the start of the current episode and plays it.
    void PerformRestart();

    void OnOpen() override;
    void _Close() override;
    void Back() override;
    void UpdateAcceptingInput() override;
    void OnDepthChanged() override;
    void HandleControllerUnpause() override { ShowOptions(); }

    // The episode number a checkpoint identifier belongs to; 0 when it names none.
    static int32_t CheckpointEpisode(std::string_view identifier);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetTexture(QuorvEngine::Texture2D* texture);
    void ShowEpisodeList();
    bool PanelActive(const QuorvEngine::Component* panel) const;
    void SetPanelActive(QuorvEngine::Component* panel, bool active);
    // The slot each restart button stands for.
    int32_t SlotOfButton(int32_t button) const;
    void AskRestart();
    void ControlSchemeChanged();
    bool ChoicesAllowed() const;
    void MenuSceneVisible(bool visible) const;

    // Scratch lists of the restart, kept so a restart allocates no list storage after the first.
    std::vector<std::string> m_choiceScratch;
};
