#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ButtonMenu;
class CEntityPool;
class CTweenResetter;
class CUIEventReceiver;
class OmbrelUiLabel;
class SceneSelectionWindow;
class SceneUI;

namespace BrimorData {
class EpisodeObject;
class LevelObject;
}  // namespace BrimorData
namespace QuorvEngine {
class UIGrid;
}

// The scene list of the scene-selection window: a sideways carousel of one episode's scenes on pooled
// rows. Highlighting a row shows its name and description and slides it into view; the arrows scroll
// the carousel while held and slide it a cell per click.
class SceneSelectionUI : public QuorvEngine::Component
{
    QUORV_TYPE(SceneSelectionUI, QuorvEngine::Component)

public:
    static constexpr int32_t c_maxScenes = 16;
    static constexpr float c_slideSpeed = 10.0f;
    static constexpr float c_offset = 50.0f;
    static constexpr float c_sliderSpeed = 0.0007f;

    // ---- template ----
    QuorvEngine::Ref<SceneUI> m_scene;
    QuorvEngine::Ref<ButtonMenu> m_buttonMenu;
    QuorvEngine::Ref<SceneSelectionWindow> m_window;
    QuorvEngine::Ref<CUIEventReceiver> m_leftArrow;
    QuorvEngine::Ref<CUIEventReceiver> m_rightArrow;
    QuorvEngine::Ref<QuorvEngine::UIGrid> m_sceneGrid;
    QuorvEngine::Ref<CTweenResetter> m_sceneSlider;
    QuorvEngine::Ref<OmbrelUiLabel> m_sceneTitle;
    QuorvEngine::Ref<OmbrelUiLabel> m_sceneDescription;
    QuorvEngine::Ref<OmbrelUiLabel> m_collectableModeDescLabel;

    // ---- state ----
    // The episode shown, or none; views into the catalogue.
    BrimorData::EpisodeObject* m_episode = nullptr;
    std::vector<BrimorData::LevelObject*> m_sceneData;
    std::vector<SceneUI*> m_activeScenes;
    SceneUI* m_currentScene = nullptr;
    float m_maxOffset = 0.0f;
    float m_leftOffset = 0.0f;
    float m_rightOffset = 0.0f;
    bool m_initialized = false;

    SceneSelectionUI();
    // A copy (of a template) takes the template's fields; its pool comes with its own Awake.
    SceneSelectionUI(const SceneSelectionUI& other);
    ~SceneSelectionUI() override;

    // Shows the episode's scene list, first row selected.
    void Setup(BrimorData::EpisodeObject* episode);
    // Shows the list with the scene's row selected (back from a replayed scene).
    void SetScene(BrimorData::EpisodeObject* episode, BrimorData::LevelObject* scene);
    void SceneHighlighted(SceneUI* row, bool fromMouse);
    void UpdateTexture(BrimorData::LevelObject* scene);
    // Clears the list and leaves it.
    bool Back();
    void UpdateAcceptingInput(bool accepting);
    void SetControlType() {}

    void LeftPressed();
    void RightPressed();
    void LeftClicked();
    void RightClicked();
    void SliderFinished();

    float CellWidth() const;
    float GridX() const;

protected:
    void Awake() override;
    bool TakesFrameSteps() const override { return false; }

private:
    void Init();
    void BuildRows();
    void UpdateArrows();
    void SetGridX(float x);
    void SlideTo(float target);
    void SetArrowVisible(const QuorvEngine::Ref<CUIEventReceiver>& arrow, bool visible);

    std::unique_ptr<CEntityPool> m_scenePool;
};
