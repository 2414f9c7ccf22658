/*
 * Runs the lock screen from opening to the report of the result. OnOpen fetches the current lock
 * puzzle from the story graph into m_currentLock, which the other handlers test before they use
 * it. Update and the up and down messages turn the wheel selected in m_numberMenu, and
 * ApplyPressed compares the wheels with the code. A failed attempt is reported at once, a
 * successful one through a coroutine after a short wait. Back goes through the graph's current
 * node instead, and _Close drops the puzzle pointer.
 */
#include "screens/LockWindow.h"

#include <fmt/format.h>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"
#include "game/master/GameMaster.h"
#include "screens/LockComboUI.h"
#include "story/GraphManager.h"
#include "story/Sequence.h"
#include "timeline/Timeline.h"
#include "story/LockPuzzleGraphObject.h"
#include "story/LockPuzzleObject.h"
#include "ui/input/InputManager.h"
#include "ui/widgets/BottomRightButtons.h"
#include "ui/widgets/ButtonMenu.h"

using namespace QuorvEngine;

QUORV_REGISTER_TYPE(LockWindow, "LockWindow", CModalWindow)
{
    type.Field("m_locked", &LockWindow::m_locked);
    type.Field("m_unlocked", &LockWindow::m_unlocked);
    type.Field("m_numberMenu", &LockWindow::m_numberMenu);
    type.Field("m_numbers", &LockWindow::m_numbers);
    type.Field("m_options", &LockWindow::m_options);
    type.Message("ApplyPressed", &LockWindow::ApplyPressed);
    type.Message("UpPressed", &LockWindow::UpPressed);
    type.Message("DownPressed", &LockWindow::DownPressed);
}

namespace {

GraphManager* StoryGraph()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_graphManager.get() : nullptr;
}

}  // namespace

void LockWindow::Awake()
{
    CModalWindow::Awake();
    m_moveTimer.Init(c_delayTime);
}

void LockWindow::ShowOpenLock(bool open)
{
    if (m_locked)
        m_locked->SetActive(!open);
    if (m_unlocked)
        m_unlocked->SetActive(open);
}

void LockWindow::OnOpen()
{
    CModalWindow::OnOpen();
    GraphManager* graph = StoryGraph();
    auto* lock = graph != nullptr ? graph->GetCurrentMode<BrimorData::LockPuzzleObject>() : nullptr;
    // Without a puzzle there is no code to try, so the window closes before m_currentLock, the
    // timer or the wheels are touched.
    if (lock == nullptr)
    {
        CommonTools::Output::WarningMsg("LockWindow: opened outside a lock puzzle, closing");
        CloseWindow();
        return;
    }
    m_currentLock = lock;
    m_moveTimer.Reset();
    m_waitForRelease = true;
    if (lock->IsLocked())
    {
        ShowOpenLock(false);
        for (const Ref<LockComboUI>& wheel : m_numbers)
            if (wheel)
                wheel->Clear();
        if (m_numberMenu)
            m_numberMenu->UpdateAcceptingInput(true);
        CommonTools::Output::Msg("LockWindow: locked, {0} wheels for a {1}-digit code", m_numbers.size(), lock->code.size());
        return;
    }
    ShowOpenLock(true);
    // Bounded by both lists: a three-digit code on four wheels leaves the fourth as it was.
    // SetNumber is used because it plays no cue.
    for (size_t i = 0; i < lock->code.size() && i < m_numbers.size(); ++i)
        if (m_numbers[i])
            m_numbers[i]->SetNumber(lock->code[i]);
    if (m_numberMenu)
        m_numberMenu->UpdateAcceptingInput(false);
    CommonTools::Output::Msg("LockWindow: already solved, the wheels show the code");
}

void LockWindow::Update()
{
    CModalWindow::Update();
    // A solved lock shows its code; its wheels stay put.
    if (!AcceptingInput() || m_currentLock == nullptr || !m_currentLock->IsLocked())
        return;
    GameMaster* master = GameMaster::Instance();
    const InputManager* input = master != nullptr ? master->m_inputManager.get() : nullptr;
    if (input == nullptr)
        return;
    const float up = input->GetAxisAndKeyValue(eGameInput::kMenuNavigateUp, 1.0f, 1.0f, 0.0f);
    const float down = input->GetAxisAndKeyValue(eGameInput::kMenuNavigateDown, -1.0f, -1.0f, 0.0f);
    // Both directions must be back within 0.1 of rest. The frame that clears the flag turns
    // nothing either, since neither value can pass the tests below.
    if (m_waitForRelease)
    {
        if (up > c_minAxis || down < -c_minAxis)
            return;
        m_waitForRelease = false;
    }
    // The puzzle node pauses the game: game time stands still, so the repeat runs on unscaled time.
    m_moveTimer.Update(Time::unscaledDeltaTime());
    // A timer at rest lets the first push step at once, and each step restarts it, so a held
    // direction steps again every c_delayTime: at about 0, 0.5 and 1.0 seconds. Down arrives as a
    // negative value, hence the mirrored test, and up wins if both are held.
    if (!m_moveTimer.Running() || m_moveTimer.IsElapsed())
    {
        if (up > c_minAxis)
        {
            UpPressed();
            m_moveTimer.Restart();
        }
        else if (down < -c_minAxis)
        {
            DownPressed();
            m_moveTimer.Restart();
        }
        else if (m_moveTimer.Running())
            m_moveTimer.Reset();
        return;
    }
    // A release re-arms an immediate step.
    if (up < c_minAxis && down > -c_minAxis)
        m_moveTimer.Reset();
}

void LockWindow::UpPressed()
{
    // The menu's button index is used directly as the wheel index, so both lists must keep the
    // same order. A missing menu gives -1, and the range test then turns nothing.
    const int32_t index = m_numberMenu ? m_numberMenu->SelectedButtonIndex() : -1;
    if (index >= 0 && index < static_cast<int32_t>(m_numbers.size()) && m_numbers[static_cast<size_t>(index)])
        m_numbers[static_cast<size_t>(index)]->UpPressed();
}

void LockWindow::DownPressed()
{
    const int32_t index = m_numberMenu ? m_numberMenu->SelectedButtonIndex() : -1;
    if (index >= 0 && index < static_cast<int32_t>(m_numbers.size()) && m_numbers[static_cast<size_t>(index)])
        m_numbers[static_cast<size_t>(index)]->DownPressed();
}

void LockWindow::ApplyPressed()
{
    if (m_currentLock == nullptr)
        return;
    const std::vector<int32_t>& code = m_currentLock->code;
    // The lock opens only if every code digit has a matching wheel. For code 3, 1, 4 and wheels at
    // 3, 1, 5, matches ends at 2, tried reads "3-1-5", and the attempt fails because 2 is not 3.
    size_t matches = 0;
    std::string tried;
    for (size_t i = 0; i < code.size() && i < m_numbers.size(); ++i)
    {
        // A missing wheel counts as -1, which no digit from 0 to 9 equals.
        const int32_t digit = m_numbers[i] ? m_numbers[i]->CurrentNumber() : -1;
        tried += fmt::format("{}{}", i == 0 ? "" : "-", digit);
        if (digit == code[i])
            ++matches;
    }
    if (code.size() > m_numbers.size())
        CommonTools::Output::WarningMsg("LockWindow: the code has {0} digits but the lock only {1} wheels; it can never open",
                                     code.size(), m_numbers.size());
    if (matches != code.size())
    {
        CommonTools::Output::Msg("LockWindow: attempt {0} is wrong", tried);
        m_currentLock->AttemptFailed();
        return;
    }
    CommonTools::Output::Msg("LockWindow: attempt {0} opens the lock", tried);
    ShowOpenLock(true);
    // Update returns early while input is off, so the menu directions cannot turn the wheels
    // during the wait.
    SetAcceptingInput(false);
    StartCoroutine(CR_WaitAndPlaySuccess());
}

Routine LockWindow::CR_WaitAndPlaySuccess()
{
    // The puzzle node paused the game; the wait must run in game time.
    Time::SetTimeScale(1.0f);
    co_await WaitForSeconds{c_winWaitTime};
    // The window may have closed during the wait. _Close sets the pointer to null, and the success
    // is then not reported.
    if (m_currentLock == nullptr)
        co_return;
    CommonTools::Output::Msg("LockWindow: solved, the story goes on");
    m_currentLock->AttemptSucceeded();
}

void LockWindow::Back()
{
    CModalWindow::Back();
    GraphManager* graph = StoryGraph();
    // Asks the graph for its node instead of using m_currentLock, so the report does not depend on
    // whether the pointer is still set.
    if (auto* node = graph != nullptr ? AsRegistered<BrimorData::GraphObjects::LockPuzzleGraphObject>(graph->CurrentGraphNode()) : nullptr)
    {
        CommonTools::Output::Msg("LockWindow: closed, the story goes on");
        node->PuzzleClosed();
    }
}

void LockWindow::UpdateAcceptingInput()
{
    CModalWindow::UpdateAcceptingInput();
    // The wheels take input only while the lock is locked, with no puzzle counted as locked. The
    // options follow the window alone, so they stay usable on a solved lock.
    if (m_numberMenu)
        m_numberMenu->UpdateAcceptingInput(AcceptingInput() && (m_currentLock == nullptr || m_currentLock->IsLocked()));
    if (m_options)
        m_options->UpdateAcceptingInput(AcceptingInput());
}

void LockWindow::_Close()
{
    CModalWindow::_Close();
    // The window does not own the puzzle. The null makes Update and ApplyPressed return early and
    // ends a pending success wait without a report.
    m_currentLock = nullptr;
}
