/*
 * Moves the selection of a button menu along links between neighbouring buttons. Update handles
 * select first, then reduces the four direction inputs to one and passes it to Move. Move searches
 * with TryMove, shifting sideways after each failure, and falls back to the base menu's list
 * order. Awake must have numbered the buttons before that, because Move stores the found button's
 * m_index as the current position. m_moveTimer spaces the steps of a held direction.
 */
#include "screens/MultiNavMenu.h"

#include <algorithm>
#include <cmath>

#include "audio/ZaltAudioManager.h"
#include "engine/core/Time.h"
#include "game/master/GameMaster.h"
#include "ui/hub/BrimorUI.h"
#include "ui/input/InputManager.h"

QUORV_REGISTER_TYPE(MultiNavButton, "MultiNavButton", ButtonTweener)
{
    type.Field("m_upButton", &MultiNavButton::m_upButton);
    type.Field("m_rightButton", &MultiNavButton::m_rightButton);
    type.Field("m_downButton", &MultiNavButton::m_downButton);
    type.Field("m_leftButton", &MultiNavButton::m_leftButton);
}

QUORV_REGISTER_TYPE(MultiNavMenu, "MultiNavMenu", ButtonMenu) {}

MultiNavButton* MultiNavButton::GetNextButton(int32_t dir) const
{
    switch (dir) {
    case 0: return m_upButton.get();
    case 1: return m_rightButton.get();
    case 2: return m_downButton.get();
    case 3: return m_leftButton.get();
    default: return nullptr;
    }
}

namespace {

bool Holds(const std::vector<MultiNavButton*>& list, const MultiNavButton* button)
{
    return std::find(list.begin(), list.end(), button) != list.end();
}

}  // namespace

void MultiNavMenu::Awake()
{
    ButtonMenu::Awake();
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        // Move turns a found button back into a list position through this number, so it holds
        // only while the list keeps its order.
        if (auto* button = dynamic_cast<MultiNavButton*>(m_buttons[i].get()))
            button->m_index = static_cast<int32_t>(i);
    }
}

void MultiNavMenu::Update()
{
    if (!m_acceptingInput)
        return;
    const GameMaster* master = GameMaster::Instance();
    const InputManager* input = master != nullptr ? master->m_inputManager.get() : nullptr;
    if (input == nullptr)
        return;
    if (input->GetInputState(eGameInput::kMenuSelect, true, false, true) == eInputState::kDown) {
        SelectCurrent();
        return;
    }
    m_moveTimer.Update(QuorvEngine::Time::deltaTime());
    m_dirs[0] = input->GetAxisAndKeyValue(eGameInput::kMenuNavigateUp, 1.0f, 1.0f, 0.0f);
    m_dirs[1] = input->GetAxisAndKeyValue(eGameInput::kMenuNavigateRight, 1.0f, 1.0f, 0.0f);
    m_dirs[2] = input->GetAxisAndKeyValue(eGameInput::kMenuNavigateDown, -1.0f, -1.0f, 0.0f);
    m_dirs[3] = input->GetAxisAndKeyValue(eGameInput::kMenuNavigateLeft, -1.0f, -1.0f, 0.0f);
    const float up = m_dirs[0];
    const float right = m_dirs[1];
    const float down = m_dirs[2];
    const float left = m_dirs[3];
    // A direction must beat the combined push on the other axis, with c_minAxis as the floor. With
    // up at 0.7 and right at 0.5, up wins if the floor is lower; at 0.6 each neither wins, and the
    // last branch resets the timer.
    const float acrossVertical = std::max(std::fabs(right) + std::fabs(left), c_minAxis);
    const float acrossHorizontal = std::max(std::fabs(up) + std::fabs(down), c_minAxis);
    if (up > acrossVertical) {
        if (m_inverse)
            MoveDown();
        else
            MoveUp();
    } else if (right > acrossHorizontal) {
        if (m_inverse)
            Move(3, 0);
        else
            Move(1, 2);
    } else if (down < -acrossVertical) {
        if (m_inverse)
            MoveUp();
        else
            MoveDown();
    } else if (left < -acrossHorizontal) {
        if (m_inverse)
            Move(1, 2);
        else
            Move(3, 0);
    } else if (m_moveTimer.Running()) {
        // With no clear direction the timer goes back to rest, so the next push moves without
        // waiting out the delay.
        m_moveTimer.Reset();
    }
}

void MultiNavMenu::MoveUp() { Move(0, 3); }
void MultiNavMenu::MoveRight() { Move(1, 2); }
void MultiNavMenu::MoveDown() { Move(2, 1); }
void MultiNavMenu::MoveLeft() { Move(3, 0); }

void MultiNavMenu::Move(int32_t mainDir, int32_t onFailDir)
{
    if (m_moveTimer.Running() && m_moveTimer.TimeElapsed() < c_delayTime)
        return;
    if (m_currentButton < 0 || m_currentButton >= static_cast<int32_t>(m_buttons.size())) {
        SetCurrentToFirst();
        return;
    }
    // A current button without links has nowhere to walk: the list order decides.
    auto* start = dynamic_cast<MultiNavButton*>(m_buttons[static_cast<size_t>(m_currentButton)].get());
    MultiNavButton* next = nullptr;
    if (start != nullptr) {
        MultiNavButton* cur = start;
        m_failed.clear();
        // For a move right from A with nothing to its right, A is noted as failed and the search
        // goes on from A's down neighbour, again to the right. It ends on a hit, a missing link or
        // a button that has already failed.
        do {
            next = TryMove(mainDir, cur, m_failed);
            if (next == nullptr) {
                m_failed.push_back(cur);
                cur = cur->GetNextButton(onFailDir);
                // A sideways neighbour that has already failed is stepped over once, so the search
                // can go on behind it.
                if (cur != nullptr && Holds(m_failed, cur))
                    cur = cur->GetNextButton(onFailDir);
            }
        } while (next == nullptr && cur != nullptr && !Holds(m_failed, cur));
        m_failed.clear();
    }
    if (next != nullptr) {
        start->Highlight(false, false, false);
        next->Highlight(true, false, false);
        m_currentButton = next->m_index;
        if (ZaltAudioManager* audio = ZaltAudioManager::Singleton())
            audio->Play(BrimorUI::GetCurrentHoverSound(), 0, -1.0f, false);
        m_moveTimer.Restart();
        return;
    }
    // Right and down step forward in the list, up and left step back. The base class must be
    // named: a plain MoveDown() would call the override and come back into Move.
    if (mainDir == 1 || mainDir == 2)
        ButtonMenu::MoveDown();
    else
        ButtonMenu::MoveUp();
}

MultiNavButton* MultiNavMenu::TryMove(int32_t dir, MultiNavButton* prevButton, std::vector<MultiNavButton*>& failedButtons) const
{
    MultiNavButton* next = prevButton;
    do {
        // The starting button is noted too, so a ring of links ends the walk: from A through an
        // inactive B back to A gives null, not A itself.
        failedButtons.push_back(next);
        next = next->GetNextButton(dir);
    } while (next != nullptr && !next->Active() && !Holds(failedButtons, next));
    if (next != nullptr && next->Active() && !Holds(failedButtons, next))
        return next;
    return nullptr;
}
