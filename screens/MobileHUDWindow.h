#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/master/eGameMode.h"
#include "ui/input/IFallthroughTarget.h"
#include "ui/windows/CWindow.h"

class ButtonTweener;
class FreeroamControlsUI;
class MobileHudUI;

namespace QuorvEngine {
class UITweener;
}

// The touch HUD "MobileHUDWindow": the free-roam movement controls, a side bar of buttons (journal,
// pause, objective reminder, skip, burner phone) that slides in and out, the objective reminder's exit
// button and a fade of the whole HUD. It also hears the taps no widget took, which keep it visible in
// cutscene-like modes.
class MobileHUDWindow : public COverlayWindow, public IFallthroughTarget
{
    QUORV_TYPE(MobileHUDWindow, COverlayWindow)

public:
    static constexpr std::string_view c_windowName = "MobileHUDWindow";

    QuorvEngine::Ref<FreeroamControlsUI> m_freeroamControls;
    QuorvEngine::Ref<MobileHudUI> m_mobileHudUI;
    bool m_buttonSlideBarHidden = true;
    // Forward retracts the bar, backward expands it.
    std::vector<QuorvEngine::Ref<QuorvEngine::UITweener>> m_buttonSlideBarTweens;
    QuorvEngine::Ref<ButtonTweener> m_exitButton;
    // Forward fades the HUD in, backward out.
    QuorvEngine::Ref<QuorvEngine::UITweener> m_TweenVisibility;
    float m_secondsTillFade = 5.0f;
    float m_previousTapTime = 0.0f;
    bool m_FallthroughInputDetected = false;
    eGameMode m_mode = eGameMode::kNone;

    // Which controls and buttons the mode shows and enables.
    void GameModeChanged(eGameMode mode);

    void JournalButtonClicked();
    void PauseButtonClicked();
    void SkipButtonClicked();
    void ObjectiveReminderButtonClicker();
    void ToggleButtonSlideBar();
    void LeaveObjectiveReminder();

    // Retracted at once.
    void ResetButtonSlideBar();
    void ExpandSlideBar();
    void RetractSlideBar();
    bool SlideBarOpen() const { return !m_buttonSlideBarHidden; }
    // Whether the HUD is fading in (or shown).
    bool Visible() const;

    // Taps no widget took.
    void OnClick() override;
    void OnDoubleClick() override {}
    void OnDragStart() override {}
    void OnDragEnd() override {}
    void OnPress() override {}

    void Update() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fade(bool in);
    void SetExitButtonShown(bool shown);
};
