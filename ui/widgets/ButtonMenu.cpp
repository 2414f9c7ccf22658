/*
 * Keeps one current button in a list and moves that choice by keys, stick, hover or touch. Update
 * turns the navigation axes into a step of -1 or +1, MoveUp or MoveDown hands it to Move, and Move
 * walks the list to an active button and shifts the highlight. Hover and touch arrive through the
 * callbacks that Attach puts on a button and end in SelectorCallback. Both ways share
 * m_currentButton, an index into m_buttons in which -1 stands for no choice. Awake attaches the
 * buttons before Start draws the first highlight.
 */
#include "ui/widgets/ButtonMenu.h"

#include <algorithm>
#include <cmath>

#include "audio/ZaltAudioManager.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/UITable.h"
#include "frontend/SliderButton.h"
#include "foundation/output/Output.h"
#include "foundation/text/OmbrelLanguage.h"
#include "game/master/GameMaster.h"
#include "ui/hub/BrimorUI.h"
#include "ui/input/InputManager.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/ButtonTweener.h"

QUORV_REGISTER_ENUM(ButtonMenu::eMenuDirection, "ButtonMenu+eMenuDirection")
{
    type.Add("kVertical", ButtonMenu::eMenuDirection::kVertical).Add("kHorizontal", ButtonMenu::eMenuDirection::kHorizontal);
}

QUORV_REGISTER_TYPE(ButtonMenu, "ButtonMenu", QuorvEngine::Component)
{
    type.Field("m_allowedDir", &ButtonMenu::m_allowedDir);
    type.Field("m_wraps", &ButtonMenu::m_wraps);
    type.Field("m_keepSelected", &ButtonMenu::m_keepSelected);
    type.Field("m_inverse", &ButtonMenu::m_inverse);
    type.Field("m_acceptSubmit", &ButtonMenu::m_acceptSubmit);
    type.Field("m_buttons", &ButtonMenu::m_buttons);
    type.Field("m_resetOnEnable", &ButtonMenu::m_resetOnEnable);
    type.Field("m_table", &ButtonMenu::m_table);
}

ButtonTweener* ButtonMenu::SelectedButton() const
{
    if (m_currentButton < 0 || m_currentButton >= static_cast<int32_t>(m_buttons.size()))
        return nullptr;
    // A slot inside the range can still hold an empty reference, so callers test the result as
    // well.
    return m_buttons[static_cast<size_t>(m_currentButton)].get();
}

void ButtonMenu::SetSelectedButton(ButtonTweener* button)
{
    const int32_t index = IndexOf(button);
    if (index < 0)
        return;
    // The old button goes off before the new one goes on. Selecting the button that is already
    // current therefore turns it off and on again and leaves it highlighted.
    if (ButtonTweener* previous = SelectedButton())
        previous->Highlight(false, true, false);
    m_currentButton = index;
    button->Highlight(true, true, false);
    PlayHoverCue();
}

int32_t ButtonMenu::IndexOf(const ButtonTweener* button) const
{
    // Without this test a null button would match the first empty slot of the list.
    if (button == nullptr)
        return -1;
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i].get() == button)
            return static_cast<int32_t>(i);
    }
    return -1;
}

bool ButtonMenu::IsActiveAt(int32_t index) const
{
    if (index < 0 || index >= static_cast<int32_t>(m_buttons.size()))
        return false;
    const ButtonTweener* button = m_buttons[static_cast<size_t>(index)].get();
    // Active() also requires the button to accept input, so after UpdateAcceptingInput(false) no
    // button counts as active and a move finds nowhere to go.
    return button != nullptr && button->Active();
}

void ButtonMenu::SetCurrentToFirst()
{
    // Cleared first, so a list without an active button ends at -1. No highlight changes here:
    // ResetMenu and OnEnable follow with RefreshButtons, and Move adjusts the two buttons itself.
    m_currentButton = -1;
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        if (IsActiveAt(static_cast<int32_t>(i))) {
            m_currentButton = static_cast<int32_t>(i);
            return;
        }
    }
}

void ButtonMenu::ResetMenu()
{
    SetCurrentToFirst();
    RefreshButtons();
}

void ButtonMenu::RefreshButtons()
{
    if (m_buttons.empty()) {
        // An empty menu switches itself off. AddButton does not switch it on again, so a menu
        // filled later needs RefreshButtons or ResetMenu.
        SetEnabled(false);
        return;
    }
    SetEnabled(true);
    // The current button is switched off here too. Its highlight returns after the layout as a
    // real change, which starts its tweens again.
    for (const auto& button : m_buttons) {
        if (button)
            button->Highlight(false, true, false);
    }
    RepositionTable();
    if (ButtonTweener* current = SelectedButton()) {
        // A slider's same-frame guard is cleared first, so the highlight does not count as its change.
        if (auto* slider = dynamic_cast<SliderButton*>(current))
            slider->RunLateStep();
        current->Highlight(true, true, false);
    }
}

void ButtonMenu::RepositionTable()
{
    QuorvEngine::UITable* table = m_table.get();
    if (table == nullptr)
        return;
    if (m_firstReposition) {
        m_firstReposition = false;
        // Sizes must be those of the current language before the first layout.
        for (const auto& button : m_buttons) {
            if (button && button->m_label)
                button->m_label->RefreshTextKey();
        }
    }
    QuorvEngine::Transform* tableTransform = table->transform();
    m_tempChildren.clear();
    m_storedTempScales.clear();
    // The two lists run in parallel: the scale at position i belongs to the child at position i.
    // Restoring goes through the stored pointers, so a change in child order during Reposition
    // cannot mix up the scales.
    for (int32_t i = 0; i < tableTransform->childCount(); ++i) {
        QuorvEngine::Transform* child = tableTransform->GetChild(i);
        m_tempChildren.push_back(child);
        m_storedTempScales.push_back(child->localScale());
        child->SetLocalScale(QuorvEngine::Vector3::one);
    }
    table->Reposition();
    for (size_t i = 0; i < m_tempChildren.size(); ++i)
        m_tempChildren[i]->SetLocalScale(m_storedTempScales[i]);
    m_tempChildren.clear();
    m_storedTempScales.clear();
}

void ButtonMenu::UpdateAcceptingInput(bool accepting)
{
    // Input comes back when a popup is answered or a window closes, often by the very press this
    // menu would read later in the frame: that press must not choose a button here as well.
    if (accepting && !m_acceptingInput)
        m_inputReturnedFrame = QuorvEngine::Time::frameCount();
    m_acceptingInput = accepting;
    for (const auto& button : m_buttons) {
        if (!button) {
            CommonTools::Output::ErrorMsg("null ref in m_buttons list");
            continue;
        }
        button->SetAcceptingInput(accepting);
    }
    // SetAcceptingInput has just cleared the button's own selected state, while the menu kept its
    // index. This call puts the highlight back when input returns, and when input goes it brings
    // the selection mark and collider in line.
    if (ButtonTweener* current = SelectedButton())
        current->Highlight(accepting, false, false);
}

void ButtonMenu::SelectCurrent()
{
    if (ButtonTweener* current = SelectedButton())
        current->Chosen();
}

void ButtonMenu::MoveUp() { Move(-1); }

void ButtonMenu::MoveDown() { Move(+1); }

void ButtonMenu::Move(int32_t step)
{
    // A held direction asks for a move on each frame; this lets one through per c_delayTime, half
    // a second.
    if (m_moveTimer.Running() && m_moveTimer.TimeElapsed() < c_delayTime)
        return;
    const int32_t count = static_cast<int32_t>(m_buttons.size());
    // An index left out of range (a button removed behind the menu's back) counts as none, so the
    // walk below always ends.
    if (m_currentButton >= count)
        m_currentButton = -1;
    const int32_t start = m_currentButton;
    // The walk skips inactive buttons and ends at an active one or back at the start. With four
    // buttons, wrapping, start 3 and step +1, it goes to 0; if 0 is inactive it goes on to 1. With
    // no current button the first active one is taken, whatever the step.
    do {
        if (m_currentButton == -1) {
            SetCurrentToFirst();
            if (m_currentButton == -1)
                break;
        } else if (step < 0) {
            // Without wrapping, stepping past an end jumps back to start, which ends the loop as
            // no move. From 2 of four with 3 inactive, the walk goes 2, 3, 2 and the nav-off
            // callback runs.
            m_currentButton = m_currentButton == 0 ? (m_wraps ? count - 1 : start) : m_currentButton - 1;
        } else {
            m_currentButton = m_currentButton == count - 1 ? (m_wraps ? 0 : start) : m_currentButton + 1;
        }
    } while (!IsActiveAt(m_currentButton) && m_currentButton != start);

    if (m_currentButton != start) {
        if (start >= 0 && start < count && m_buttons[static_cast<size_t>(start)])
            m_buttons[static_cast<size_t>(start)]->Highlight(false, false, false);
        if (ButtonTweener* current = SelectedButton())
            current->Highlight(true, false, false);
        PlayHoverCue();
        m_moveTimer.Restart();
        return;
    }
    // A wrapping menu that found no other active button has no end to report.
    if (m_wraps)
        return;
    // The callback follows the step, not the physical direction: with m_inverse set, pressing down
    // gives -1 and reaches the top callback.
    const std::function<void()>& navOff = step < 0 ? m_navOffTopCB : m_navOffBottomCB;
    if (navOff)
        navOff();
    // Restarted here too, so a direction held against the end repeats the callback at the delay
    // and not on each frame.
    m_moveTimer.Restart();
}

void ButtonMenu::PlayHoverCue() const
{
    if (ZaltAudioManager* audio = ZaltAudioManager::Singleton())
        audio->Play(BrimorUI::GetCurrentHoverSound(), 0, -1.0f, false);
}

void ButtonMenu::Attach(ButtonTweener* button)
{
    // Chosen runs this before the button's own action, so a touched button is already current when
    // its action starts.
    button->m_mobileTouchCallback = [this](bool enter, ButtonTweener* b) { SelectorCallback(enter, b); };
    button->m_hoverCallback = [this](bool enter, ButtonTweener* b) { SelectorCallback(enter, b); };
    // While m_menu is set the button does not read its own key and leaves hover highlighting to
    // the menu; otherwise one press could be answered twice.
    button->m_menu = this;
}

void ButtonMenu::AddButton(ButtonTweener* button, int32_t index)
{
    if (button == nullptr)
        return;
    // Adding a listed button again moves it, and index then counts in the list without it. For A,
    // B, C, adding A at 2 first leaves B, C; 2 is now the end, so the result is B, C, A. If A was
    // current, the menu has no current button afterwards.
    if (IndexOf(button) >= 0)
        RemoveButton(button, false);
    // An index at or past the end appends, just as a negative one does.
    if (index < 0 || index >= static_cast<int32_t>(m_buttons.size()))
        m_buttons.emplace_back(button);
    else
        m_buttons.insert(m_buttons.begin() + index, QuorvEngine::Ref<ButtonTweener>(button));
    Attach(button);
}

void ButtonMenu::RemoveButton(ButtonTweener* button, bool unhighlight)
{
    const int32_t index = IndexOf(button);
    if (index < 0)
        return;
    // Removing the current button leaves no choice and does not pick a neighbour. With 3 current,
    // removing 1 makes the current index 2.
    if (index == m_currentButton)
        m_currentButton = -1;
    else if (index < m_currentButton)
        --m_currentButton;  // the current index stays on the same button
    if (unhighlight)
        button->Highlight(false, true, false);
    button->m_hoverCallback = nullptr;
    button->m_menu = nullptr;
    m_buttons.erase(m_buttons.begin() + index);
}

void ButtonMenu::ClearButtons()
{
    while (!m_buttons.empty()) {
        ButtonTweener* button = m_buttons.back().get();
        // RemoveButton ignores null, so an empty slot has to be popped here or the loop would
        // never end.
        if (button == nullptr) {
            m_buttons.pop_back();
            continue;
        }
        RemoveButton(button, true);
    }
    m_currentButton = -1;
}

void ButtonMenu::SelectorCallback(bool enter, ButtonTweener* button)
{
    const GameMaster* master = GameMaster::Instance();
    // Hover is ignored under the controller scheme, without focus and while the menu is off. A
    // missing GameMaster does not count as lost focus.
    if (BrimorUI::CurrentScheme() == BrimorUI::ControlScheme::Controller || (master != nullptr && !master->HasFocus()) ||
        !enabled())
        return;
    const int32_t index = IndexOf(button);
    if (enter) {
        if (index < 0)
            return;
        if (index != m_currentButton) {
            if (ButtonTweener* current = SelectedButton())
                current->Highlight(false, false, true);
            m_currentButton = index;
            button->Highlight(true, false, true);
        }
        // The cue also plays when the button was already current, although its highlight is not
        // touched again.
        PlayHoverCue();
        return;
    }
    // A leave counts just for the current button. Going from button 1 to 2, the enter of 2 may
    // come first; the late leave of 1 then must not clear 2.
    if (m_keepSelected || index < 0 || index != m_currentButton)
        return;
    m_currentButton = -1;
    button->Highlight(false, false, true);
    m_moveTimer.Reset();
}

void ButtonMenu::Awake()
{
    m_moveTimer.Init(c_delayTime);
    if (!m_table)
        m_table = GetComponent<QuorvEngine::UITable>();
    if (m_table)
        m_table->SetEnabled(false);  // it lays out only when asked
    if (m_buttons.empty()) {
        SetEnabled(false);
        return;
    }
    // Walks backwards so that erasing an empty slot does not shift the ones still to be visited.
    for (size_t i = m_buttons.size(); i-- > 0;) {
        ButtonTweener* button = m_buttons[i].get();
        if (button == nullptr) {
            m_buttons.erase(m_buttons.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        Attach(button);
    }
    // The list may have held nothing but empty slots; the code below reads front() and needs at
    // least one button.
    if (m_buttons.empty()) {
        SetEnabled(false);
        return;
    }
    // Buttons of one menu pulse alike: the one with the smallest pulse gives its tween values to all.
    ButtonTweener* smallest = m_buttons.empty() ? nullptr : m_buttons.front().get();
    bool allEqual = true;
    for (size_t i = m_buttons.size(); i-- > 0;) {
        ButtonTweener* button = m_buttons[i].get();
        // Pulse targets alone decide. With 1.1, 1.05 and 1.2, the 1.05 button passes on its select
        // size, pulse size and duration; buttons with equal pulse targets keep their own select
        // sizes and durations.
        if (button->PulseTweenTo() != m_buttons.front()->PulseTweenTo())
            allEqual = false;
        if (button->PulseTweenTo() < smallest->PulseTweenTo())
            smallest = button;
    }
    if (!allEqual && smallest != nullptr) {
        const float selectTo = smallest->SelectTweenTo();
        const float pulseTo = smallest->PulseTweenTo();
        const float pulseDuration = smallest->PulseTweenDuration();
        for (const auto& button : m_buttons) {
            button->SetSelectTweenTo(selectTo);
            button->SetPulseTweenTo(pulseTo);
            button->SetPulseTweenDuration(pulseDuration);
        }
    }
}

void ButtonMenu::Start()
{
    OmbrelLanguage::RegisterPostLanguageChanged(this, &ButtonMenu::PostLanguageChanged);
    RefreshButtons();
}

void ButtonMenu::OnEnable()
{
    m_windowGate.Forget();
    // Without the reset the index from before the menu was switched off stays as it is.
    if (!m_resetOnEnable)
        return;
    SetCurrentToFirst();
    RefreshButtons();
}

void ButtonMenu::OnDestroy() { OmbrelLanguage::UnregisterPostLanguageChanged(this, &ButtonMenu::PostLanguageChanged); }

void ButtonMenu::Update()
{
    if (!m_acceptingInput || !m_windowGate.Open(*this))
        return;
    const GameMaster* master = GameMaster::Instance();
    const InputManager* input = master != nullptr ? master->m_inputManager.get() : nullptr;
    if (input == nullptr)
        return;
    // Choosing is tested before moving and ends the step, so one frame never does both. If input
    // came back in frame 120, the select press is ignored in 120 and read again from 121.
    if (m_acceptSubmit && m_inputReturnedFrame != QuorvEngine::Time::frameCount() &&
        input->GetInputState(eGameInput::kMenuSelect, true, false, true) == eInputState::kDown) {
        SelectCurrent();
        return;
    }
    m_moveTimer.Update(QuorvEngine::Time::deltaTime());

    float& up = m_dirs[0];
    float& right = m_dirs[1];
    float& down = m_dirs[2];
    float& left = m_dirs[3];
    up = input->GetAxisAndKeyValue(eGameInput::kMenuNavigateUp, 1.0f, 1.0f, 0.0f);
    right = input->GetAxisAndKeyValue(eGameInput::kMenuNavigateRight, 1.0f, 1.0f, 0.0f);
    down = input->GetAxisAndKeyValue(eGameInput::kMenuNavigateDown, -1.0f, -1.0f, 0.0f);
    left = input->GetAxisAndKeyValue(eGameInput::kMenuNavigateLeft, -1.0f, -1.0f, 0.0f);
    // A direction must beat the movement on the other axis. In a vertical menu, up 0.6 with right
    // 0.3 moves; an even diagonal of 0.7 and 0.7 does not, and neither does up 0.08 alone, which
    // stays under the floor of 0.1.
    const float vertical = std::max(std::fabs(up) + std::fabs(down), c_minAxis);
    const float horizontal = std::max(std::fabs(right) + std::fabs(left), c_minAxis);
    const bool allowVertical = m_allowedDir == eMenuDirection::kVertical;
    const bool allowHorizontal = m_allowedDir == eMenuDirection::kHorizontal;

    // Up and left lead to the previous button, down and right to the next. The down and left
    // values are negative, hence the comparisons with the negated cross axis.
    int32_t step = 0;
    if (allowVertical && up > horizontal)
        step = -1;
    else if (allowHorizontal && right > vertical)
        step = +1;
    else if (allowVertical && down < -horizontal)
        step = +1;
    else if (allowHorizontal && left < -vertical)
        step = -1;
    if (m_inverse)
        step = -step;
    // Goes through the virtual MoveUp and MoveDown, so a derived menu can change what a step does.
    // With no direction held, the repeat timer is reset.
    if (step < 0)
        MoveUp();
    else if (step > 0)
        MoveDown();
    else if (m_moveTimer.Running())
        m_moveTimer.Reset();
}
