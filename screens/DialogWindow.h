#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "audio/ZaltAudioManager.h"
#include "engine/math/Vector3.h"
#include "ui/widgets/ChoiceUI.h"
#include "ui/windows/CWindow.h"

class BacktalkManager;
class CTweensResetter;

namespace QuorvEngine {
class UISlider;
class UISprite;
class UITable;
class UIWidget;
}

namespace BrimorData {
class BacktalkValueObject;
}

namespace PlotloomData {
class ChoiceObject;
}
namespace PlotloomData::GraphObjects {
class DialogChoiceGraphObject;
}

// The dialogue window "DialogWindow": the options of a dialogue-choice node on up to four buttons, one
// per direction; the pick is written back into the node, which leaves through it at its next step. A
// backtalk challenge uses the second set of buttons, and its pick goes to the backtalk manager.
class DialogWindow : public COverlayWindow
{
    QUORV_TYPE(DialogWindow, COverlayWindow)

public:
    using ChoiceNode = PlotloomData::GraphObjects::DialogChoiceGraphObject;
    static constexpr std::string_view c_windowName = "DialogWindow";
    static constexpr size_t c_buttonCount = 4;
    static constexpr size_t c_starterCount = 8;

    QuorvEngine::Ref<ChoiceSelectionUI> m_choiceUI;
    QuorvEngine::Ref<ChoiceSelectionUI> m_btChoiceUI;
    // Two markers per slot: slot s uses entries 2s and 2s+1.
    std::vector<QuorvEngine::Ref<QuorvEngine::Entity>> m_btStarter;
    QuorvEngine::Vector3 m_btStarterOffset = QuorvEngine::Vector3(65.0f, 0.0f, 0.0f);
    QuorvEngine::Vector3 m_rightPos;
    QuorvEngine::Vector3 m_leftPos;
    std::vector<QuorvEngine::Ref<CTweensResetter>> m_choiceTweens;
    // Fades with the backtalk widgets; the backtalk tutorial's name group copies its alpha.
    QuorvEngine::Ref<QuorvEngine::UIWidget> m_fadingWidget;
    // While set, CloseWindow leaves the window open.
    bool m_waitingToClose = false;
    // The backtalk timer cue's play token, freed when the window closes.
    ZaltAudioManager::PlayToken* m_timerToken = nullptr;
    uint32_t m_timerTokenID = 0;

    // ---- backtalk widgets, all set in the window's asset
    static constexpr float c_choiceGracePeriod = 0.25f;
    static constexpr std::string_view c_timerFG = "hourglass_splotch";
    static constexpr std::string_view c_goalWonFG = "quenna_icon";
    int32_t m_btVersion = 1;
    QuorvEngine::Ref<QuorvEngine::Entity> m_btParent;
    QuorvEngine::Ref<QuorvEngine::UISlider> m_backtalkBar;
    QuorvEngine::Ref<QuorvEngine::UISlider> m_btTimer;
    QuorvEngine::Ref<QuorvEngine::UISprite> m_btTimerSprite;
    QuorvEngine::Ref<QuorvEngine::UISprite> m_btTimerSprite2;
    std::vector<QuorvEngine::Ref<QuorvEngine::UISprite>> m_btTimerSprites;
    QuorvEngine::Ref<QuorvEngine::UISprite> m_btTimerBG;
    QuorvEngine::Ref<CTweensResetter> m_btTimerTween;
    std::vector<QuorvEngine::Ref<QuorvEngine::UISprite>> m_btOpponentSprite;
    std::vector<QuorvEngine::Ref<QuorvEngine::UISprite>> m_btPlayerSprite;
    QuorvEngine::Ref<QuorvEngine::UITable> m_btGreenTable;
    QuorvEngine::Ref<QuorvEngine::UITable> m_btRedTable;
    std::vector<QuorvEngine::Ref<QuorvEngine::UISlider>> m_btGreenPoints;
    std::vector<QuorvEngine::Ref<QuorvEngine::UISlider>> m_btRedPoints;
    std::vector<QuorvEngine::Ref<CTweensResetter>> m_btGreenTweens;
    std::vector<QuorvEngine::Ref<CTweensResetter>> m_btRedTweens;
    std::vector<QuorvEngine::Ref<CTweensResetter>> m_resultTweens;
    std::vector<QuorvEngine::Ref<CTweensResetter>> m_winResultTweens;
    std::vector<QuorvEngine::Ref<CTweensResetter>> m_loseResultTweens;
    int32_t m_greenPoints = 0;
    int32_t m_redPoints = 0;
    float m_btV2PerItem = 0.2f;

    // The challenge's side of the window.
    void SetupBacktalk();
    void UpdateBacktalk();
    void UpdatePoints(int32_t points);
    void UpdatePointsLost(int32_t pointsLost);
    void SetBTTarget(float choiceValue);
    void BacktalkEnded(bool waitToClose);
    void ResetBacktalk();
    // The version the window shows: one outside 1 to 3 counts as the bar, as the manager counts it.
    int32_t BTVersion() const { return m_btVersion >= 1 && m_btVersion <= 3 ? m_btVersion : 1; }

    ChoiceNode* m_lastChoice = nullptr;
    // After an ordinary layout four entries in slot order (none for an empty slot); after a backtalk
    // layout the shown options in listing order.
    std::vector<PlotloomData::ChoiceObject*> m_currentChoices;

    // Lays out the node's options; true when buttons were set up.
    bool SetupChoices(ChoiceNode* node);
    bool ShowNextChoices();
    void ChoiceMade(eInteractMenu slot);
    void ChoiceButtonPressed(eInteractMenu slot);
    void SetupNonPreferredChoices(ChoiceNode* node, std::vector<PlotloomData::ChoiceObject*>& remaining,
                                  std::array<PlotloomData::ChoiceObject*, c_buttonCount>& slots);
    static int32_t GetFirstNullIndex(const std::array<PlotloomData::ChoiceObject*, c_buttonCount>& slots);
    // The slot of a preferred position, or -1 for none (a value outside the table counts as none).
    static int32_t PreferredSlot(int32_t preferredChoice);
    // The option index a slot stands for in the backtalk placing order; -1 outside the four slots.
    static int32_t SlotToOptionIndex(int32_t slot);
    void ResetChoices();
    void ResetWindow() override;
    void CloseWindow() override;
    // The back key does nothing here.
    void Back() override {}
    void OnOpen() override;
    void _Close() override;
    void UpdateAcceptingInput() override;

    static BacktalkManager* Backtalk();
    static bool InBacktalk();
    static bool BacktalkRunning();
    static constexpr bool ChoicesAllAtOnce() { return true; }

    // A node that unloads is forgotten, so no later pick is compared with a freed node.
    static void NodeUnloading(const ChoiceNode* node);

protected:
    void Awake() override;

private:
    bool SetupOrdinary(ChoiceNode* node);
    bool SetupBacktalkChoices(ChoiceNode* node);
    // Backtalk widgets prepared once the window wakes.
    void AwakeBacktalk();
    void OpenBacktalk();
    void PlayCue(std::string_view cue);
    void FreeTimerToken();
    QuorvEngine::Routine CR_WaitToClose();
    // Puts an option on a button of a selection.
    void SetupButton(ChoiceSelectionUI& selection, int32_t slot, const PlotloomData::ChoiceObject& option, bool majorChoice) const;
    void ShowMarkers(int32_t slot, PlotloomData::ChoiceObject& option);
    void ResetMarkers();
    void SetUnderDialog(bool underDialog) const;
    // A window asset short of buttons, markers or groups is reported once, naming the part.
    void CheckAsset() const;

    std::vector<BrimorData::BacktalkValueObject*> m_backtalkChildrenTempList;
};
