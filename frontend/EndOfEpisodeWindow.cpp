/*
 * Runs what follows an episode's last scene as a chain of steps, each one starting the next:
 * credits roll, choice statistics, teaser movies, next-episode panel. Most hand-overs are event
 * subscriptions, and m_state tells late or repeated calls which step is current. A step whose
 * window is missing may be skipped, as credits and choices are. The panel reports back to the
 * window through a plain pointer, both for its buttons and for its countdown. Leaving through the
 * panel marks the sequence finished, and closing then rewinds it so that the next opening starts
 * from the credits.
 */
#include "frontend/EndOfEpisodeWindow.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UIRawImage.h"
#include "foundation/output/Output.h"
#include "foundation/text/OmbrelLanguage.h"
#include "foundation/util/CallRecorder.h"
#include "frontend/CreditsUI.h"
#include "frontend/EpisodeSelectUI.h"
#include "frontend/MovieWindow.h"
#include "frontend/SceneSelectionWindow.h"
#include "game/catalogue/GameDataManager.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "story/GameStateManager.h"
#include "storydata/EpisodeObject.h"
#include "ui/hub/BrimorUI.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/ButtonMenu.h"
#include "ui/widgets/ButtonTweener.h"
#include "ui/widgets/WidgetInput.h"
#include "ui/windows/CWindowManager.h"

using eEndSequenceState = EndOfEpisodeWindow::eEndSequenceState;
using eNextEpisodeMenuState = NextEpisodeUI::eNextEpisodeMenuState;
using eReturnToMenuOptions = GameMaster::eReturnToMenuOptions;

QUORV_REGISTER_ENUM(NextEpisodeUI::eNextEpisodeMenuState, "NextEpisodeUI+eNextEpisodeMenuState")
{
    type.Add("kLastEpisodeStateHasEbbmark", eNextEpisodeMenuState::kLastEpisodeStateHasEbbmark)
        .Add("kLastEpisodeStateNoEbbmark", eNextEpisodeMenuState::kLastEpisodeStateNoEbbmark)
        .Add("kHasEpisodeState", eNextEpisodeMenuState::kHasEpisodeState)
        .Add("kDoesNotHaveEpisodeState", eNextEpisodeMenuState::kDoesNotHaveEpisodeState)
        .Add("kEpNotReleasedState", eNextEpisodeMenuState::kEpNotReleasedState)
        .Add("kEpNotDownloadedState", eNextEpisodeMenuState::kEpNotDownloadedState);
}

QUORV_REGISTER_TYPE(NextEpisodeUI, "NextEpisodeUI", QuorvEngine::Component)
{
    type.Field("m_keyArtBG", &NextEpisodeUI::m_keyArtBG);
    type.Field("m_episodeTitle", &NextEpisodeUI::m_episodeTitle);
    type.Field("m_episodeSubLabel", &NextEpisodeUI::m_episodeSubLabel);
    type.Field("m_buttonMenu", &NextEpisodeUI::m_buttonMenu);
}

QUORV_REGISTER_ENUM(EndOfEpisodeWindow::eEndSequenceState, "EndOfEpisodeWindow+eEndSequenceState")
{
    type.Add("kStart", eEndSequenceState::kStart)
        .Add("kCredits", eEndSequenceState::kCredits)
        .Add("kChoices", eEndSequenceState::kChoices)
        .Add("kTeaser", eEndSequenceState::kTeaser)
        .Add("kNextEpisode", eEndSequenceState::kNextEpisode)
        .Add("kFinished", eEndSequenceState::kFinished);
}

QUORV_REGISTER_TYPE(EndOfEpisodeWindow, "EndOfEpisodeWindow", COverlayWindow)
{
    // Only the panel is registered as a field; the credits, movie and choices windows are looked
    // up by name from the window manager when the sequence needs them.
    type.Field("m_nextEpisode", &EndOfEpisodeWindow::m_nextEpisode);
    // The text is the name the handler is registered under and is separate from the C++ name, so
    // renaming a method does not rename its message.
    type.Message("EpisodeMenuPressed", &EndOfEpisodeWindow::EpisodeMenuPressed);
    type.Message("CollectorModePressed", &EndOfEpisodeWindow::CollectorModePressed);
    type.Message("StartEpisodePressed", &EndOfEpisodeWindow::StartEpisodePressed);
    type.Message("DownloadPressed", &EndOfEpisodeWindow::DownloadPressed);
    type.Message("ViewTrailerPressed", &EndOfEpisodeWindow::ViewTrailerPressed);
}

// ---- the next-episode panel ----

void NextEpisodeUI::Init(EndOfEpisodeWindow* window) { m_window = window; }

// The panel does not own the window. Clearing the pointer works with the null checks made before
// each use of it.
void NextEpisodeUI::OnDestroy() { m_window = nullptr; }

// Puts the seconds into the first markup found in the localized text. A translation without the
// markup is returned unchanged, so it shows no number.
std::string NextEpisodeUI::TimerText(float secondsLeft)
{
    std::string text = OmbrelLanguage::Get(c_timerTextKey);
    // Rounding up keeps the last second visible: 9.2 left reads 10, 0.3 left reads 1, and 0
    // appears only when the time is used up. A long frame that overshoots the end is held at 0
    // instead of going negative.
    const std::string seconds = std::to_string(static_cast<int32_t>(std::ceil(std::max(0.0f, secondsLeft))));
    if (const size_t at = text.find(c_timerNumberMarkup); at != std::string::npos)
        text.replace(at, c_timerNumberMarkup.size(), seconds);
    return text;
}

// Called each time the prompt is reached. It finds the next episode, dresses the panel with its
// art and title, picks the menu state and only then activates the entity, so the panel appears
// with its entries already set.
void NextEpisodeUI::Setup()
{
    m_timer.Init(c_continueTime);
    m_timer.Restart();
    // Cleared first, so that a failed search cannot leave the episode of an earlier set-up behind
    // for StartEpisodePressed.
    m_nextEpisode = nullptr;
    GameMaster* master = GameMaster::Instance();
    GameDataManager* data = master != nullptr ? master->m_gameDataManager.get() : nullptr;
    const int32_t current = data != nullptr ? data->currentEpisodeNumber() : -1;
    if (data != nullptr)
        for (BrimorData::EpisodeObject* episode : data->episodes())
            if (episode != nullptr && episode->episodeNumber() == current + 1)
            {
                m_nextEpisode = episode;
                break;
            }
    if (m_nextEpisode != nullptr)
    {
        QuorvEngine::Texture2D* art = m_nextEpisode->keyArtTexture.get();
        // Episode 4 borrows the key art of the first entry in the list when there is one. The data
        // manager needs no null check here, because an episode can only have been found through
        // it.
        if (m_nextEpisode->episodeNumber() == 4 && !data->episodes().empty() && data->episodes().front() != nullptr)
            art = data->episodes().front()->keyArtTexture.get();
        if (QuorvEngine::UIRawImage* image = m_keyArtBG.get())
        {
            image->SetMainTexture(art);
            // Key art not (yet) loaded would draw as a blank white box.
            image->SetEnabled(art != nullptr);
            if (art != nullptr)
            {
                // The order matters. The aspect lock is released so that the picture can take its
                // texture's own proportions, then locked to the height, so that setting the height
                // scales the width with it. A 1024 by 512 texture ends up 1536 by 768.
                image->SetKeepAspectRatio(QuorvEngine::UIWidget::AspectRatioSource::Free);
                image->MakePixelPerfect();
                image->SetKeepAspectRatio(QuorvEngine::UIWidget::AspectRatioSource::BasedOnHeight);
                image->SetHeight(static_cast<int32_t>(c_keyArtHeight));
            }
        }
        if (OmbrelUiLabel* title = m_episodeTitle.get())
            title->SetTextKey(m_nextEpisode->nameKey);
        CommonTools::Output::Msg(fmt::format("NextEpisodeUI: next episode {}", m_nextEpisode->nodeName));
    }
    else if (m_window != nullptr)
        m_window->EpisodeMenuPressed();
    // The release check is not made here: every set-up offers the not-released entries.
    m_state = eNextEpisodeMenuState::kEpNotReleasedState;
    SetupMenus();
    entity()->SetActive(true);
}

// Turns m_state into the line under the title and the set of visible entries. The episode menu
// entry is on in every listed state, so the player can always leave from here.
void NextEpisodeUI::SetupMenus()
{
    OmbrelUiLabel* sub = m_episodeSubLabel.get();
    const auto subKey = [sub](const char* key) {
        if (sub != nullptr)
            sub->SetTextKey(key);
    };
    switch (m_state)
    {
    case eNextEpisodeMenuState::kLastEpisodeStateHasEbbmark:
        subKey("NEXT_EPISODE_CODE_SUB_LAST_EPISODE_HASEBBMARK");
        ShowButtons(false, false, false, true);
        break;
    case eNextEpisodeMenuState::kLastEpisodeStateNoEbbmark:
        subKey("NEXT_EPISODE_CODE_SUB_LAST_EPISODE_NOEBBMARK");
        ShowButtons(false, false, false, true);
        break;
    case eNextEpisodeMenuState::kHasEpisodeState:
        // The full time is written at once, because Update rewrites the label only from its next
        // step on. The timer is restarted with the same length, so text and countdown agree.
        if (sub != nullptr)
            sub->SetText(TimerText(c_continueTime));
        m_timer.Init(c_continueTime);
        m_timer.Restart();
        ShowButtons(false, true, false, true);
        break;
    case eNextEpisodeMenuState::kDoesNotHaveEpisodeState:
        subKey("NEXT_EPISODE_CODE_SUB_DOES_NOT_HAVE_EPISODE");
        ShowButtons(false, false, false, true);
        break;
    case eNextEpisodeMenuState::kEpNotReleasedState:
        subKey("NEXT_EPISODE_CODE_SUB_EPISODE_NOT_RELEASED");
        ShowButtons(false, false, true, true);
        break;
    case eNextEpisodeMenuState::kEpNotDownloadedState:
        subKey("NEXT_EPISODE_CODE_SUB_EPISODE_NOT_DOWNLOADED");
        ShowButtons(true, false, false, true);
        break;
    default:
        // A value outside the listed states has no menu to show, so the player is sent back to the
        // episode menu.
        if (m_window != nullptr)
            m_window->EpisodeMenuPressed();
        break;
    }
}

// Entries are picked by their position in the menu's list. For the not-released state the flags
// are false, false, true, true, which leaves entries 5 and 6 active and switches off the rest.
void NextEpisodeUI::ShowButtons(bool download, bool start, bool collector, bool episodeMenu)
{
    ButtonMenu* menu = m_buttonMenu.get();
    if (menu == nullptr)
        return;
    for (size_t i = 0; i < menu->m_buttons.size(); ++i)
    {
        ButtonTweener* button = menu->m_buttons[i].get();
        // An empty slot is passed over but still counts, so the entries after it keep their index.
        if (button == nullptr)
            continue;
        const int32_t index = static_cast<int32_t>(i);
        const bool shown = (index == c_downloadEntry && download) || (index == c_startEntry && start) ||
                           (index == c_collectorEntry && collector) || (index == c_episodeMenuEntry && episodeMenu);
        button->entity()->SetActive(shown);
    }
    // Comes after the loop so that the menu refreshes against the final set of active buttons.
    menu->RefreshButtons();
}

// Drives the countdown. Setup starts the timer in any state, but it advances only in the state
// that offers a direct start; in the others the panel waits for a press.
void NextEpisodeUI::Update()
{
    if (m_state != eNextEpisodeMenuState::kHasEpisodeState || !m_timer.Running())
        return;
    m_timer.Update(QuorvEngine::Time::deltaTime());
    // With 10 seconds set and 3.4 elapsed, 6.6 remain and the label reads 7.
    if (OmbrelUiLabel* sub = m_episodeSubLabel.get())
        sub->SetText(TimerText(m_timer.TimeSet() - m_timer.TimeElapsed()));
    if (m_timer.IsElapsed())
    {
        // Stopped before the start is requested, so the request is made once. If the start is
        // refused the window stays open, and a running timer would ask again on the next frame.
        m_timer.Stop();
        if (m_window != nullptr)
            m_window->StartEpisodePressed();
    }
}

// ---- the window ----

void EndOfEpisodeWindow::Awake()
{
    COverlayWindow::Awake();
    m_state = eEndSequenceState::kStart;
    // The registered reference wins; the search among the children is only the fallback when it
    // was not set.
    if (!m_nextEpisode)
        m_nextEpisode = entity()->GetComponentInChildren<NextEpisodeUI>(true);
    if (NextEpisodeUI* panel = m_nextEpisode.get())
    {
        panel->Init(this);
        panel->entity()->SetActive(false);
    }
}

// Gives -1 when there is no game master or no data manager. That matches no episode case, so no
// roll is selected and no teaser is queued.
int32_t EndOfEpisodeWindow::CurrentEpisode() const
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr && master->m_gameDataManager ? master->m_gameDataManager->currentEpisodeNumber() : -1;
}

// Starts the sequence, but only from kStart. Opening the window again in the middle of it hides
// the panel and leaves the running step alone.
void EndOfEpisodeWindow::OnOpen()
{
    COverlayWindow::OnOpen();
    // If the panel sits on the window's own entity, switching that off would switch off the window
    // too.
    if (NextEpisodeUI* panel = m_nextEpisode.get(); panel != nullptr && panel->entity() != entity())
        panel->entity()->SetActive(false);
    if (m_state != eEndSequenceState::kStart)
        return;
    CommonTools::Output::Msg(fmt::format("EndOfEpisodeWindow: episode {} finished", CurrentEpisode()));
    if (GameMaster* master = GameMaster::Instance())
    {
        master->PauseGame(false, GameMaster::ePauseCause::kNone, false);
        // Nothing is played any more: the scene's mode would keep the pause and journal checks of play
        // running under the end, where a back that leaves the choices also paused the game.
        if (master->m_gameModeManager)
            master->m_gameModeManager->SetMode(eGameMode::kNone);
        master->m_overrideBlackScreen = false;
        if (master->m_brimorUI)
        {
            master->m_brimorUI->UpdateFade(0.0f, QuorvEngine::Color(0.0f, 0.0f, 0.0f, 0.0f));
            master->m_brimorUI->LoadMainMenuUI();
        }
    }
    if (CWindowManager* windows = CWindowManager::WindowManager())
    {
        // Both lookups come before ShowCredits, which takes a null credits pointer as a reason to
        // skip the roll.
        if (m_creditsUI == nullptr)
            m_creditsUI = windows->GetWindow<CreditsUI>(CreditsUI::c_windowName);
        if (m_movieWindow == nullptr)
            m_movieWindow = windows->GetWindow<MovieWindow>(MovieWindow::c_windowName);
    }
    ShowCredits();
}

void EndOfEpisodeWindow::ShowCredits()
{
    m_state = eEndSequenceState::kCredits;
    CallRecorder::Record("EndOfEpisodeWindow.ShowCredits");
    if (m_creditsUI == nullptr)
    {
        // Without the roll there is nothing to wait for.
        ShowChoices();
        return;
    }
    // Subscribed before a roll is started, so that its end cannot be missed. This event is what
    // moves the sequence on to the choices.
    m_creditsUI->OnDoneScrolling.SubscribeOnce(this, &EndOfEpisodeWindow::ShowChoices);
    if (GameMaster::Instance() == nullptr)
        return;
    // Episode 3 has no case of its own: its roll is started by Episode3Ending, which brings the
    // song's token.
    switch (CurrentEpisode())
    {
    case 1:
        m_creditsUI->entity()->SetActive(true);
        m_creditsUI->Episode1Selected();
        break;
    case 2: m_creditsUI->Episode2Selected(); break;
    case 4: m_creditsUI->Episode4Selected(); break;
    default: break;
    }
}

void EndOfEpisodeWindow::Episode3Ending(ZaltAudioManager::PlayToken* token, uint32_t tokenID)
{
    CallRecorder::Record("EndOfEpisodeWindow.Episode3Ending");
    m_endingTrack = token;
    m_endingTrackID = tokenID;
    // The song may be handed over before or after the credits step began. When the step is already
    // running it is not entered twice.
    if (m_state != eEndSequenceState::kCredits)
        ShowCredits();
    // The state is tested again because ShowCredits, finding no credits window, goes straight on
    // to the later steps, and the roll must not start then.
    if (m_creditsUI != nullptr && m_state == eEndSequenceState::kCredits)
        m_creditsUI->Episode3End(token, tokenID);
}

void EndOfEpisodeWindow::ShowChoices()
{
    // This step is also reached directly from ShowCredits, so the subscription is dropped here
    // whichever way it came.
    if (m_creditsUI != nullptr)
        m_creditsUI->OnDoneScrolling.Unsubscribe(this, &EndOfEpisodeWindow::ShowChoices);
    CWindowManager* windows = CWindowManager::WindowManager();
    if (!m_choiceWindow && windows != nullptr)
        m_choiceWindow = windows->GetWindow<ChoicesWindow>(c_choicesWindowName);
    // Without the choice statistics, or with fewer major-choice panels than this episode's number,
    // the sequence goes on to the teaser.
    ChoicesWindow* choices = m_choiceWindow.get();
    // Episode 3 needs at least three panels; with two it goes to the teaser. The size is cast to a
    // signed number because an episode of -1 would otherwise compare as a huge unsigned value and
    // always skip the choices.
    if (choices == nullptr || windows == nullptr || static_cast<int32_t>(choices->m_majorChoices.size()) < CurrentEpisode())
    {
        ShowTeaser();
        return;
    }
    if (ZaltAudioManager* audio = ZaltAudioManager::Singleton())
    {
        audio->StopAllSounds(true);
        audio->startAllSounds();
    }
    m_state = eEndSequenceState::kChoices;
    CommonTools::Output::Msg("EndOfEpisodeWindow: the episode's choices");
    choices->OnExitWindow.Subscribe(this, &EndOfEpisodeWindow::ShowTeaser);
    if (m_creditsUI != nullptr)
        m_creditsUI->entity()->SetActive(false);
    windows->OpenWindow(c_choicesWindowName, false);
    // Asks the manager whether the window really opened. If it did not, no exit event would
    // follow, so the teaser is started at once.
    m_waitingForChoices = windows->IsWindowOpen(choices);
    if (!m_waitingForChoices)
        ShowTeaser();
}

void EndOfEpisodeWindow::Update()
{
    // The choice statistics closed some other way than their exit (a destroyed window counts as
    // closed): the sequence must not wait for an exit that will never come.
    if (m_waitingForChoices && m_state == eEndSequenceState::kChoices)
    {
        CWindowManager* windows = CWindowManager::WindowManager();
        if (windows == nullptr || !m_choiceWindow || !windows->IsWindowOpen(m_choiceWindow.get()))
        {
            m_waitingForChoices = false;
            ShowTeaser();
        }
    }
}

const char* EndOfEpisodeWindow::Episode3EndingMovie(int32_t intimacy, int32_t kissed)
{
    // Either condition is enough: intimacy 8 without a kiss gives ending A, and so does intimacy 2
    // with kissed at 1. Intimacy 7 with kissed at 0 gives B.
    return intimacy >= c_intimacyThreshold || kissed == 1 ? c_e3EndingA : c_e3EndingB;
}

ZaltMovieManager::MovieQueue EndOfEpisodeWindow::TeaserQueue(int32_t episode, int32_t intimacy, int32_t kissed)
{
    ZaltMovieManager::MovieQueue queue;
    const QuorvEngine::Color32 black{0, 0, 0, 255};
    const QuorvEngine::Color32 white{255, 255, 255, 255};
    const auto movie = [](const char* name, float in, float out, QuorvEngine::Color32 from, QuorvEngine::Color32 to) {
        ZaltMovieManager::ZaltMoviePeram peram;
        peram.m_video = name;
        peram.m_FadeInTime = in;
        peram.m_FadeOutTime = out;
        peram.m_colorIn = from;
        peram.m_colorOut = to;
        return peram;
    };
    switch (episode)
    {
    case 1: queue.push_back(movie(c_e1Teaser, c_teaserFade, c_teaserFade, black, black)); break;
    case 2: queue.push_back(movie(c_e2Teaser, c_teaserFade, c_teaserFade, black, black)); break;
    case 3:
        // The two movies meet in white: the ending fades out to it in 0.25 seconds and the
        // epilogue fades in from it in the same time. The outer ends use black and the 3 second
        // fade.
        queue.push_back(movie(Episode3EndingMovie(intimacy, kissed), c_teaserFade, c_endingCrossFade, black, white));
        queue.push_back(movie(c_e3Epilogue, c_endingCrossFade, c_teaserFade, white, black));
        break;
    default: break;
    }
    return queue;
}

void EndOfEpisodeWindow::ShowTeaser()
{
    m_state = eEndSequenceState::kTeaser;
    m_waitingForChoices = false;
    CWindowManager* windows = CWindowManager::WindowManager();
    if (ChoicesWindow* choices = m_choiceWindow.get())
    {
        // Unsubscribed before the window is closed, so that an exit event raised by the closing
        // cannot run this step a second time.
        choices->OnExitWindow.Unsubscribe(this, &EndOfEpisodeWindow::ShowTeaser);
        if (windows != nullptr)
            windows->CloseWindow(choices);
    }
    if (m_movieWindow == nullptr)
        return;
    const int32_t episode = CurrentEpisode();
    // Episode 4 has no teaser, so the panel follows directly.
    if (episode == 4)
    {
        ShowNextEpisodePrompt();
        return;
    }
    if (episode < 1 || episode > 3)
        return;
    int32_t intimacy = 0;
    int32_t kissed = 0;
    if (episode == 3)
    {
        GameMaster* master = GameMaster::Instance();
        GameStateModel* model = master != nullptr && master->m_gameStateManager ? master->m_gameStateManager->GetCurrentModel() : nullptr;
        if (model == nullptr)
        {
            m_movieWindow->OpenWindow(false);
            return;
        }
        intimacy = model->GetVal("Intimacy_counter");
        kissed = model->GetVal("e2_s06_kissed");
    }
    ZaltMovieManager::MovieQueue queue = TeaserQueue(episode, intimacy, kissed);
    // front() needs a queue that is not empty. The range check above ensures it, since TeaserQueue
    // adds at least one movie for episodes 1 to 3.
    CommonTools::Output::Msg(fmt::format("EndOfEpisodeWindow: teaser {}", queue.front().m_video));
    ZaltMovieManager::OnMovieFinished.SubscribeOnce(this, &EndOfEpisodeWindow::ShowNextEpisodePrompt);
    m_movieWindow->OpenWindow(false);
    m_movieWindow->PlayMovie(&queue, false, true);
}

void EndOfEpisodeWindow::ShowNextEpisodePrompt()
{
    ZaltMovieManager::OnMovieFinished.Unsubscribe(this, &EndOfEpisodeWindow::ShowNextEpisodePrompt);
    if (GameMaster* master = GameMaster::Instance(); master != nullptr && master->m_gameModeManager)
        master->m_gameModeManager->SetMode(eGameMode::kNone);
    // Set before the panel's Setup, which calls EpisodeMenuPressed when there is no next episode.
    // Set afterwards, it would overwrite the state that call leaves behind.
    m_state = eEndSequenceState::kNextEpisode;
    if (m_movieWindow != nullptr)
        m_movieWindow->CloseWindow();
    CommonTools::Output::Msg("EndOfEpisodeWindow: next-episode prompt");
    if (NextEpisodeUI* panel = m_nextEpisode.get())
        panel->Setup();
}

void EndOfEpisodeWindow::EpisodeMenuPressed()
{
    // Must come before CloseWindow, which rewinds the sequence only when it finds this state.
    m_state = eEndSequenceState::kFinished;
    CloseWindow();
    if (GameMaster* master = GameMaster::Instance())
        master->ReturnToSpecificMenu(eReturnToMenuOptions::kEpisodeSelect, true);
}

void EndOfEpisodeWindow::CollectorModePressed()
{
    // The scene list it returns to may put up a popup this very frame, whose button must not take the
    // same press.
    WidgetInput::TakeInput(eGameInput::kMenuSelect);
    m_state = eEndSequenceState::kFinished;
    CloseWindow();
    CommonTools::Output::Msg("EndOfEpisodeWindow: collector mode");
    if (GameMaster* master = GameMaster::Instance())
        master->ReturnToSpecificMenu(eReturnToMenuOptions::kSceneSelect, true);
}

// Reached from the start button and from the countdown. The window closes only if the episode
// selection accepts the episode; a missing window or panel, or a refusal, leaves it open.
void EndOfEpisodeWindow::StartEpisodePressed()
{
    m_state = eEndSequenceState::kFinished;
    CWindowManager* windows = CWindowManager::WindowManager();
    auto* scenes = windows != nullptr ? windows->GetWindow<SceneSelectionWindow>(SceneSelectionWindow::c_windowName) : nullptr;
    NextEpisodeUI* panel = m_nextEpisode.get();
    if (scenes != nullptr && scenes->m_episodeSelect && panel != nullptr && scenes->m_episodeSelect->StartEpisode(panel->m_nextEpisode))
        CloseWindow();
}

void EndOfEpisodeWindow::Back()
{
    // Back works only on the panel. During credits, choices and teaser this window ignores it.
    if (m_state == eEndSequenceState::kNextEpisode)
        EpisodeMenuPressed();
}

void EndOfEpisodeWindow::CloseWindow()
{
    COverlayWindow::CloseWindow();
    // Only a finished sequence is rewound to kStart. Closed at any other step, the window keeps
    // its state, and OnOpen will not run the credits again.
    if (m_state == eEndSequenceState::kFinished)
        m_state = eEndSequenceState::kStart;
}

void EndOfEpisodeWindow::CleanupWindow()
{
    CallRecorder::Record("EndOfEpisodeWindow.CleanupWindow");
    if (m_creditsUI != nullptr)
        m_creditsUI->CleanUp();
}
