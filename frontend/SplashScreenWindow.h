#pragma once

#include <deque>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/UIWidget.h"
#include "ui/windows/CWindow.h"

// The splash screen shown at start-up, before the title: once the save data has loaded it fades the
// authored panels in and out one after another, starts the menu music, lets a tap cut a panel short,
// and finally hands over to the main menu, asking once for the terms consent.
class SplashScreenWindow : public CModalWindow
{
    QUORV_TYPE(SplashScreenWindow, CModalWindow)

public:
    static constexpr std::string_view c_windowName = "SplashScreenWindow";
    static constexpr std::string_view c_bundleName = "splashui";

    // While set, the splash sequence waits: it neither advances nor counts its hold.
    static inline bool s_SplashPaused = false;
    // Opacity of the current panel, 0..1, shared by every splash window.
    static inline float m_transitionPercentatge = 0.0f;

    // ---- template ----
    // The panels, shown in this order.
    std::vector<QuorvEngine::Ref<QuorvEngine::UIWidget>> m_splashObjects;
    float m_splashScreenTime = 5.0f;
    float m_transitionTime = 2.0f;
    float m_startSplashDelay = 0.7f;
    float m_bgTime = 0.6f;
    float m_waitStepTime = 0.5f;

    // ---- state ----
    std::deque<QuorvEngine::Ref<QuorvEngine::UIWidget>> m_splashList;
    QuorvEngine::Ref<QuorvEngine::UIWidget> m_currentSplash;
    bool m_continue = false;
    bool m_isWaiting = false;
    float m_startDelay = 0.0f;
    float m_fadeTime = 0.0f;
    float m_fadeOverrun = 0.0f;
    bool m_musicPlaying = false;
    bool m_splashInited = false;
    // Set once the sequence has handed over to the main menu; a later step with an empty queue must
    // not change the mode or ask for the consent again.
    bool m_handedOver = false;
    QuorvEngine::Coroutine m_waitCoroutine;

    enum class eFadeDirection : int32_t
    {
        kUp = 0,
        kDown = 1,
    };

    bool DarkenBackground() const override { return true; }
    void Back() override {}
    void OnOpen() override;

    // Run when the save data has loaded.
    void StartSplash();
    // The next panel of the queue; with the queue empty, hands over to the main menu and gives none.
    QuorvEngine::UIWidget* GetSplashNext();
    void Fade(eFadeDirection direction, float duration);
    QuorvEngine::Routine CR_Wait(float duration);
    void ContinueToMainMenu();
    static void PauseSplash(bool pause) { s_SplashPaused = pause; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StartMusic();
    // A tap cuts the current panel short, unless it is the last one and the save or the menu level
    // is not done.
    bool CutShortAllowed() const;
    void StopWait();
    // A level is in or on its way.
    static bool LevelTakesTheScreen();
    // Ends the sequence for good and closes the window.
    void EndSequence();
    // Goes without arriving at the main menu: no menu mode and no terms consent.
    void LeaveForLevel();
};
