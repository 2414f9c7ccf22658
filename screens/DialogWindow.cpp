/*
 * Lays out the options of a dialogue choice node on four buttons and hands the pick back to that
 * node, or to the backtalk manager during a backtalk. SetupChoices picks the ordinary or the
 * backtalk layout; both remember the node in m_lastChoice and the shown options in
 * m_currentChoices. The button selections then report twice: ChoiceMade freezes input, and
 * ChoiceButtonPressed applies the pick and clears the buttons. The ordinary layout indexes
 * m_currentChoices by button slot, while the backtalk layout keeps a compact list in placement
 * order, so a slot must be translated before it can index that list. A press counts when the
 * graph's node is still m_lastChoice.
 */
#include "screens/DialogWindow.h"

#include <algorithm>
#include <cctype>

#include "actors/ActorInstance.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"
#include "game/master/GameMaster.h"
#include "save/OmbrelUserManager.h"
#include "screens/BTTutorialWindow.h"
#include "screens/BacktalkManager.h"
#include "screens/CustomizationWindow.h"
#include "screens/SubtitleWindow.h"
#include "story/BacktalkValueObject.h"
#include "story/ChoiceObject.h"
#include "story/DialogChoiceGraphObject.h"
#include "story/DialogChoiceObject.h"
#include "story/GameStateManager.h"
#include "story/GraphManager.h"
#include "ui/hub/BrimorUI.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/CTweenResetter.h"
#include "ui/windows/CWindowManager.h"

using namespace QuorvEngine;
using PlotloomData::ChoiceObject;
using PlotloomData::DialogChoiceObject;
using PlotloomData::GraphObjects::DialogChoiceGraphObject;

QUORV_REGISTER_TYPE(DialogWindow, "DialogWindow", COverlayWindow)
{
    type.Field("m_choiceUI", &DialogWindow::m_choiceUI);
    type.Field("m_btChoiceUI", &DialogWindow::m_btChoiceUI);
    type.Field("m_btStarter", &DialogWindow::m_btStarter);
    type.Field("m_btStarterOffset", &DialogWindow::m_btStarterOffset);
    type.Field("m_choiceTweens", &DialogWindow::m_choiceTweens);
    type.Field("m_fadingWidget", &DialogWindow::m_fadingWidget);
    type.Field("m_btVersion", &DialogWindow::m_btVersion);
    type.Field("m_btParent", &DialogWindow::m_btParent);
    type.Field("m_backtalkBar", &DialogWindow::m_backtalkBar);
    type.Field("m_btTimer", &DialogWindow::m_btTimer);
    type.Field("m_btTimerSprite", &DialogWindow::m_btTimerSprite);
    type.Field("m_btTimerSprite2", &DialogWindow::m_btTimerSprite2);
    type.Field("m_btTimerSprites", &DialogWindow::m_btTimerSprites);
    type.Field("m_btTimerBG", &DialogWindow::m_btTimerBG);
    type.Field("m_btTimerTween", &DialogWindow::m_btTimerTween);
    type.Field("m_btOpponentSprite", &DialogWindow::m_btOpponentSprite);
    type.Field("m_btPlayerSprite", &DialogWindow::m_btPlayerSprite);
    type.Field("m_btGreenTable", &DialogWindow::m_btGreenTable);
    type.Field("m_btRedTable", &DialogWindow::m_btRedTable);
    type.Field("m_btGreenPoints", &DialogWindow::m_btGreenPoints);
    type.Field("m_btRedPoints", &DialogWindow::m_btRedPoints);
    type.Field("m_btGreenTweens", &DialogWindow::m_btGreenTweens);
    type.Field("m_btRedTweens", &DialogWindow::m_btRedTweens);
    type.Field("m_resultTweens", &DialogWindow::m_resultTweens);
    type.Field("m_winResultTweens", &DialogWindow::m_winResultTweens);
    type.Field("m_loseResultTweens", &DialogWindow::m_loseResultTweens);
}

namespace {

// Free slots are taken left, right, up, down; backtalk options are placed in the same order.
constexpr std::array<int32_t, DialogWindow::c_buttonCount> c_freeSlotOrder = {3, 1, 0, 2};

// An option without a condition is offered. One that has a condition is withheld when there is no
// game master or game state manager to evaluate it.
bool ConditionHolds(const ChoiceObject& option)
{
    if (!option.conditional)
        return true;
    GameMaster* master = GameMaster::Instance();
    const GameStateManager* state = master != nullptr ? master->m_gameStateManager.get() : nullptr;
    return state != nullptr && state->EvaluateConditional(option.conditional.get());
}

std::string UpperCase(std::string text)
{
    // The cast to unsigned char matters because std::toupper is undefined for negative values
    // other than EOF, which a signed char yields for bytes above 127.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

ChoiceUI* ButtonOf(const Ref<ChoiceSelectionUI>& selection, int32_t slot) { return selection ? selection->Button(slot) : nullptr; }

void ShowSelection(const Ref<ChoiceSelectionUI>& selection, bool show)
{
    if (selection && selection->entity() != nullptr)
        selection->entity()->SetActive(show);
}

void EmptyLabels(const Ref<ChoiceSelectionUI>& selection)
{
    if (!selection)
        return;
    // Labels that are already empty are skipped, so clearing twice causes no further SetText
    // calls.
    for (const Ref<ChoiceUI>& button : selection->m_choices)
        if (button && button->m_label && !button->m_label->text().empty())
            button->m_label->SetText(std::string());
}

// Without a game master or graph manager the result is null, which ChoiceButtonPressed takes as no
// match: the press then clears the buttons without recording a pick.
DialogChoiceGraphObject* CurrentGameChoiceNode()
{
    GameMaster* master = GameMaster::Instance();
    if (master == nullptr || !master->m_graphManager)
        return nullptr;
    return AsRegistered<DialogChoiceGraphObject>(master->m_graphManager->CurrentGraphNode());
}

}  // namespace

// ------------------------------------------------------------------------------ backtalk flags

BacktalkManager* DialogWindow::Backtalk()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_backtalkManager.get() : nullptr;
}

// A missing manager counts as not being in a backtalk, so callers fall back to the ordinary
// layout.
bool DialogWindow::InBacktalk()
{
    const BacktalkManager* backtalk = Backtalk();
    return backtalk != nullptr && backtalk->InBacktalk();
}

bool DialogWindow::BacktalkRunning()
{
    const BacktalkManager* backtalk = Backtalk();
    return backtalk != nullptr && backtalk->BacktalkRunning();
}

// --------------------------------------------------------------------------------- life cycle

void DialogWindow::Awake()
{
    COverlayWindow::Awake();
    for (const Ref<ChoiceSelectionUI>& selection : {m_choiceUI, m_btChoiceUI})
    {
        if (!selection)
            continue;
        // The buttons report to their selection whichever of the two wakes first.
        selection->ConnectButtons();
        // First of the two reports. It freezes both selections and tells the UI about the pick,
        // but leaves the node unchanged.
        selection->m_choiceMadeCallback = [self = Ref<DialogWindow>(this)](eInteractMenu slot) {
            if (self)
                self->ChoiceMade(slot);
        };
        // Second report. This one writes the result and empties the option list, so ChoiceMade has
        // to run before it to still see the options.
        selection->m_choiceDoneCallback = [self = Ref<DialogWindow>(this)](eInteractMenu slot) {
            if (self)
                self->ChoiceButtonPressed(slot);
        };
    }
    for (const Ref<CTweensResetter>& group : m_choiceTweens)
        if (group)
            group->SetEnabled(false);
    // The rest positions are taken here, before ShowMarkers can shift the buttons. ResetMarkers
    // restores them and ShowMarkers adds its offset to them.
    if (ChoiceUI* right = ButtonOf(m_choiceUI, 1))
        m_rightPos = right->entity()->transform()->localPosition();
    if (ChoiceUI* left = ButtonOf(m_choiceUI, 3))
        m_leftPos = left->entity()->transform()->localPosition();
    AwakeBacktalk();
    CheckAsset();
}

// Reports gaps in the window's setup and changes nothing. The layout code therefore has to test
// each button, marker and tween group itself before use.
void DialogWindow::CheckAsset() const
{
    const auto shortOf = [](const Ref<ChoiceSelectionUI>& selection) {
        if (!selection)
            return true;
        return std::any_of(selection->m_choices.begin(), selection->m_choices.end(), [](const Ref<ChoiceUI>& button) { return !button; });
    };
    const std::string name = WindowName();
    if (shortOf(m_choiceUI))
        CommonTools::Output::ErrorMsg(name + ": the choice buttons are short of four; the missing slots stay unused");
    if (shortOf(m_btChoiceUI))
        CommonTools::Output::ErrorMsg(name + ": the backtalk choice buttons are short of four; the missing slots stay unused");
    // Both tests are needed: the list may be too short, or long enough but with empty entries.
    // Eight markers are two for each of the four slots.
    if (m_btStarter.size() < c_starterCount ||
        std::any_of(m_btStarter.begin(), m_btStarter.end(), [](const Ref<Entity>& marker) { return !marker; }))
        CommonTools::Output::ErrorMsg(name + ": the backtalk-starter markers are short of eight; the missing markers stay unused");
    if (m_choiceTweens.size() < c_buttonCount ||
        std::any_of(m_choiceTweens.begin(), m_choiceTweens.end(), [](const Ref<CTweensResetter>& group) { return !group; }))
        CommonTools::Output::ErrorMsg(name + ": the choice tween groups are short of four; the missing groups stay unused");
}

void DialogWindow::OnOpen()
{
    COverlayWindow::OnOpen();
    // Outside a backtalk, opening starts from a blank window with no remembered node. During one
    // the reset is skipped and OpenBacktalk takes over.
    if (!InBacktalk())
        ResetWindow();
    else
        OpenBacktalk();
}

void DialogWindow::_Close()
{
    COverlayWindow::_Close();
    ResetChoices();
    FreeTimerToken();
}

// A close request is ignored while m_waitingToClose is set; it is not stored for later.
void DialogWindow::CloseWindow()
{
    if (!m_waitingToClose)
        COverlayWindow::CloseWindow();
}

void DialogWindow::UpdateAcceptingInput()
{
    if (m_choiceUI)
        m_choiceUI->UpdateAcceptingInput(AcceptingInput());
    if (m_btChoiceUI)
        m_btChoiceUI->UpdateAcceptingInput(AcceptingInput());
}

void DialogWindow::ResetWindow()
{
    // ResetChoices leaves m_lastChoice alone, so it is cleared here. Otherwise
    // SetupBacktalkChoices would refuse to show the same node again.
    m_lastChoice = nullptr;
    ResetBacktalk();
    ResetChoices();
}

// ChoiceMade reads the dialogue choice through m_lastChoice, so a node that goes away must be
// forgotten first. The method finds the window itself, and does nothing if there is none or if it
// remembers another node.
void DialogWindow::NodeUnloading(const ChoiceNode* node)
{
    if (node == nullptr)
        return;
    if (auto* window = CWindowManager::Find<DialogWindow>(); window != nullptr && window->m_lastChoice == node)
        window->m_lastChoice = nullptr;
}

// --------------------------------------------------------------------------------- the tables

int32_t DialogWindow::GetFirstNullIndex(const std::array<ChoiceObject*, c_buttonCount>& slots)
{
    // Tests the slots in the order 3, 1, 0, 2. With left (3) and up (0) taken, the result is 1,
    // the right button. A full set gives -1, which the caller must check before indexing.
    for (const int32_t slot : c_freeSlotOrder)
        if (slots[static_cast<size_t>(slot)] == nullptr)
            return slot;
    return -1;
}

// Slots run clockwise from the top: 0 up, 1 right, 2 down, 3 left. Any other value gives -1,
// meaning no preference, and SetupOrdinary leaves such an option for the second pass.
int32_t DialogWindow::PreferredSlot(int32_t preferredChoice)
{
    switch (static_cast<ChoiceObject::eChoicePositions>(preferredChoice))
    {
    case ChoiceObject::eChoicePositions::kLeft: return 3;
    case ChoiceObject::eChoicePositions::kRight: return 1;
    case ChoiceObject::eChoicePositions::kUp: return 0;
    case ChoiceObject::eChoicePositions::kDown: return 2;
    default: return -1;
    }
}

int32_t DialogWindow::SlotToOptionIndex(int32_t slot)
{
    // The inverse of c_freeSlotOrder, and the two must change together. That order puts the first
    // option in slot 3, so c_index[3] is 0; the third goes to slot 0, so c_index[0] is 2.
    static constexpr std::array<int32_t, c_buttonCount> c_index = {2, 1, 3, 0};
    return slot >= 0 && slot < static_cast<int32_t>(c_buttonCount) ? c_index[static_cast<size_t>(slot)] : -1;
}

// ------------------------------------------------------------------------------------ layout

void DialogWindow::SetupButton(ChoiceSelectionUI& selection, int32_t slot, const ChoiceObject& option, bool majorChoice) const
{
    ChoiceUI* button = selection.Button(slot);
    if (button == nullptr)
        return;
    const std::string sheet = option.LocalizationSheet();
    // Capitals are applied to the option's own text; the localisation key is passed on unchanged.
    button->Setup(majorChoice ? UpperCase(option.text) : option.text, option.localizationKey, sheet, selection.m_reqMouseClick,
                  option.underlineChoice);
    // This runs for each major option placed, so a set of three calls MajorChoiceStarted three
    // times, while ChoiceMade reports the end once per pick.
    if (majorChoice)
        if (GameMaster* master = GameMaster::Instance(); master != nullptr && master->m_brimorUI)
            master->m_brimorUI->MajorChoiceStarted();
    CommonTools::Output::Msg(std::string(c_windowName) + ": option slot " + std::to_string(slot) + " key \"" + option.localizationKey + "\" text \"" +
                             (button->m_label ? button->m_label->text() : option.text) + "\"");
}

void DialogWindow::ResetMarkers()
{
    for (const Ref<Entity>& marker : m_btStarter)
        if (marker)
            marker->SetActive(false);
    if (ChoiceUI* right = ButtonOf(m_choiceUI, 1))
        right->entity()->transform()->SetLocalPosition(m_rightPos);
    if (ChoiceUI* left = ButtonOf(m_choiceUI, 3))
        left->entity()->transform()->SetLocalPosition(m_leftPos);
}

void DialogWindow::ShowMarkers(int32_t slot, ChoiceObject& option)
{
    // The list is a reused scratch member. Only whether it is empty matters here, and it is
    // cleared at once so that no child pointers linger between calls.
    m_backtalkChildrenTempList.clear();
    option.GetChildrenOfType(m_backtalkChildrenTempList);
    const bool any = !m_backtalkChildrenTempList.empty();
    m_backtalkChildrenTempList.clear();
    if (!any)
        return;
    // Each slot owns two neighbouring markers, so slot 3 uses entries 6 and 7. The size test
    // covers a list shorter than eight.
    for (size_t i = static_cast<size_t>(slot) * 2; i < static_cast<size_t>(slot) * 2 + 2 && i < m_btStarter.size(); ++i)
        if (m_btStarter[i])
            m_btStarter[i]->SetActive(true);
    // The side buttons move in opposite directions along the offset, while up and down stay put.
    // Counting from the stored rest position rather than the current one keeps repeated calls from
    // adding up.
    if (slot == 1)
        if (ChoiceUI* right = ButtonOf(m_choiceUI, 1))
            right->entity()->transform()->SetLocalPosition(m_rightPos + m_btStarterOffset);
    if (slot == 3)
        if (ChoiceUI* left = ButtonOf(m_choiceUI, 3))
            left->entity()->transform()->SetLocalPosition(m_leftPos - m_btStarterOffset);
}

void DialogWindow::SetUnderDialog(bool underDialog) const
{
    if (auto* subtitles = CWindowManager::Find<SubtitleWindow>())
        subtitles->SetIsUnderDialog(underDialog);
}

bool DialogWindow::SetupChoices(ChoiceNode* node)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record(node != nullptr ? "DialogWindow.SetupChoices node" : "DialogWindow.SetupChoices none");
    // False means that no new option set was laid out. A null node is allowed and hides the
    // selection of the current mode.
    return InBacktalk() ? SetupBacktalkChoices(node) : SetupOrdinary(node);
}

bool DialogWindow::ShowNextChoices()
{
    GameMaster* master = GameMaster::Instance();
    if (master == nullptr || !master->m_graphManager)
        return SetupChoices(nullptr);
    return SetupChoices(GraphManager::GetNextOfType<DialogChoiceGraphObject>());
}

bool DialogWindow::SetupOrdinary(ChoiceNode* node)
{
    DialogChoiceObject* choice = node != nullptr ? node->dialogChoice() : nullptr;
    // With nothing to show, the selection is hidden, and m_lastChoice and m_currentChoices keep
    // their earlier values.
    if (choice == nullptr || choice->m_choices.empty() || !m_choiceUI)
    {
        ShowSelection(m_choiceUI, false);
        return false;
    }
    m_lastChoice = node;
    // Slots that get no option this time must not keep the previous one, because the count of
    // visible buttons below looks at what the buttons hold.
    for (const Ref<ChoiceUI>& button : m_choiceUI->m_choices)
        if (button)
        {
            button->Clear();
            if (button->m_label)
                button->m_label->SetInsideColorIndex(0);
        }
    ShowSelection(m_choiceUI, true);
    // Must come before the placement, since ShowMarkers switches markers on and shifts buttons but
    // never undoes either.
    ResetMarkers();

    std::array<ChoiceObject*, c_buttonCount> slots{};
    // A working copy, so the erasing below leaves the node's own list intact. For A (left), B
    // (left) and C (no preference), B takes slot 3 and {A, C} remain. The second pass then puts A
    // in slot 1 and C in slot 0.
    m_currentChoices = choice->m_choices;
    // From the last option to the first, so that of several options preferring one position the one
    // listed last gets it.
    for (size_t i = m_currentChoices.size(); i-- > 0;)
    {
        ChoiceObject* option = m_currentChoices[i];
        if (option == nullptr || !ConditionHolds(*option))
        {
            // Erasing at i while counting down moves only entries already visited, so the loop
            // skips none.
            m_currentChoices.erase(m_currentChoices.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const int32_t slot = PreferredSlot(static_cast<int32_t>(option->preferredChoice));
        if (slot < 0 || slots[static_cast<size_t>(slot)] != nullptr)
            continue;
        slots[static_cast<size_t>(slot)] = option;
        SetupButton(*m_choiceUI, slot, *option, choice->isMajorChoice);
        ShowMarkers(slot, *option);
        m_currentChoices.erase(m_currentChoices.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // The leftovers are m_currentChoices itself, passed by reference, so nothing called during
    // that pass may modify the member.
    SetupNonPreferredChoices(node, m_currentChoices, slots);
    // From here the list has four entries indexed by slot, with null for an unused one. In the
    // example above it is {C, A, null, B}. ChoiceButtonPressed relies on this form.
    m_currentChoices.assign(slots.begin(), slots.end());
    m_choiceUI->freezeSelection = false;

    int32_t visible = 0;
    int32_t highest = -1;
    // Counts buttons that are enabled and carry a label, not options, so an option whose label
    // came out empty is not counted.
    for (int32_t slot = 0; slot < static_cast<int32_t>(c_buttonCount); ++slot)
        if (const ChoiceUI* button = m_choiceUI->Button(slot); button != nullptr && button->enabled() && !button->LabelEmpty())
        {
            ++visible;
            highest = slot;
        }
    // With no button to press the player could not go on, so the node is told to leave through its
    // fallback, provided it has one.
    if (visible == 0 && choice->fallbackGraphObject != nullptr)
        node->m_useFallbackExit = true;
    // With a single visible button, highest is its slot. The press is handled inside this call and
    // empties m_currentChoices, so the list must not be read after this point.
    if (choice->autoComplete && visible == 1)
        ChoiceButtonPressed(static_cast<eInteractMenu>(highest));
    SetUnderDialog(true);
    return true;
}

void DialogWindow::SetupNonPreferredChoices(ChoiceNode* node, std::vector<ChoiceObject*>& remaining, std::array<ChoiceObject*, c_buttonCount>& slots)
{
    const DialogChoiceObject* choice = node != nullptr ? node->dialogChoice() : nullptr;
    const bool major = choice != nullptr && choice->isMajorChoice;
    int32_t slot = GetFirstNullIndex(slots);
    for (ChoiceObject* option : remaining)
    {
        // All four slots are filled, so the remaining options are not shown.
        if (slot == -1)
            break;
        // The condition is asked again: the preferred pass may have changed what it reads.
        if (option == nullptr || !ConditionHolds(*option))
            continue;
        slots[static_cast<size_t>(slot)] = option;
        if (m_choiceUI)
            SetupButton(*m_choiceUI, slot, *option, major);
        ShowMarkers(slot, *option);
        // Looked up again after each placement. A skipped option does not use up a slot.
        slot = GetFirstNullIndex(slots);
    }
}

bool DialogWindow::SetupBacktalkChoices(ChoiceNode* node)
{
    // The node is already on display, so its buttons, tweens and timer are left running instead of
    // being restarted. Here false does not mean that the selection was hidden.
    if (node != nullptr && node == m_lastChoice)
        return false;
    DialogChoiceObject* choice = node != nullptr ? node->dialogChoice() : nullptr;
    if (choice == nullptr || choice->m_choices.empty() || !m_btChoiceUI)
    {
        ShowSelection(m_btChoiceUI, false);
        return false;
    }
    m_lastChoice = node;
    m_currentChoices.clear();
    for (size_t i = 0; i < c_buttonCount; ++i)
    {
        if (ChoiceUI* button = m_btChoiceUI->Button(static_cast<int32_t>(i)))
            button->Clear();
        if (i < m_choiceTweens.size() && m_choiceTweens[i])
        {
            // The tween groups are reset and switched on again before the selection is shown, so a
            // new set does not start from the end state of the previous pick.
            m_choiceTweens[i]->ResetTweens(true);
            m_choiceTweens[i]->entity()->SetActive(true);
        }
    }
    ShowSelection(m_btChoiceUI, true);
    size_t placed = 0;
    for (ChoiceObject* option : choice->m_choices)
    {
        if (placed >= c_buttonCount)
            break;
        if (option == nullptr || !ConditionHolds(*option))
            continue;
        // The list gets no gaps for withheld options. If A and C pass and B between them fails,
        // the list is {A, C}, with A in slot 3 and C in slot 1. A press on slot 1 gives index 1,
        // which is C.
        m_currentChoices.push_back(option);
        SetupButton(*m_btChoiceUI, c_freeSlotOrder[placed], *option, choice->isMajorChoice);
        ++placed;
    }
    ResetMarkers();
    if (BacktalkManager* backtalk = Backtalk())
        backtalk->ChoicesShown();
    // A new set starts with a full timer bar.
    if (m_btTimer && m_btTimer->value() != 1.0f)
        m_btTimer->SetValue(1.0f);
    // Undoes the freeze that ChoiceMade put on this selection at the previous pick.
    m_btChoiceUI->freezeSelection = false;
    // The window stays open through a challenge, so the selection's earlier pick would otherwise leave
    // the next option set deaf to input.
    m_btChoiceUI->UpdateAcceptingInput(AcceptingInput());
    return true;
}

// ------------------------------------------------------------------------------------- picks

void DialogWindow::ChoiceMade(eInteractMenu slot)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record("DialogWindow.ChoiceMade " + std::to_string(static_cast<int32_t>(slot)));
    // The time limit must stop at the pick itself, not when ChoiceButtonPressed follows.
    if (InBacktalk())
        if (BacktalkManager* backtalk = Backtalk())
            backtalk->StopChoicesVisibleTimer();
    // Both selections are frozen so that a second button cannot be picked before the first is
    // applied. The next layout lifts the freeze on the selection it fills.
    if (m_choiceUI)
        m_choiceUI->freezeSelection = true;
    if (m_btChoiceUI)
        m_btChoiceUI->freezeSelection = true;
    GameMaster* master = GameMaster::Instance();
    BrimorUI* ui = master != nullptr ? master->m_brimorUI.get() : nullptr;
    if (slot == eInteractMenu::kUp && !m_currentChoices.empty() && m_currentChoices[0] != nullptr)
    {
        m_backtalkChildrenTempList.clear();
        m_currentChoices[0]->GetChildrenOfType(m_backtalkChildrenTempList);
        // Only the option's first backtalk child is compared with the tutorial's start value.
        const bool tutorial =
            !m_backtalkChildrenTempList.empty() && m_backtalkChildrenTempList.front()->BacktalkValue == BTTutorialWindow::s_tutorialStartValue;
        m_backtalkChildrenTempList.clear();
        if (tutorial && ui != nullptr)
            ui->ShowBTTutorialStep(BrimorData::TimelineEvents::eBTTutorialStep::kStarted);
    }
    // m_lastChoice may have been cleared by NodeUnloading since the options were shown, hence the
    // null test.
    const DialogChoiceObject* choice = m_lastChoice != nullptr ? m_lastChoice->dialogChoice() : nullptr;
    if (choice != nullptr && choice->isMajorChoice && ui != nullptr)
        ui->MajorChoiceMade();
}

void DialogWindow::ChoiceButtonPressed(eInteractMenu slot)
{
    const int32_t slotIndex = static_cast<int32_t>(slot);
    if (CallRecorder::IsRecording())
        CallRecorder::Record("DialogWindow.ChoiceButtonPressed " + std::to_string(slotIndex));
    PlotloomData::ActorInstance::s_ForceSampleThisFrame = true;
    const bool backtalk = InBacktalk();
    // Each mode looks up its node differently: a backtalk takes the next choice node in the graph,
    // ordinary play the current one.
    ChoiceNode* target = backtalk ? GraphManager::GetNextOfType<DialogChoiceGraphObject>() : CurrentGameChoiceNode();
    const int32_t index = SlotToOptionIndex(slotIndex);
    // A press for a node that is no longer the one laid out, or from a slot outside 0 to 3,
    // records no pick but still clears the buttons below.
    if (target != nullptr && target == m_lastChoice && index >= 0)
    {
        bool writeBack = true;
        // The wardrobe's variant question is answered by option index, not by slot. The down
        // button, slot 2, gives 3, which is CustomizationWindow::c_dlcBack. The ordinary write to
        // the node follows as well.
        if (CustomizationWindow::s_DLCOutfitSelect)
            CustomizationWindow::s_DLCChoiceValue = index;
        else if (backtalk)
        {
            // In a backtalk the manager receives the option, and the node's m_choiceMade is left
            // untouched.
            writeBack = false;
            if (GameMaster* master = GameMaster::Instance(); master != nullptr && master->m_brimorUI)
                master->m_brimorUI->EndBTTutorialStep();
            // A shorter list (the challenge ended during the chosen animation) holds no such entry.
            if (static_cast<size_t>(index) >= m_currentChoices.size() || m_currentChoices[static_cast<size_t>(index)] == nullptr)
                return;
            if (BacktalkManager* manager = Backtalk())
                manager->ChoiceMade(m_currentChoices[static_cast<size_t>(index)]);
        }
        // The ordinary list is indexed by slot, so slotIndex is used here and not the translated
        // index. An empty slot leaves the node unchanged.
        if (writeBack && static_cast<size_t>(slotIndex) < m_currentChoices.size())
            if (ChoiceObject* option = m_currentChoices[static_cast<size_t>(slotIndex)])
            {
                target->m_choiceMade = option;
                CommonTools::Output::Msg(std::string(c_windowName) + ": picked slot " + std::to_string(slotIndex) + " key \"" +
                                         option->localizationKey + "\"");
            }
    }
    ResetChoices();
    OmbrelUserManager::AddChoiceToChoicesStat();
}

// Hides and empties both selections, whichever was in use. m_lastChoice survives, so the window
// still knows which node it showed last; ResetWindow is the call that forgets it too.
void DialogWindow::ResetChoices()
{
    ShowSelection(m_btChoiceUI, false);
    EmptyLabels(m_btChoiceUI);
    ShowSelection(m_choiceUI, false);
    EmptyLabels(m_choiceUI);
    m_currentChoices.clear();
    SetUnderDialog(false);
}
