/*
 * Runs the extras window: its button list, its video gallery and credits panels, its web links and
 * its notices. OnOpen hides the panels, sets which buttons show and then activates the list, while
 * Back undoes one layer at a time before it closes the window. The button handlers pass the work
 * on to other windows or services and, for videos, jukebox and achievements, fall back to a popup
 * when the thing asked for is not there. The object references are null-checked before use, so a
 * layout that lacks a panel loses that panel's part and nothing else. m_mainMenu is a plain
 * pointer that OnOpen finds and keeps; VideosPressed and Back rely on it and skip their menu step
 * while it is null.
 */
#include "frontend/ExtrasWindow.h"

#include <fmt/format.h>

#include "engine/core/Entity.h"
#include "engine/platform/Application.h"
#include "engine/platform/GamesService.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UITable.h"
#include "foundation/output/Output.h"
#include "foundation/text/OmbrelLanguage.h"
#include "foundation/util/CallRecorder.h"
#include "frontend/CreditsUI.h"
#include "frontend/MainMenuUI.h"
#include "frontend/MainMenuWindow.h"
#include "frontend/VideoSelectUI.h"
#include "frontend/ZenJukeboxWindow.h"
#include "game/assets/SimpleBundleLoader.h"
#include "game/catalogue/GameDataManager.h"
#include "game/master/GameMaster.h"
#include "save/AchievementManager.h"
#include "story/GameStateManager.h"
#include "storydata/EpisodeObject.h"
#include "ui/widgets/ButtonMenu.h"
#include "ui/widgets/ButtonTweener.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(ExtrasWindow, "ExtrasWindow", COverlayWindow)
{
    // The strings are separate from the C++ names, so renaming a member or handler here does not
    // rename it for whoever looks it up by string. m_mainMenu is not registered; it gets its value
    // in OnOpen.
    type.Field("m_buttons", &ExtrasWindow::m_buttons);
    type.Field("m_videosButton", &ExtrasWindow::m_videosButton);
    type.Field("m_choicesButton", &ExtrasWindow::m_choicesButton);
    type.Field("m_jukeboxButton", &ExtrasWindow::m_jukeboxButton);
    type.Field("m_creditsButton", &ExtrasWindow::m_creditsButton);
    type.Field("m_achievementsButton", &ExtrasWindow::m_achievementsButton);
    type.Field("m_buttonTable", &ExtrasWindow::m_buttonTable);
    type.Field("m_credits", &ExtrasWindow::m_credits);
    type.Field("m_videos", &ExtrasWindow::m_videos);
    type.Field("m_supportURL", &ExtrasWindow::m_supportURL);
    type.Field("m_publisherURL", &ExtrasWindow::m_publisherURL);
    type.Message("ChoicesPressed", &ExtrasWindow::ChoicesPressed);
    type.Message("CreditsPressed", &ExtrasWindow::CreditsPressed);
    type.Message("Episode1Pressed", &ExtrasWindow::Episode1Pressed);
    type.Message("Episode2Pressed", &ExtrasWindow::Episode2Pressed);
    type.Message("Episode3Pressed", &ExtrasWindow::Episode3Pressed);
    type.Message("Episode4Pressed", &ExtrasWindow::Episode4Pressed);
    type.Message("SupportLinkPressed", &ExtrasWindow::SupportLinkPressed);
    type.Message("PrivacyPolicyLinkPressed", &ExtrasWindow::PrivacyPolicyLinkPressed);
    type.Message("TermsOfServiceLinkPressed", &ExtrasWindow::TermsOfServiceLinkPressed);
    type.Message("JukeboxPressed", &ExtrasWindow::JukeboxPressed);
    type.Message("VideosPressed", &ExtrasWindow::VideosPressed);
    type.Message("ViewAchievementsPressed", &ExtrasWindow::ViewAchievementsPressed);
}

void ExtrasWindow::SetShown(ButtonTweener* button, bool shown)
{
    // Takes the raw pointer from a Ref, so an unassigned button is accepted and ignored. It is the
    // button's whole entity that is switched, not just the tweener.
    if (button != nullptr)
        button->entity()->SetActive(shown);
}

bool ExtrasWindow::ShowsChoices()
{
    // The choices entry unlocks when the first episode in the catalogue is finished. With that
    // episode still in progress the answer is false, as it is while the master, the catalogue or
    // the game state is not there yet.
    GameMaster* master = GameMaster::Instance();
    if (master == nullptr || !master->m_gameDataManager || !master->m_gameStateManager)
        return false;
    const auto& episodes = master->m_gameDataManager->episodes();
    GameStateModel* model = master->m_gameStateManager->GetCurrentModel();
    // The order of the tests matters: front() may not be called on an empty list, and the model
    // has to exist before it is asked for a state.
    return !episodes.empty() && episodes.front() != nullptr && model != nullptr &&
           model->GetEpisodeStateByName(episodes.front()->nodeName) == EpisodePlaythroughModel::eEpisodePlayState::kFinished;
}

void ExtrasWindow::Awake()
{
    COverlayWindow::Awake();
    // The subscription holds this window, so OnDestroy has to remove it, or a later scheme change
    // would call into a destroyed object.
    QuorvEngine::UICamera::onSchemeChange.SubscribeOnce(this, &ExtrasWindow::ControlSchemeChanged);
    // The event reports later changes, so the gallery is given the present scheme by a direct
    // call.
    ControlSchemeChanged();
}

void ExtrasWindow::OnDestroy()
{
    // Teardown runs in the reverse order of Awake: the handler goes first, the base class last.
    QuorvEngine::UICamera::onSchemeChange.Unsubscribe(this, &ExtrasWindow::ControlSchemeChanged);
    COverlayWindow::OnDestroy();
}

void ExtrasWindow::ControlSchemeChanged()
{
    if (VideoSelectUI* gallery = m_videos.get())
        gallery->SetControlType();
}

void ExtrasWindow::OnOpen()
{
    COverlayWindow::OnOpen();
    SetShown(m_achievementsButton.get(), false);
    // If the gallery is still playing a video when the window opens, control goes straight back to
    // it. The return has to come before ResetWindow, which would deactivate the gallery. On a
    // first open m_mainMenu may still be null here, and VideosPressed allows for that.
    if (VideoSelectUI* gallery = m_videos.get(); gallery != nullptr && gallery->VideoPlaying())
    {
        VideosPressed();
        return;
    }
    // Looked up when the layout left the field empty, then kept for later opens.
    if (!m_buttonTable)
        m_buttonTable = entity()->GetComponentInChildren<QuorvEngine::UITable>(true);
    SetShown(m_jukeboxButton.get(), false);
    // The menu is searched for until it is found once; after that the stored pointer is reused.
    if (m_mainMenu == nullptr)
        if (CWindowManager* windows = CWindowManager::WindowManager())
            if (auto* main = windows->GetWindow<MainMenuWindow>(MainMenuWindow::c_windowName))
                m_mainMenu = main->m_mainMenu.get();
    // Starts from a state with all three panels hidden, so a panel left open last time does not
    // overlap the list that is activated below.
    ResetWindow();
    SetShown(m_videosButton.get(), false);
    SetShown(m_choicesButton.get(), ShowsChoices());
    SetShown(m_achievementsButton.get(), false);
    if (m_mainMenu != nullptr)
        m_mainMenu->SetOptions(false, false, true, false, "GLOBAL_UI_SELECT", true);
    if (ButtonMenu* entries = m_buttons.get())
    {
        entries->entity()->SetActive(true);
        entries->RefreshButtons();
    }
    // Comes after the last change to the buttons, so the layout is worked out from the final set
    // of visible entries.
    if (QuorvEngine::UITable* table = m_buttonTable.get())
        table->Reposition();
    CommonTools::Output::Msg(fmt::format("ExtrasWindow: open, choices {}", ShowsChoices() ? "shown" : "hidden"));
}

void ExtrasWindow::ResetWindow()
{
    // Hides the button list as well, so a caller that wants the window usable has to activate a
    // panel afterwards, as OnOpen does.
    if (VideoSelectUI* gallery = m_videos.get())
        gallery->entity()->SetActive(false);
    if (ButtonMenu* entries = m_buttons.get())
        entries->entity()->SetActive(false);
    if (ButtonMenu* credits = m_credits.get())
        credits->entity()->SetActive(false);
}

void ExtrasWindow::UpdateAcceptingInput()
{
    // Read once and handed to all three panels, hidden ones included, so that they agree and a
    // panel shown later does not start from an old value.
    const bool accepting = AcceptingInput();
    if (ButtonMenu* entries = m_buttons.get())
        entries->UpdateAcceptingInput(accepting);
    if (VideoSelectUI* gallery = m_videos.get())
        gallery->UpdateAcceptingInput(accepting);
    if (ButtonMenu* credits = m_credits.get())
        credits->UpdateAcceptingInput(accepting);
}

void ExtrasWindow::Back()
{
    // The innermost layer is tested first. An open gallery handles the step itself, an open
    // credits panel gives way to the button list, and with neither open the window closes and the
    // main menu is set up again.
    if (VideoSelectUI* gallery = m_videos.get(); gallery != nullptr && gallery->entity()->activeSelf())
    {
        gallery->BackPressed();
        return;
    }
    if (ButtonMenu* credits = m_credits.get(); credits != nullptr && credits->entity()->activeSelf())
    {
        credits->entity()->SetActive(false);
        if (ButtonMenu* entries = m_buttons.get())
            entries->entity()->SetActive(true);
        return;
    }
    CloseWindow();
    if (m_mainMenu != nullptr)
        m_mainMenu->Setup();
}

void ExtrasWindow::ChoicesPressed()
{
    if (CWindowManager* windows = CWindowManager::WindowManager())
        windows->OpenWindow("ChoicesWindow", false);
}

void ExtrasWindow::PlayCredits(int32_t episode)
{
    // Hands over to the credits window, and does nothing if that window is not registered. Values
    // other than 1 to 3 take the fourth episode's branch.
    CWindowManager* windows = CWindowManager::WindowManager();
    CreditsUI* credits = windows != nullptr ? windows->GetWindow<CreditsUI>(CreditsUI::c_windowName) : nullptr;
    if (credits == nullptr)
        return;
    switch (episode)
    {
    case 1: credits->Episode1Selected(); break;
    case 2: credits->Episode2Selected(); break;
    case 3: credits->Episode3Selected(); break;
    default: credits->Episode4Selected(); break;
    }
}

void ExtrasWindow::OpenAddress(const std::string& address)
{
    // The one place that opens a page. An empty address ends in a log line, so callers can pass
    // one on without testing it.
    if (address.empty())
    {
        CommonTools::Output::Msg("ExtrasWindow: no address is set for this page");
        return;
    }
    QuorvEngine::Application::OpenURL(address);
}

void ExtrasWindow::SupportLinkPressed()
{
    CUIManager* ui = CUIManager::Instance();
    if (ui == nullptr)
        return;
    // The popup's callback gets its own copy of the address and not the window, so it still works
    // if the window is destroyed while the popup is up.
    const std::string address = m_supportURL;
    ui->EnablePopup("", OmbrelLanguage::Get("EXTRAS_CODE_SUPPORTLINK"), OmbrelLanguage::Get("GLOBAL_CODE_VISIT"),
                    OmbrelLanguage::Get("GLOBAL_UI_EXIT"), [address] { OpenAddress(address); }, {}, eGameInput::kMenuSelect,
                    eGameInput::kMenuBack, false, {}, false);
}

void ExtrasWindow::PrivacyPolicyLinkPressed()
{
    // An unset publisher address stays empty, so OpenAddress reports it. Without this test the
    // bare path "/en_GB/simpleDocument/privacy" would count as an address and be opened.
    OpenAddress(m_publisherURL.empty() ? std::string() : m_publisherURL + std::string(c_privacyPath));
}

void ExtrasWindow::TermsOfServiceLinkPressed()
{
    OpenAddress(m_publisherURL.empty() ? std::string() : m_publisherURL + std::string(c_termsPath));
}

void ExtrasWindow::JukeboxPressed()
{
    CallRecorder::Record("ExtrasWindow.JukeboxPressed");
    GameMaster* master = GameMaster::Instance();
    // Songs, level and window are all required. The two flags are kept so that the log can name
    // the first one that failed: with no songs and no level it says "no songs".
    const bool hasSongs = master != nullptr && master->m_gameDataManager && !master->m_gameDataManager->songs().empty();
    const bool levelLoads = SimpleBundleLoader::FileExists(ZenJukeboxWindow::c_jukeboxLevelName, false, true);
    CWindowManager* windows = CWindowManager::WindowManager();
    if (hasSongs && levelLoads && windows != nullptr && windows->GetWindow(ZenJukeboxWindow::c_windowName) != nullptr)
    {
        windows->OpenWindow(ZenJukeboxWindow::c_windowName, false);
        return;
    }
    CommonTools::Output::Msg(fmt::format("ExtrasWindow: no jukebox ({})", !hasSongs ? "no songs" : !levelLoads ? "no jukebox level" : "no window"));
    if (CUIManager* ui = CUIManager::Instance())
        ui->EnableLocalizedPopup("EXTRAS_CODE_NOJUKEBOX", "EXTRAS_CODE_NOJUKEBOXMSG", "GLOBAL_CODE_OKAY", {}, eGameInput::kMenuSelect);
}

void ExtrasWindow::VideosPressed()
{
    VideoSelectUI* gallery = m_videos.get();
    // A missing gallery and a gallery without videos end in the same notice, and the button list
    // stays as it was.
    if (gallery == nullptr || !gallery->HasVideoAvailable())
    {
        CommonTools::Output::Msg("ExtrasWindow: no videos");
        if (CUIManager* ui = CUIManager::Instance())
            ui->EnableLocalizedPopup("EXTRAS_CODE_NOVIDEOS", "EXTRAS_CODE_NOVIDEOSMSG", "GLOBAL_CODE_OKAY", {}, eGameInput::kMenuSelect);
        return;
    }
    if (m_mainMenu != nullptr)
        m_mainMenu->SetOptions(false, false, false, false, "GLOBAL_UI_SELECT", false);
    // The list is hidden before the gallery is set up; Back or the next OnOpen deals with the
    // gallery once it is active.
    if (ButtonMenu* entries = m_buttons.get())
        entries->entity()->SetActive(false);
    gallery->Setup();
}

void ExtrasWindow::ShowAchievementsOrNotice()
{
    // Runs both directly and as the callback after a sign-in. It is static and looks everything up
    // again, so it needs no live window and judges the sign-in by its actual result.
    GameMaster* master = GameMaster::Instance();
    AchievementManager* achievements = master != nullptr ? master->m_achievementManager.get() : nullptr;
    if (achievements != nullptr && QuorvEngine::GamesService::IsAuthenticated())
    {
        achievements->ShowAchievementUI();
        return;
    }
    if (CUIManager* ui = CUIManager::Instance())
        ui->EnableLocalizedPopup("EXTRAS_CODE_NOGPGSACCOUNT", "EXTRAS_CODE_NOGPGSACCOUNT", "GLOBAL_CODE_OKAY", {}, eGameInput::kMenuSelect);
}

void ExtrasWindow::ViewAchievementsPressed()
{
    GameMaster* master = GameMaster::Instance();
    AchievementManager* achievements = master != nullptr ? master->m_achievementManager.get() : nullptr;
    if (achievements != nullptr && QuorvEngine::GamesService::IsAuthenticated())
    {
        achievements->ShowAchievementUI();
        return;
    }
    // Without a manager there is nothing to sign in with, so the shared function is called at once
    // and ends in its popup.
    if (achievements == nullptr)
    {
        ShowAchievementsOrNotice();
        return;
    }
    achievements->AuthenticateSocialPlatform(false, &ExtrasWindow::ShowAchievementsOrNotice);
}
