#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/util/CTimer.h"
#include "ui/windows/CWindow.h"

class BottomRightButtons;
class ButtonMenu;
class LockComboUI;

namespace BrimorData {
class LockPuzzleObject;
}

namespace QuorvEngine {
class Entity;
}

// The combination lock, the modal window "LockWindow": one digit wheel per code digit, turned by the
// menu's up and down inputs (held, they repeat) or by taps on the wheels' arrows, and an apply button
// that tries the combination. The puzzle's code and counters live in the lock-puzzle mode that opened it.
class LockWindow : public CModalWindow
{
    QUORV_TYPE(LockWindow, CModalWindow)

public:
    static constexpr std::string_view c_windowName = "LockWindow";
    static constexpr float c_delayTime = 0.5f;
    static constexpr float c_minAxis = 0.1f;
    static constexpr float c_winWaitTime = 1.5f;

    QuorvEngine::Ref<QuorvEngine::Entity> m_locked;
    QuorvEngine::Ref<QuorvEngine::Entity> m_unlocked;
    QuorvEngine::Ref<ButtonMenu> m_numberMenu;
    std::vector<QuorvEngine::Ref<LockComboUI>> m_numbers;
    QuorvEngine::Ref<BottomRightButtons> m_options;
    CTimer m_moveTimer;
    // Set on opening: a direction still held from before (the free roam's stick) turns nothing until let go.
    bool m_waitForRelease = false;
    BrimorData::LockPuzzleObject* m_currentLock = nullptr;

    void OnOpen() override;
    void UpPressed();
    void DownPressed();
    // Tries the wheels against the code.
    void ApplyPressed();
    void Back() override;
    void UpdateAcceptingInput() override;
    void _Close() override;

    // The frame step.
    void Update() override;

protected:
    void Awake() override;

private:
    QuorvEngine::Routine CR_WaitAndPlaySuccess();
    void ShowOpenLock(bool open);
};
