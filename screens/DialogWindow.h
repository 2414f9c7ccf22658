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
    // While set, CloseWindow leaves the window open.
    bool m_waitingToClose = false;
    // The backtalk timer cue's play token, freed when the window closes.
    ZaltAudioManager::PlayToken* m_timerToken = nullptr;
    uint32_t m_timerTokenID = 0;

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
    bool SetupBacktalk(ChoiceNode* node);
    // Puts an option on a button of a selection.
    void SetupButton(ChoiceSelectionUI& selection, int32_t slot, const PlotloomData::ChoiceObject& option, bool majorChoice) const;
    void ShowMarkers(int32_t slot, PlotloomData::ChoiceObject& option);
    void ResetMarkers();
    void SetUnderDialog(bool underDialog) const;
    // A window asset short of buttons, markers or groups is reported once, naming the part.
    void CheckAsset() const;

    std::vector<BrimorData::BacktalkValueObject*> m_backtalkChildrenTempList;
};
