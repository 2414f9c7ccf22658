/*
 * Plays the splash panels one after another with the menu music, then gives the screen to the main
 * menu or to a level that has taken it. StartSplash, run by the save data event or by OnOpen,
 * fills the queue; Update then runs an opening delay and fades each panel up, holds it and fades
 * it down. m_continue picks the fade direction: CR_Wait or a key press sets it, and a finished
 * fade down clears it. When the queue is empty GetSplashNext ends the sequence, and m_handedOver
 * keeps Update from going on.
 */
#include "frontend/SplashScreenWindow.h"

#include <algorithm>

#include "audio/ZaltAudioManager.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UITable.h"
#include "foundation/output/Output.h"
#include "frontend/MainMenuWindow.h"
#include "game/catalogue/GameDataManager.h"
#include "game/levels/LevelManager.h"
#include "game/levels/MenuLevel.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "save/GameDataSaveManager.h"
#include "save/OmbrelPrefs.h"
#include "save/OmbrelUserManager.h"
#include "ui/hub/BrimorUI.h"
#include "ui/hub/UIBundleManager.h"
#include "ui/input/InputManager.h"
#include "ui/windows/CWindowManager.h"

// The times are in seconds. m_transitionTime is the length of one fade, m_splashScreenTime the
// hold at full opacity, and m_bgTime the rise of the window's own panel, counted within
// m_startSplashDelay.
QUORV_REGISTER_TYPE(SplashScreenWindow, "SplashScreenWindow", CModalWindow)
{
    type.Field("m_splashObjects", &SplashScreenWindow::m_splashObjects);
    type.Field("m_splashScreenTime", &SplashScreenWindow::m_splashScreenTime);
    type.Field("m_transitionTime", &SplashScreenWindow::m_transitionTime);
    type.Field("m_startSplashDelay", &SplashScreenWindow::m_startSplashDelay);
    type.Field("m_bgTime", &SplashScreenWindow::m_bgTime);
    type.Field("m_waitStepTime", &SplashScreenWindow::m_waitStepTime);
}

void SplashScreenWindow::Awake()
{
    CModalWindow::Awake();
    // Everything starts transparent: Update raises the window panel during the opening delay, and
    // Fade raises each splash in its turn.
    if (m_panel)
        m_panel->SetAlpha(0.0f);
    for (const auto& splash : m_splashObjects)
        if (splash)
            splash->SetAlpha(0.0f);
    // Without a save manager the save data never loads, so the splash never starts.
    GameMaster* master = GameMaster::Instance();
    if (master != nullptr && master->m_saveManager)
        GameDataManager::OnSaveDataLoaded.Subscribe(this, &SplashScreenWindow::StartSplash);
}

void SplashScreenWindow::OnOpen()
{
    CModalWindow::OnOpen();
    // The splash bundle can arrive after the save data: the event it waits for has been raised then.
    GameMaster* master = GameMaster::Instance();
    // m_splashInited prevents a second start when the event came first, and m_handedOver keeps a
    // reopened window from playing the sequence again.
    if (!m_splashInited && !m_handedOver && master != nullptr && master->m_saveManager && master->m_gameDataManager &&
        master->m_gameDataManager->gameDataLoaded())
        StartSplash();
}

void SplashScreenWindow::OnDestroy()
{
    GameDataManager::OnSaveDataLoaded.Unsubscribe(this, &SplashScreenWindow::StartSplash);
    CModalWindow::OnDestroy();
}

// m_musicPlaying stays false until the audio manager exists and its ACF is loaded, so Update tries
// again each frame until the music can start.
void SplashScreenWindow::StartMusic()
{
    ZaltAudioManager* audio = ZaltAudioManager::s_audioManager;
    if (audio == nullptr || !audio->ACFLoaded())
        return;
    m_musicPlaying = true;
    BrimorUI::s_menuMusicTokenID = audio->PlaySound(BrimorUI::GetCurrentMenuMusic(), BrimorUI::s_menuMusicToken,
                                                    BrimorUI::s_menuMusicTokenID, 0, 0.3f, false);
}

void SplashScreenWindow::StartSplash()
{
    // The sequence starts once: a later raise of the event must not refill the queue in the middle
    // of a splash.
    GameDataManager::OnSaveDataLoaded.Unsubscribe(this, &SplashScreenWindow::StartSplash);
    StartMusic();
    m_handedOver = false;
    // The queue is a copy, so taking panels from it leaves the template's list intact.
    m_splashList.assign(m_splashObjects.begin(), m_splashObjects.end());
    // m_handedOver must be cleared before this call. With no usable panel, GetSplashNext hands
    // over to the menu right here, and it does so only while the flag is false.
    m_currentSplash = GetSplashNext();
    if (OmbrelUserManager::UserFunctionsBlocked())
    {
        GameMaster* master = GameMaster::Instance();
        if (master != nullptr && master->m_gameDataManager)
            master->m_gameDataManager->SaveDataLoaded();
    }
    m_splashInited = true;
}

// Empty references are dropped on the way, so an unset template entry takes no screen time. Null
// comes back only once the queue has run out, and by then the hand-over is done.
QuorvEngine::UIWidget* SplashScreenWindow::GetSplashNext()
{
    while (!m_splashList.empty())
    {
        QuorvEngine::Ref<QuorvEngine::UIWidget> next = m_splashList.front();
        m_splashList.pop_front();
        if (next)
        {
            CommonTools::Output::Msg("SplashScreenWindow: panel {0}", next->entity()->name());
            return next.get();
        }
    }
    if (!m_handedOver)
        ContinueToMainMenu();
    return nullptr;
}

// A level still loading counts as well as a loaded one. Without a game master or level manager the
// answer is false.
bool SplashScreenWindow::LevelTakesTheScreen()
{
    const GameMaster* master = GameMaster::Instance();
    const LevelManager* levels = master != nullptr ? master->m_levelManager.get() : nullptr;
    return levels != nullptr && (levels->CurrentLoadedLevel() != nullptr || levels->LoadInProgress());
}

void SplashScreenWindow::Update()
{
    // Only a level played straight from the command line comes while the splash is still up: the
    // splash goes at once rather than play on under the level's windows.
    if (!m_handedOver && LevelTakesTheScreen())
    {
        LeaveForLevel();
        return;
    }
    if (s_SplashPaused || !m_splashInited || m_handedOver)
        return;
    if (!m_musicPlaying)
        StartMusic();

    // With m_bgTime 0.5 and m_startSplashDelay 1, the panel has alpha 0.5 after 0.25 seconds, is
    // opaque with the loading display removed after 0.5, and the first splash begins to fade up
    // after 1.
    if (m_startDelay <= m_startSplashDelay)
    {
        m_startDelay += QuorvEngine::Time::deltaTime();
        if (m_bgTime < m_startDelay)
        {
            if (m_panel)
                m_panel->SetAlpha(1.0f);
            if (CWindowManager* windows = CWindowManager::Singleton())
                windows->RemoveLoading();
        }
        else if (m_panel)
        {
            m_panel->SetAlpha(std::clamp(m_bgTime > 0.0f ? m_startDelay / m_bgTime : 1.0f, 0.0f, 1.0f));
        }
    }
    else
    {
        // Cleared each frame so that only the overrun of a fade finishing in this frame shortens
        // the wait.
        m_fadeOverrun = 0.0f;
        if (!m_continue)
        {
            Fade(eFadeDirection::kUp, m_transitionTime);
            // The exact comparison works because Fade clamps the opacity to 1. m_isWaiting stops a
            // second wait from starting while the opacity stays there.
            if (m_transitionPercentatge == 1.0f && !m_isWaiting)
            {
                StopWait();
                // The time by which the fade overshot is taken off the hold: a 1 second fade that
                // ends at 1.02 leaves 2.98 of a 3 second splash.
                m_waitCoroutine = StartCoroutine(CR_Wait(std::max(0.0f, m_splashScreenTime - m_fadeOverrun)));
            }
        }
        else
        {
            Fade(eFadeDirection::kDown, m_transitionTime);
            if (m_transitionPercentatge == 0.0f)
            {
                // Cleared before the next panel is fetched, so that panel starts by fading up.
                m_continue = false;
                m_currentSplash = GetSplashNext();
                m_transitionPercentatge = 0.0f;
                if (m_currentSplash)
                {
                    m_fadeTime = 0.0f;
                    if (auto* table = m_currentSplash->entity()->GetComponent<QuorvEngine::UITable>())
                        table->Reposition();
                }
            }
        }
    }

    // GetSplashNext may have closed the window just above, and a key press must not touch a
    // sequence that has ended.
    if (m_handedOver)
        return;
    GameMaster* master = GameMaster::Instance();
    const InputManager* input = master != nullptr ? master->m_inputManager.get() : nullptr;
    if (input != nullptr && input->GetAxisAndKeyState(eGameInput::kAny) == eInputState::kDown && CutShortAllowed())
    {
        // With m_fadeTime already at the full duration, the next fade down passes its end in one
        // step, so the panel disappears at once instead of fading.
        m_continue = true;
        m_fadeTime = m_transitionTime;
        m_isWaiting = false;
        // A wait left running would set m_continue later and cut the following panel short.
        StopWait();
    }
}

// While more panels are queued a key press only skips to the next one. On the last panel it leads
// to the main menu, so it counts only when no save operation is running and the menu level is
// loaded.
bool SplashScreenWindow::CutShortAllowed() const
{
    if (!m_splashList.empty())
        return true;
    const GameMaster* master = GameMaster::Instance();
    if (master == nullptr || !master->m_saveManager || master->m_saveManager->IsProcessingSaveOperation())
        return false;
    const LevelManager* levels = master->levelManager();
    return levels != nullptr && levels->menuLevel() != nullptr && levels->menuLevel()->IsLoaded();
}

// The handle is emptied as well, so a repeated call does nothing.
void SplashScreenWindow::StopWait()
{
    if (m_waitCoroutine)
        StopCoroutine(m_waitCoroutine);
    m_waitCoroutine = {};
}

// The opacity follows from the time gathered in m_fadeTime, and a duration of 0 jumps straight to
// the end. A call at the target opacity sets m_fadeTime back to 0, so the frames spent holding a
// panel also prepare its fade down.
void SplashScreenWindow::Fade(eFadeDirection direction, float duration)
{
    float& opacity = m_transitionPercentatge;
    if (direction == eFadeDirection::kUp)
    {
        if (opacity >= 1.0f)
        {
            m_fadeTime = 0.0f;
        }
        else
        {
            m_fadeTime += QuorvEngine::Time::deltaTime();
            opacity = std::clamp(duration > 0.0f ? m_fadeTime / duration : 1.0f, 0.0f, 1.0f);
            if (m_currentSplash)
                m_currentSplash->SetAlpha(opacity);
        }
    }
    else
    {
        if (opacity <= 0.0f)
        {
            m_fadeTime = 0.0f;
        }
        else
        {
            m_fadeTime += QuorvEngine::Time::deltaTime();
            const float ratio = duration > 0.0f ? m_fadeTime / duration : 1.0f;
            opacity = ratio < 0.0f ? 1.0f : 1.0f - std::min(ratio, 1.0f);
            if (m_currentSplash)
                m_currentSplash->SetAlpha(opacity);
        }
    }
    // Above one half only a completed fade up can have run past its duration, so the end of a fade
    // down records no overrun.
    if (opacity > 0.5f)
        m_fadeOverrun = std::max(0.0f, m_fadeTime - duration);
}

// The wait is cut into steps so that a pause can hold it: a step that ends while paused is not
// counted. For 2.98 seconds with steps of 0.5 it takes five steps and then a last wait of 0.48.
QuorvEngine::Routine SplashScreenWindow::CR_Wait(float duration)
{
    float elapsed = 0.0f;
    m_isWaiting = true;
    while (elapsed + m_waitStepTime < duration)
    {
        co_await QuorvEngine::WaitForSecondsRealtime{m_waitStepTime};
        if (!s_SplashPaused)
            elapsed += m_waitStepTime;
    }
    if (elapsed < duration)
        co_await QuorvEngine::WaitForSecondsRealtime{duration - elapsed};
    // The routine empties its own handle before it ends, so StopWait does not try to stop a
    // finished one.
    m_waitCoroutine = {};
    m_continue = true;
    m_isWaiting = false;
}

void SplashScreenWindow::EndSequence()
{
    // The flag is set before the window closes, so OnOpen and Update already treat the sequence as
    // over.
    m_handedOver = true;
    GameDataManager::OnSaveDataLoaded.Unsubscribe(this, &SplashScreenWindow::StartSplash);
    StopWait();
    CloseWindow();
    if (CWindowManager* windows = CWindowManager::Singleton())
        windows->RemoveLoading();
}

void SplashScreenWindow::LeaveForLevel()
{
    // The menu's mode would take the story's mode from under the level, and the player has not come
    // to the main menu, so the terms are asked at the next arrival there instead of over the level.
    EndSequence();
    CommonTools::Output::Msg("SplashScreenWindow: closed over a playing level");
    // The bundle goes only after EndSequence has closed the window that was loaded from it.
    if (UIBundleManager* bundles = UIBundleManager::Instance())
        bundles->UnloadBundle(c_bundleName);
}

void SplashScreenWindow::ContinueToMainMenu()
{
    // Asked here too, because StartSplash can reach this point through an empty queue without
    // passing the test in Update.
    if (LevelTakesTheScreen())
    {
        LeaveForLevel();
        return;
    }
    EndSequence();
    CWindowManager* windows = CWindowManager::Singleton();
    // The menu window may be missing; the mode change and the bundle's unloading still take place
    // then.
    MainMenuWindow* menu = windows != nullptr ? windows->GetWindow<MainMenuWindow>(MainMenuWindow::c_windowName) : nullptr;
    if (menu != nullptr)
        menu->UpdateProfileName();
    GameMaster* master = GameMaster::Instance();
    if (master != nullptr && master->m_gameModeManager)
        master->m_gameModeManager->SetMode(eGameMode::kMainMenu);
    CommonTools::Output::Msg("SplashScreenWindow: handed over to the main menu (kMainMenu)");
    if (UIBundleManager* bundles = UIBundleManager::Instance())
        bundles->UnloadBundle(c_bundleName);
    // A preference that was never stored reads as 0, so the popup opens on each arrival from the
    // splash until a number of at least 1 is saved.
    if (menu != nullptr && static_cast<int32_t>(OmbrelPrefs::ReadNumber(MainMenuWindow::c_metricsPopupShownPrefString, 0.0f)) == 0)
        menu->OpenMetricsPopup();
}
