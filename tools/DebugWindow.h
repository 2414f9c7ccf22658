#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "ui/windows/CWindow.h"

namespace QuorvEngine {
class Entity;
class TweenAlpha;
class UIGrid;
class UIScrollView;
class UISprite;
class UIWidget;
}  // namespace QuorvEngine
class GameStateModel;
class GameStateObjectModel;
class OmbrelUiInput;
class OmbrelUiLabel;
class Timeline;

// One listed variable or item: its row, its editable value label and that label's field.
struct DebugDataEntry
{
    QuorvEngine::Ref<QuorvEngine::Entity> entry;
    QuorvEngine::Ref<OmbrelUiLabel> value;
    QuorvEngine::Ref<OmbrelUiInput> inputValue;
};

// One row of the running-timelines list.
struct DebugTimelineDisplay
{
    QuorvEngine::Ref<QuorvEngine::Entity> entry;
    QuorvEngine::Ref<OmbrelUiLabel> name;
    QuorvEngine::Ref<OmbrelUiLabel> currentTime;
    QuorvEngine::Ref<QuorvEngine::UISprite> highlight;
};

// The developer's look into the story: every variable and item of the current game state, editable and
// filtered by a search text or by episode and scene, and the timelines running now with a warning light
// when a timeline after the first moves the main character.
class DebugWindow : public CModalWindow
{
    QUORV_TYPE(DebugWindow, CModalWindow)

public:
    static constexpr const char* c_windowName = "DebugWindow";
    static const QuorvEngine::Color c_goodGreen;
    static const QuorvEngine::Color c_badRed;

    DebugWindow();
    ~DebugWindow() override;

    void OnOpen() override;
    void ResetWindow() override;
    void CloseWindow() override { Back(); }

    void UpdateAllStateValues();
    // Shows the rows whose lower-cased name holds the lower-cased text; an empty text shows them all.
    void UpdateVisibleStateLabels(std::string_view filter, OmbrelUiInput* input);
    void ShowEntriesForEpisode(int32_t episode);
    void ShowEntriesForScene(int32_t scene);
    void ShowEntriesForEpiScene(int32_t episode, int32_t scene);
    void IncreaseCurrentEpisode();
    void DecreaseCurrentEpisode();
    void IncreaseCurrentScene();
    void DecreaseCurrentScene();
    // A text that is a 32-bit integer sets the variable; anything else is ignored.
    void SetVariableHandler(const std::string& name, const std::string& text);
    // "none" (any case) takes the item away; a known character gets it; anything else is ignored.
    void SetItemHandler(const std::string& item, const std::string& owner);
    void SortVariableDisplay();

    void GenerateStateFromCurentModel();
    void GenerateTimelinesFromActive();

    // Set up in the layout.
    QuorvEngine::Ref<QuorvEngine::UIWidget> m_labelsWidget;
    QuorvEngine::Ref<OmbrelUiLabel> m_stateNameLabel;
    QuorvEngine::Ref<OmbrelUiLabel> m_stateValueLabel;
    QuorvEngine::Ref<OmbrelUiLabel> m_stateInitialLabel;
    QuorvEngine::Ref<OmbrelUiInput> m_stateSearchLabel;
    QuorvEngine::Ref<OmbrelUiLabel> m_currentEpisodeFilter;
    QuorvEngine::Ref<OmbrelUiLabel> m_currentSceneFilter;
    QuorvEngine::Ref<QuorvEngine::UIGrid> m_stateValueGrid;
    QuorvEngine::Ref<QuorvEngine::UIScrollView> m_stateScrollView;
    QuorvEngine::Ref<OmbrelUiLabel> m_timelineNameLabel;
    QuorvEngine::Ref<OmbrelUiLabel> m_timelineTimeLabel;
    QuorvEngine::Ref<QuorvEngine::UISprite> m_timelineSpriteHighlight;
    QuorvEngine::Ref<QuorvEngine::UISprite> m_mainCharWarning;
    QuorvEngine::Ref<QuorvEngine::TweenAlpha> m_mainCharWarningTween;
    QuorvEngine::Ref<QuorvEngine::UIGrid> m_timelineValueGrid;
    QuorvEngine::Ref<QuorvEngine::UIScrollView> m_timelineScrollView;

    // Working state.
    GameStateModel* m_currentModel = nullptr;
    std::map<std::string, DebugDataEntry, std::less<>> m_currentEntriesDictionary;
    std::vector<std::string> m_variables;
    std::vector<std::string> m_items;
    int32_t m_currentEpisode = 0;
    int32_t m_currentScene = 0;
    int32_t m_updateScrollBounds = 0;
    std::vector<DebugTimelineDisplay> m_allocatedTimelines;
    std::vector<Timeline*> m_currentTimelines;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Setup();
    void UpdateStateValue(GameStateObjectModel* model);
    void AddVariableRow(std::string_view name, int32_t value, int32_t initial);
    void AddItemRow(std::string_view name, std::string_view owner);
    QuorvEngine::Entity* AddRow(QuorvEngine::UIGrid* grid, const std::string& name);
    void AddTimelineRow();
    void ApplySearchText(const std::string& text);
    void ApplyEpisodeFilter();
    void ApplySceneFilter();

    bool m_setUp = false;
    bool m_subscribed = false;
    bool m_stateBuilt = false;
    // Scratch texts of the frame step, kept so that it formats without allocating.
    std::string m_countText;
    std::string m_timeText;
};
