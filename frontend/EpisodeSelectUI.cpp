/*
 * Runs the episode carousel and its action buttons, from highlighting a card to switching into a
 * level. The pointer overload of SetEpisode is the hub: it records the choice as the catalogue's
 * currentEpisode, moves the highlight, then decides from play state and install state which
 * buttons and status line show. The action handlers take no episode argument and, except for the
 * trailer, read currentEpisode again when pressed, so that field has to be set before they run.
 * Starting a level goes through PlayLevel or ContinuePressed, which close the menus, set
 * currentScene, prepare the saved state and then ask LevelManager to switch. The carousel is
 * filled once and after that only scrolled between an early and a late position.
 */
#include "frontend/EpisodeSelectUI.h"

#include <algorithm>

#include "audio/ZaltMovieManager.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/UIScrollView.h"
#include "foundation/text/OmbrelLanguage.h"
#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"
#include "frontend/EpisodeButton.h"
#include "frontend/MainMenuWindow.h"
#include "frontend/MovieWindow.h"
#include "frontend/SceneSelectionWindow.h"
#include "game/catalogue/GameDataManager.h"
#include "game/content/MobileContentManager.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LoadLevel.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "online/NetworkManager.h"
#include "save/OmbrelUserManager.h"
#include "story/GameStateManager.h"
#include "story/GameStateModel.h"
#include "storydata/EpisodeObject.h"
#include "storydata/LevelObject.h"
#include "ui/hub/BrimorUI.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/ButtonMenu.h"
#include "ui/widgets/ButtonTweener.h"
#include "ui/windows/CUIEventReceiver.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/CWindowManager.h"

// The strings are the registered names and stand apart from the C++ identifiers, so renaming a
// member does not rename its entry here. InstallConfirmed and PlayWhileDownloadingPressed are not
// registered; they are reached through callbacks set up in this class.
QUORV_REGISTER_TYPE(EpisodeSelectUI, "EpisodeSelectUI", QuorvEngine::Component)
{
    type.Field("m_buttonMenu", &EpisodeSelectUI::m_buttonMenu);
    type.Field("m_episodeButtons", &EpisodeSelectUI::m_episodeButtons);
    type.Field("m_episodes", &EpisodeSelectUI::m_episodes);
    type.Field("m_episodesCenterOnChild", &EpisodeSelectUI::m_episodesCenterOnChild);
    type.Field("m_window", &EpisodeSelectUI::m_window);
    type.Field("m_episodeStatus", &EpisodeSelectUI::m_episodeStatus);
    type.Field("m_bonusButton", &EpisodeSelectUI::m_bonusButton);
    type.Field("m_leftArrow", &EpisodeSelectUI::m_leftArrow);
    type.Field("m_rightArrow", &EpisodeSelectUI::m_rightArrow);
    type.Field("m_scrollView", &EpisodeSelectUI::m_scrollView);
    type.Message("ContinuePressed", &EpisodeSelectUI::ContinuePressed);
    type.Message("RestartPressed", &EpisodeSelectUI::RestartPressed);
    type.Message("PlayPressed", &EpisodeSelectUI::PlayPressed);
    type.Message("CollectorModePressed", &EpisodeSelectUI::CollectorModePressed);
    type.Message("InstallPressed", &EpisodeSelectUI::InstallPressed);
    type.Message("UninstallPressed", &EpisodeSelectUI::UninstallPressed);
    type.Message("EpisodeTrailerPressed", &EpisodeSelectUI::EpisodeTrailerPressed);
    type.Message("EpisodeChoicesPressed", &EpisodeSelectUI::EpisodeChoicesPressed);
    type.Message("LeftPressed", &EpisodeSelectUI::LeftPressed);
    type.Message("RightPressed", &EpisodeSelectUI::RightPressed);
}

using eEpisodePlayState = EpisodePlaythroughModel::eEpisodePlayState;

namespace {

// The result is null while there is no GameMaster. A non-null result therefore also proves that
// the master exists, which PlayLevel and ContinuePressed rely on.
GameDataManager* Catalogue()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_gameDataManager.get() : nullptr;
}

GameStateModel* StateModel()
{
    GameStateManager* states = GameMaster::States();
    return states != nullptr ? states->GetCurrentModel() : nullptr;
}

const NetworkManager* Network()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_networkManager.get() : nullptr;
}

// Without a state model an episode counts as not played, so the first episode can still be offered
// for starting.
eEpisodePlayState StateByName(std::string_view name)
{
    const GameStateModel* model = StateModel();
    return model != nullptr ? model->GetEpisodeStateByName(name) : eEpisodePlayState::kNotPlayed;
}

eEpisodePlayState StateByNumber(int32_t number)
{
    const GameStateModel* model = StateModel();
    return model != nullptr ? model->GetEpisodeStateByNumber(number) : eEpisodePlayState::kNotPlayed;
}

// Has the plain function form that SwitchToLevel takes as its callback; used for each switch
// except the one into episode 1.
void PresencePlaying() { OmbrelUserManager::SetCurrentUserPresence(OmbrelUserManager::eUserPresenceEntries::PlayingLevelString); }

}  // namespace

void EpisodeSelectUI::Awake()
{
    // Two separate kinds of movement are wired here. Navigating past the ends of the button list
    // goes to LeftClicked and RightClicked, which work in pages, while the arrows go to
    // LeftPressed and RightPressed, which scroll the carousel.
    if (m_episodeButtons)
    {
        m_episodeButtons->m_navOffTopCB = [this] { LeftClicked(); };
        m_episodeButtons->m_navOffBottomCB = [this] { RightClicked(); };
    }
    if (m_leftArrow)
        m_leftArrow->m_clickedCallback = [this](CUIEventReceiver*) { LeftPressed(); };
    if (m_rightArrow)
        m_rightArrow->m_clickedCallback = [this](CUIEventReceiver*) { RightPressed(); };
    if (m_scrollView)
    {
        // The arrows depend on the scroll position, so they are worked out again both when a drag
        // ends and when the view comes to rest.
        m_scrollView->onDragFinished.Subscribe(this, &EpisodeSelectUI::UpdateArrows);
        m_scrollView->onStoppedMoving.Subscribe(this, &EpisodeSelectUI::UpdateArrows);
    }
}

// The reference from the template wins; the lookup by window name is the fallback. The result can
// still be null, so callers check it.
SceneSelectionWindow* EpisodeSelectUI::Window() const
{
    if (m_window)
        return m_window.get();
    const CWindowManager* windows = CWindowManager::Singleton();
    return windows != nullptr ? windows->GetWindow<SceneSelectionWindow>(SceneSelectionWindow::c_windowName) : nullptr;
}

// ---- the carousel ----

void EpisodeSelectUI::Setup()
{
    if (m_buttonMenu)
        m_buttonMenu->RepositionTable();
    const GameDataManager* catalogue = Catalogue();
    // Without a catalogue the number is -1, which CenterOnEpisode treats like episode 1 and shows
    // the early end.
    CenterOnEpisode(catalogue != nullptr ? catalogue->currentEpisodeNumber() : -1);
}

// The argument is ignored, since there is one page. m_currentPage starts at -1 and becomes 0 on
// the first call, so later calls return false and leave the cards alone.
bool EpisodeSelectUI::SetupPage(int32_t /*page*/)
{
    if (m_currentPage == 0)
        return false;
    // The page is marked as filled before the catalogue is asked whether its episodes are loaded.
    // The first call therefore has to come after loading, because a later call does not fill the
    // cards.
    m_currentPage = 0;
    if (const GameDataManager* catalogue = Catalogue(); catalogue != nullptr && catalogue->AreEpisodesLoaded())
    {
        const auto& episodes = catalogue->episodes();
        // Cards are matched to episodes by position. With four cards and three episodes the fourth
        // gets null, which hides it.
        for (size_t i = 0; i < m_episodes.size(); ++i)
            if (EpisodeButton* button = m_episodes[i].get())
                button->Setup(i < episodes.size() ? episodes[i] : nullptr);
    }
    UpdateArrows();
    return true;
}

void EpisodeSelectUI::LeftClicked()
{
    // The selection moves only when SetupPage has just filled the carousel. Once the page is set,
    // this does nothing.
    if (SetupPage(std::max(0, m_currentPage - 1)) && m_episodeButtons)
    {
        m_episodeButtons->ResetMenu();
        if (!m_episodeButtons->m_buttons.empty())
            m_episodeButtons->SetSelectedButton(m_episodeButtons->m_buttons.back().get());
    }
}

void EpisodeSelectUI::RightClicked()
{
    if (SetupPage(std::min(m_currentPage + 1, m_lastPageNum)) && m_episodeButtons)
        m_episodeButtons->ResetMenu();
}

// The carousel has two resting positions: numbers up to 1, including -1, use the early one, and 2
// and above the late one. That is why LeftPressed passes 1 and RightPressed passes 4. Only the
// arrow leading to the other position is shown.
void EpisodeSelectUI::CenterOnEpisode(int32_t number)
{
    const bool late = number > 1;
    if (m_rightArrow)
        m_rightArrow->entity()->SetActive(!late);
    if (m_leftArrow)
        m_leftArrow->entity()->SetActive(late);
    // The index picks an entry of m_episodesCenterOnChild, so that list needs at least two entries
    // for the early position and three for the late one. With fewer, the arrows change but the
    // view does not scroll.
    const size_t target = late ? 2 : 1;
    if (!m_scrollView || !m_scrollView->centerOnChild || target >= m_episodesCenterOnChild.size())
        return;
    QuorvEngine::UICenterOnChild* centre = m_scrollView->centerOnChild.get();
    centre->target = m_episodesCenterOnChild[target];
    centre->Recenter();
    centre->target = nullptr;
}

// Derives the arrows from where the content really is, unlike CenterOnEpisode, which sets them
// from the episode number. At exactly 0, or without a scroll view, both arrows and the bonus
// button are hidden.
void EpisodeSelectUI::UpdateArrows()
{
    const float x = m_scrollView ? m_scrollView->transform()->localPosition().x : 0.0f;
    if (m_leftArrow)
        m_leftArrow->entity()->SetActive(x < 0.0f);
    if (m_rightArrow)
        m_rightArrow->entity()->SetActive(x > 0.0f);
    if (m_bonusButton)
        m_bonusButton->entity()->SetActive(x > 0.0f);
}

// Only moves the selection in the button list; it does not itself touch currentEpisode or the
// action buttons, as the pointer overload does. An unknown number selects nothing but still
// refreshes the arrows.
void EpisodeSelectUI::SetEpisode(int32_t episodeNumber)
{
    const GameDataManager* catalogue = Catalogue();
    if (catalogue != nullptr && m_episodeButtons)
    {
        const auto& episodes = catalogue->episodes();
        // The index found in the catalogue is used on the card list too, so the search stops at
        // the shorter of the two.
        const size_t searched = std::min(episodes.size(), m_episodes.size());
        for (size_t i = 0; i < searched; ++i)
            if (episodes[i]->episodeNumber() == episodeNumber)
            {
                m_episodeButtons->SetSelectedButton(m_episodes[i].get());
                break;
            }
    }
    UpdateArrows();
}

void EpisodeSelectUI::EpisodeHighlighted(EpisodeButton* /*button*/, bool fromMouse)
{
    if (fromMouse)
        return;
    const GameDataManager* catalogue = Catalogue();
    // SetupPage ignores the page computed here, so the effect is to fill the carousel if that has
    // not happened yet.
    SetupPage(static_cast<int32_t>(static_cast<float>(catalogue != nullptr ? catalogue->currentEpisodeNumber() : -1) * 0.3f));
}

void EpisodeSelectUI::UpdateTexture(BrimorData::EpisodeObject* episode)
{
    for (const auto& button : m_episodes)
        if (button && button->m_data == episode && episode != nullptr)
            button->SetTexture(episode->keyArtSmallTexture.get());
}

void EpisodeSelectUI::UpdateAcceptingInput(bool accepting)
{
    if (m_buttonMenu)
        m_buttonMenu->UpdateAcceptingInput(accepting);
    if (m_episodeButtons)
        m_episodeButtons->UpdateAcceptingInput(accepting);
}

void EpisodeSelectUI::Back()
{
    if (m_buttonMenu)
        m_buttonMenu->m_resetOnEnable = true;
}

// The flag reaches only the call record. The work is done by running the pointer overload of
// SetEpisode again for the current episode, which rebuilds the buttons from the present install
// and network state.
void EpisodeSelectUI::SetOnlineButtonsEnabled(bool enabled)
{
    CallRecorder::Record(enabled ? "EpisodeSelectUI.SetOnlineButtonsEnabled true" : "EpisodeSelectUI.SetOnlineButtonsEnabled false");
    if (GameDataManager* catalogue = Catalogue())
        SetEpisode(catalogue->currentEpisode);
}

// ---- the action buttons ----

void EpisodeSelectUI::ShowAction(int32_t index, bool visible)
{
    if (!m_buttonMenu || index < 0 || index >= static_cast<int32_t>(m_buttonMenu->m_buttons.size()))
        return;
    if (ButtonTweener* button = m_buttonMenu->m_buttons[static_cast<size_t>(index)].get())
        button->entity()->SetActive(visible);
}

void EpisodeSelectUI::SetStatus(std::string_view text, std::string_view key)
{
    if (!m_episodeStatus)
        return;
    m_episodeStatus->SetText(std::string(text));
    m_episodeStatus->SetTextKey(std::string(key));
}

void EpisodeSelectUI::SetActionKey(int32_t index, std::string_view key)
{
    if (!m_buttonMenu || index < 0 || index >= static_cast<int32_t>(m_buttonMenu->m_buttons.size()))
        return;
    if (ButtonTweener* button = m_buttonMenu->m_buttons[static_cast<size_t>(index)].get(); button != nullptr && button->m_label)
        button->m_label->SetTextKey(std::string(key));
}

// Sets both the literal text and the key, since this one button serves as Install and as Resume
// Install; SetActionKey changes the key alone.
void EpisodeSelectUI::SetInstallLabel(std::string_view text, std::string_view key)
{
    if (!m_buttonMenu || kInstall >= static_cast<int32_t>(m_buttonMenu->m_buttons.size()))
        return;
    if (ButtonTweener* button = m_buttonMenu->m_buttons[kInstall].get(); button != nullptr && button->m_label)
    {
        button->m_label->SetText(std::string(text));
        button->m_label->SetTextKey(std::string(key));
    }
}

// The file name is built exactly as EpisodeTrailerPressed builds it. The two have to stay alike,
// or the trailer option would be offered for a movie that is not the one played.
bool EpisodeSelectUI::EpisodeTrailerExists(const BrimorData::EpisodeObject& episode) const
{
    return MovieWindow::MovieExists(episode.nodeName + ".usm");
}

// Order matters here: currentEpisode is stored first because the handlers read it, then the cards
// are highlighted, then buttons and status are rebuilt from nothing. It can be called again for
// the same episode to refresh the buttons.
void EpisodeSelectUI::SetEpisode(BrimorData::EpisodeObject* episode)
{
    GameDataManager* catalogue = Catalogue();
    if (catalogue != nullptr && catalogue->currentEpisode != episode)
        catalogue->currentEpisode = episode;
    for (size_t i = 0; i < m_episodes.size(); ++i)
    {
        EpisodeButton* button = m_episodes[i].get();
        if (button == nullptr)
            continue;
        // Cards are matched by position here, the first being episode 1, and not by the
        // catalogue's order. A null episode matches no card, so all of them lose the highlight.
        if (episode != nullptr && episode->episodeNumber() == static_cast<int32_t>(i) + 1)
        {
            button->Highlight(true, true, true);
            // By the episode's number, as the list's set-up centres it: the status and the actions stand
            // under the middle of the carousel, so the selected card has to be the one there.
            CenterOnEpisode(static_cast<int32_t>(i) + 1);
        }
        else
            button->Highlight(false, true, true);
    }
    SceneSelectionWindow* window = Window();
    if (window != nullptr)
        window->m_debugCollectorsMode = false;

    if (episode == nullptr)
    {
        SetStatus(c_comingSoonText, c_comingSoonKey);
        for (int32_t i = 0; m_buttonMenu && i < static_cast<int32_t>(m_buttonMenu->m_buttons.size()); ++i)
            ShowAction(i, false);
        if (window != nullptr)
            window->SetOptions(true, false, false);
    }
    else
    {
        // Play state and install state are both looked up by the episode's node name. Install
        // state is decided first, as no play button shows until the content is installed.
        const eEpisodePlayState play = StateByName(episode->nodeName);
        const eMobileContentInstallState install = MobileContentManager::Instance().IsContentInstalled(episode->nodeName);
        // Clears what the previously chosen episode left in the status line; the branches below
        // write it again only where they have something to say.
        SetStatus({}, {});
        const int32_t number = episode->episodeNumber();
        // Episodes 1 and 4 can be started without an earlier one. Choosing episode 3, for example,
        // checks episode 2, and anything but finished there sets this flag.
        const bool earlierUnfinished = number != 1 && number != 4 && StateByNumber(number - 1) != eEpisodePlayState::kFinished;
        const bool trailer = EpisodeTrailerExists(*episode);
        bool showChoices = false;
        // Which of the buttons 0 to 4 and 6 show.
        bool shown[7] = {};
        // Content that is missing or partly there can be installed even when the previous episode
        // is unfinished; the status line then only tells the player about it. Uninstall joins in
        // for a partial install, as there is something to remove.
        if (install == eMobileContentInstallState::kPartial || install == eMobileContentInstallState::kNotInstalled)
        {
            if (earlierUnfinished)
                SetStatus({}, c_finishPreviousKey);
            if (install == eMobileContentInstallState::kPartial)
            {
                SetInstallLabel("Resume Install", "SCENESELECTION_CODE_MOBILE_RESUME");
                shown[kUninstall] = true;
            }
            else
                SetInstallLabel("Install", "SCENESELECTION_CODE_MOBILE_INSTALL");
            shown[kInstall] = true;
        }
        else
        {
            SetActionKey(kStart, "SCENESELECTION_UI_START_EPISODE");
            SetActionKey(kContinue, "SCENESELECTION_UI_CONTINUE");
            shown[kUninstall] = true;
            // Uninstall is already on, and the play state adds the rest. A finished episode adds
            // Replay and Collector Mode, one in progress Continue and Collector Mode, and an
            // unplayed one Start, unless the previous episode is unfinished.
            switch (play)
            {
                case eEpisodePlayState::kFinished:
                    shown[kReplay] = shown[kCollectorMode] = true;
                    // The choices option belongs to finished episodes 1 to 3; episode 4 does not
                    // get it.
                    showChoices = number < 4;
                    break;
                case eEpisodePlayState::kInProgress:
                    shown[kContinue] = shown[kCollectorMode] = true;
                    break;
                case eEpisodePlayState::kNotPlayed:
                case eEpisodePlayState::kUnavailable:
                    if (earlierUnfinished)
                        SetStatus({}, c_finishPreviousKey);
                    else
                        shown[kStart] = true;
                    break;
                default:
                    SetStatus(c_comingSoonText, c_comingSoonKey);
                    break;
            }
        }
        // Applied to the array before the buttons are set and the line is logged, so the log names
        // the same offer the player sees.
        if (OmbrelUserManager::BlockNetworkFunctionality())
            shown[kInstall] = false;
        // Entries without a role stay hidden.
        for (int32_t i = 0; m_buttonMenu && i < static_cast<int32_t>(m_buttonMenu->m_buttons.size()); ++i)
            ShowAction(i, i < 7 && shown[i]);
        LogOffer(*episode, shown, install == eMobileContentInstallState::kPartial, earlierUnfinished);
        if (window != nullptr)
            window->SetOptions(true, trailer, showChoices);
    }
    if (OmbrelUserManager::BlockNetworkFunctionality())
        ShowAction(kInstall, false);
    // Comes after the visibility changes, so the menu is reset with the final set of buttons in
    // place.
    if (m_buttonMenu)
        m_buttonMenu->ResetMenu();
}

void EpisodeSelectUI::LogOffer(const BrimorData::EpisodeObject& episode, const bool (&shown)[7], bool partial, bool earlierUnfinished)
{
    // One line a choice of episode, for the log of a scripted run: what the player can do with it.
    static constexpr std::string_view c_names[7] = {"Continue", "Replay", "Start", "Collector Mode", "Install", "", "Uninstall"};
    std::string offer;
    for (size_t i = 0; i < 7; ++i)
    {
        // Index 5 has no role and an empty name, so it never enters the line.
        if (!shown[i] || c_names[i].empty())
            continue;
        if (!offer.empty())
            offer += ", ";
        offer += i == kInstall && partial ? std::string("Resume Install") : std::string(c_names[i]);
    }
    // For a partly installed episode 2 with episode 1 unfinished, the line ends in: offers Resume
    // Install, Uninstall (finish the previous episode first).
    CommonTools::Output::Msg("EpisodeSelectUI: {0} offers {1}{2}", episode.nodeName, offer.empty() ? std::string("nothing") : offer,
                             earlierUnfinished ? std::string(" (finish the previous episode first)") : std::string());
}

// ---- installs ----

std::string EpisodeSelectUI::CurrentContentId() const
{
    const GameDataManager* catalogue = Catalogue();
    const int32_t number = catalogue != nullptr ? catalogue->currentEpisodeNumber() : -1;
    // Episode 3 gives "E3". A missing catalogue gives -1 and so an empty id, as does any number
    // above 4.
    return number >= 1 && number <= 4 ? "E" + std::to_string(number) : std::string();
}

// Sorts the request by connection: offline shows a notice and stops, a mobile carrier asks first,
// and anything else installs at once. Without a NetworkManager the state counts as online.
void EpisodeSelectUI::InstallPressed()
{
    CUIManager* ui = CUIManager::Instance();
    const NetworkManager* network = Network();
    const auto state = network != nullptr ? network->CurrentNetworkState() : NetworkManager::NetworkState::Online;
    if (network != nullptr && state != NetworkManager::NetworkState::Online && state != NetworkManager::NetworkState::OnlineMobileCarrier)
    {
        if (ui != nullptr)
            ui->EnableLocalizedPopup("", "GLOBAL_CODE_MOBILE_UNABLE_TO_CONNECT", "GLOBAL_CODE_OKAY", [] {}, eGameInput::kMenuSelect);
        return;
    }
    if (network != nullptr && state == NetworkManager::NetworkState::OnlineMobileCarrier)
    {
        // Installing waits for the confirm callback, and cancelling does nothing. The callback
        // holds this component's pointer, so the component has to outlive the popup.
        if (ui != nullptr)
            ui->EnableLocalizedPopup("", "GLOBAL_CODE_INSTALL_NOWIFI_MOBILE", "GLOBAL_CODE_CONFIRM", "GLOBAL_CODE_CANCEL",
                                     [this] { InstallConfirmed(); }, [] {}, eGameInput::kMenuSelect, eGameInput::kMenuBack, false,
                                     nullptr, false);
        return;
    }
    InstallConfirmed();
}

void EpisodeSelectUI::InstallConfirmed()
{
    GameDataManager* catalogue = Catalogue();
    const BrimorData::EpisodeObject* episode = catalogue != nullptr ? catalogue->currentEpisode : nullptr;
    if (episode == nullptr)
        return;
    const int32_t number = episode->episodeNumber();
    // The default scene depends on the episode, and the level of the current checkpoint replaces
    // it if there is one. The part after the first underscore is taken, so a level named x_s02_b
    // would give s02_b; a name without an underscore keeps the default.
    std::string sceneNeeded = number == 2 ? "s01_abc" : number == 4 ? "s01" : "s01_a";
    if (const BrimorData::LevelObject* level = GetCurrentLevel(false))
        if (const size_t cut = level->nodeName.find('_'); cut != std::string::npos)
            sceneNeeded = level->nodeName.substr(cut + 1);
    const eEpisodePlayState play = StateByName(episode->nodeName);
    std::function<void()> playCallback;
    // The comparison relies on the order of the enum's values, so reordering them would change who
    // gets a play callback.
    if (play <= eEpisodePlayState::kInProgress)
    {
        // Episodes 2 and 3 follow on from the one before, so playing during the download is
        // offered only once that one is finished. Otherwise the callback stays empty, while the
        // install itself goes ahead.
        if (number == 2 || number == 3)
        {
            if (StateByNumber(number - 1) == eEpisodePlayState::kFinished)
                playCallback = [this] { PlayWhileDownloadingPressed(); };
        }
        else
            playCallback = [this] { PlayWhileDownloadingPressed(); };
    }
    MobileContentManager::Instance().InstallContent(CurrentContentId(), sceneNeeded, std::move(playCallback));
}

void EpisodeSelectUI::UninstallPressed() { MobileContentManager::Instance().UninstallContent(CurrentContentId()); }

// Runs from the callback given to InstallContent, possibly well after the press. It therefore
// reads the current episode and its state afresh and picks start, continue or scene selection from
// those.
void EpisodeSelectUI::PlayWhileDownloadingPressed()
{
    const GameDataManager* catalogue = Catalogue();
    const BrimorData::EpisodeObject* episode = catalogue != nullptr ? catalogue->currentEpisode : nullptr;
    if (episode == nullptr)
        return;
    switch (StateByName(episode->nodeName))
    {
        case eEpisodePlayState::kNotPlayed:
            PlayPressed();
            break;
        case eEpisodePlayState::kInProgress:
            ContinuePressed();
            break;
        case eEpisodePlayState::kFinished:
            if (SceneSelectionWindow* window = Window())
                window->OpenSceneSelect();
            break;
        default:
            break;
    }
}

// ---- into play ----

BrimorData::LevelObject* EpisodeSelectUI::GetCurrentLevel(bool /*continuePressed*/) const
{
    const GameDataManager* catalogue = Catalogue();
    const BrimorData::EpisodeObject* episode = catalogue != nullptr ? catalogue->currentEpisode : nullptr;
    const GameStateModel* model = StateModel();
    if (episode == nullptr || episode->levels.empty() || model == nullptr || !model->HasCurrentCheckpoint(false))
        return nullptr;
    std::string key(model->GetCurrentCheckpointScene(false));
    // The scene name is lowered before the lookup, so the keys of levelDict are expected in lower
    // case. Taking the character as unsigned keeps tolower within its defined range for bytes
    // above 127.
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto found = episode->levelDict.find(key);
    return found != episode->levelDict.end() ? found->second : nullptr;
}

void EpisodeSelectUI::ShowUnavailablePopup() const
{
    CUIManager* ui = CUIManager::Instance();
    if (ui == nullptr)
        return;
    // Both branches show the same one-button notice, one from localization keys and the other from
    // literal English text.
    if (OmbrelLanguage::s_useLocalization)
        ui->EnableLocalizedPopup("GLOBAL_CODE_EPISODE_UNAVAILABLE", "GLOBAL_CODE_EPISODE_UNAVAILABLE_MSG", "GLOBAL_CODE_OKAY", "", nullptr,
                                 nullptr, eGameInput::kMenuSelect, eGameInput::kMenuBack, false, nullptr, false);
    else
        ui->EnablePopup("Episode Unavailable", "This episode is not available yet.", "Okay", "", nullptr, nullptr,
                        eGameInput::kMenuSelect, eGameInput::kMenuBack, false, nullptr, false);
}

void EpisodeSelectUI::CloseMenus() const
{
    if (CWindowManager* windows = CWindowManager::Singleton())
    {
        windows->CloseWindow(SceneSelectionWindow::c_windowName);
        windows->CloseWindow(MainMenuWindow::c_windowName);
    }
}

// With resetState the saved state is set to the episode's starting point; without it the state is
// left as it is.
bool EpisodeSelectUI::PlayLevel(BrimorData::LevelObject* level, bool resetState)
{
    GameMaster* master = GameMaster::Instance();
    GameDataManager* catalogue = Catalogue();
    const BrimorData::EpisodeObject* episode = catalogue != nullptr ? catalogue->currentEpisode : nullptr;
    // All checks come before anything changes, so a refusal leaves the menus open and currentScene
    // untouched. Past this point the episode is non-null, which proves that catalogue and master
    // are too; they are used below without a check.
    if (episode == nullptr || level == nullptr || !level->loadLevel || !level->loadLevel->CanLoad())
    {
        ShowUnavailablePopup();
        return false;
    }
    CloseMenus();
    catalogue->currentScene = level;
    if (master->m_gameModeManager)
        master->m_gameModeManager->collectableMode = false;
    const int32_t number = episode->episodeNumber();
    GameStateManager* states = GameMaster::States();
    LevelManager* levels = master->levelManager();
    // Episode 1 has its own path: it switches with different flags and tells BrimorUI that the
    // episode has started instead of setting the presence.
    if (number == 1)
    {
        if (resetState && states != nullptr)
            states->PerformSoftReset();
        if (levels != nullptr)
            levels->SwitchToLevel(level->loadLevel.get(), false, [] {
                // The master is looked up when the callback runs, not captured, so the callback
                // holds no pointer from the time of the press.
                if (GameMaster* m = GameMaster::Instance(); m != nullptr && m->m_brimorUI)
                    m->m_brimorUI->EpisodeStarted();
            }, true);
        return true;
    }
    if (resetState && states != nullptr)
    {
        // Episodes 2 and 3 begin from the end of the one before: episode 3 loads the checkpoint
        // "Episode2End". Episode 4 starts from a soft reset, like episode 1. This has to be done
        // before the level switch below.
        if (number == 2 || number == 3)
            states->LoadSceneCheckpoint("Episode" + std::to_string(number - 1) + "End");
        else if (number == 4)
            states->PerformSoftReset();
    }
    if (levels != nullptr)
        levels->SwitchToLevel(level->loadLevel.get(), true, PresencePlaying, false);
    return true;
}

void EpisodeSelectUI::PlayPressed()
{
    GameDataManager* catalogue = Catalogue();
    BrimorData::EpisodeObject* episode = catalogue != nullptr ? catalogue->currentEpisode : nullptr;
    // An episode without levels passes null, which PlayLevel answers with the unavailable popup.
    PlayLevel(episode != nullptr && !episode->levels.empty() ? episode->levels.front() : nullptr, true);
}

void EpisodeSelectUI::PlayCheatButton()
{
    GameDataManager* catalogue = Catalogue();
    BrimorData::EpisodeObject* episode = catalogue != nullptr ? catalogue->currentEpisode : nullptr;
    const int32_t index = catalogue != nullptr ? catalogue->levelIndex : 0;
    BrimorData::LevelObject* level = nullptr;
    // An index outside the episode's levels leaves the level null, so PlayLevel shows the popup
    // and nothing is loaded.
    if (episode != nullptr && index >= 0 && index < static_cast<int32_t>(episode->levels.size()))
        level = episode->levels[static_cast<size_t>(index)];
    PlayLevel(level, true);
}

void EpisodeSelectUI::ContinuePressed()
{
    BrimorData::LevelObject* level = GetCurrentLevel(true);
    // Unlike PlayLevel, this returns silently when there is nothing to continue. A level found
    // here also proves that the catalogue and master exist, so both are used below without a
    // check.
    if (level == nullptr || !level->loadLevel)
        return;
    GameMaster* master = GameMaster::Instance();
    CloseMenus();
    Catalogue()->currentScene = level;
    if (master->m_gameModeManager)
        master->m_gameModeManager->collectableMode = false;
    // The last checkpoint is loaded where PlayLevel would reset, so the player's progress is in
    // place before the level is switched.
    if (GameStateManager* states = GameMaster::States())
        states->LoadLastCheckpoint(false);
    if (LevelManager* levels = master->levelManager())
        levels->SwitchToLevel(level->loadLevel.get(), true, PresencePlaying, false);
}

bool EpisodeSelectUI::StartEpisode(BrimorData::EpisodeObject* episode)
{
    if (episode == nullptr)
        return false;
    if (episode->levels.empty())
    {
        ShowUnavailablePopup();
        return false;
    }
    BrimorData::LevelObject* first = episode->levels.front();
    if (first == nullptr)
        return false;
    // PlayLevel takes the episode from the catalogue and not as an argument, so it has to be
    // stored first. It is set only after the episode is known to have a first level.
    if (GameDataManager* catalogue = Catalogue())
        catalogue->currentEpisode = episode;
    return PlayLevel(first, false);
}

void EpisodeSelectUI::RestartPressed()
{
    if (SceneSelectionWindow* window = Window())
        window->OpenRestartMenu();
}

void EpisodeSelectUI::CollectorModePressed()
{
    CallRecorder::Record("EpisodeSelectUI.CollectorModePressed");
    // Collector mode is not switched on here; the button opens the scene selection, as
    // PlayWhileDownloadingPressed does for a finished episode.
    if (SceneSelectionWindow* window = Window())
        window->OpenSceneSelect();
}

void EpisodeSelectUI::EpisodeChoicesPressed()
{
    if (CWindowManager* windows = CWindowManager::Singleton())
        windows->OpenWindow("ChoicesWindow", false);
}

void EpisodeSelectUI::EpisodeTrailerPressed()
{
    const SceneSelectionWindow* window = Window();
    // The trailer follows the window's selected episode and not the catalogue's current one.
    if (m_episodes.size() < 2 || window == nullptr || window->m_selectedEpisode == nullptr)
        return;
    // PlayMovie receives the address of this member, so a local queue would be gone after the
    // return. Clearing it first keeps it at one entry however often the button is pressed.
    m_trailer.clear();
    m_trailer.emplace_back(window->m_selectedEpisode->nodeName + ".usm", 3.0f, 3.0f, QuorvEngine::Color32(0, 0, 0, 255),
                           QuorvEngine::Color32(0, 0, 0, 255), ZaltAudioManager::ZaltPlayParams::DefaultPerams());
    if (CWindowManager* windows = CWindowManager::Singleton())
        if (MovieWindow* movies = windows->GetWindow<MovieWindow>("MovieWindow"))
            movies->PlayMovie(&m_trailer, true, true);
}
