/*
 * Takes the player from the playlist editor into the jukebox level and back. EnterZenPressed sets
 * the game modes, hides the editor and starts the level switch; once the level is in,
 * LevelSwitchComplete hands the editor's songs to the jukebox. While it plays, Update turns input
 * into either a leave or an on-screen prompt, and CR_LeaveZen returns to the menu behind a black
 * screen. The level object s_jukeboxLevel is static and must exist before entering, which Awake
 * sees to.
 */
#include "frontend/ZenJukeboxWindow.h"

#include <vector>

#include "audio/ZenJukebox.h"
#include "engine/core/Entity.h"
#include "engine/math/Color.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UICamera.h"
#include "foundation/output/Output.h"
#include "foundation/text/OmbrelLanguage.h"
#include "frontend/JukeboxPlaylistUI.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LoadLevel.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "screens/UserInformWindow.h"
#include "story/GraphManager.h"
#include "storydata/SongObject.h"
#include "ui/hub/BrimorUI.h"
#include "ui/input/InputManager.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(ZenJukeboxWindow, "ZenJukeboxWindow", CWindow)
{
    type.Field("m_zenning", &ZenJukeboxWindow::m_zenning);
    type.Field("m_playlist", &ZenJukeboxWindow::m_playlist);
    type.Message("EnterZenPressed", &ZenJukeboxWindow::EnterZenPressed);
    type.Message("LeaveZenPressed", &ZenJukeboxWindow::LeaveZenPressed);
}

// Touch wins over the control type and gives an empty prefix, so the prompt is the bare text. No
// value at all is different: it means the type has no tag, and Update then shows no prompt. For
// example, kPS4 without touch gives "[PAR] ".
std::optional<std::string> ZenJukeboxWindow::PromptPrefix(bool touch, eControlType type)
{
    if (touch)
        return std::string();
    switch (type)
    {
    case eControlType::kXbox360:
    case eControlType::kXboxOne: return std::string("[XAR] ");
    case eControlType::kPS3:
    case eControlType::kPS4: return std::string("[PAR] ");
    case eControlType::kPC:
    case eControlType::kMac:
    case eControlType::kLinux: return std::string("[SPACE] ");
    default: return std::nullopt;
    }
}

namespace {

constexpr float c_promptSeconds = 5.0f;

}  // namespace

void ZenJukeboxWindow::Awake()
{
    CWindow::Awake();
    QuorvEngine::UICamera::onSchemeChange.SubscribeOnce(this, &ZenJukeboxWindow::SetControlType);
    // JukeboxLevelIn and Back recognise the level by the address of this object, not by its name.
    s_jukeboxLevel = std::make_unique<LoadLevel>(c_jukeboxLevelName, c_jukeboxLevelNameLoc, true);
    if (!m_playlist)
        m_playlist = entity()->GetComponentInChildren<JukeboxPlaylistUI>(true);
    if (JukeboxPlaylistUI* editor = m_playlist.get())
    {
        // The editor gets its window before Init runs, so Init can already use it.
        editor->m_window = this;
        editor->Init();
    }
}

void ZenJukeboxWindow::SetControlType()
{
    if (JukeboxPlaylistUI* editor = m_playlist.get())
        editor->SetControlType();
}

void ZenJukeboxWindow::OnOpen()
{
    CWindow::OnOpen();
    if (JukeboxPlaylistUI* editor = m_playlist.get())
    {
        editor->m_window = this;
        editor->Setup();
    }
}

void ZenJukeboxWindow::UpdateAcceptingInput()
{
    if (JukeboxPlaylistUI* editor = m_playlist.get())
        editor->UpdateAcceptingInput(AcceptingInput());
}

void ZenJukeboxWindow::OnDestroy()
{
    QuorvEngine::UICamera::onSchemeChange.Unsubscribe(this, &ZenJukeboxWindow::SetControlType);
    CWindow::OnDestroy();
}

// Being the current level is not enough: while a load is in progress the answer is still false.
bool ZenJukeboxWindow::JukeboxLevelIn()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr && master->m_levelManager && s_jukeboxLevel &&
           master->m_levelManager->CurrentLoadedLevel() == s_jukeboxLevel.get() && !master->m_levelManager->LoadInProgress();
}

void ZenJukeboxWindow::EnterZenPressed()
{
    GameMaster* master = GameMaster::Instance();
    if (master == nullptr)
        return;
    if (master->m_gameModeManager)
    {
        master->m_gameModeManager->zenJukeboxMode = true;
        master->m_gameModeManager->collectableMode = true;
    }
    // From here Back does nothing; _Close lowers the flag again.
    m_zenning = true;
    if (JukeboxPlaylistUI* editor = m_playlist.get())
        editor->entity()->SetActive(false);
    CommonTools::Output::Msg("ZenJukeboxWindow: into zen");
    // Started on the game master rather than on this window, so the wait does not hang on the
    // window's own life.
    master->StartCoroutine(CR_PreStart());
    if (master->m_levelManager && s_jukeboxLevel)
    {
        // The switch ends later, when the window may be gone, so the callback holds a Ref and does
        // nothing if it has become null.
        QuorvEngine::Ref<ZenJukeboxWindow> self(this);
        master->m_levelManager->SwitchToLevel(s_jukeboxLevel.get(), true, [self] {
            if (ZenJukeboxWindow* window = self.get())
                window->LevelSwitchComplete();
        });
    }
}

QuorvEngine::Routine ZenJukeboxWindow::CR_PreStart()
{
    co_await QuorvEngine::NextFrame{};
    co_await QuorvEngine::NextFrame{};
    // The master is looked up after the wait, not before, because it may have gone in those two
    // frames.
    if (GameMaster* master = GameMaster::Instance(); master != nullptr && master->m_zenJukebox)
        master->m_zenJukebox->PreStart();
}

void ZenJukeboxWindow::LevelSwitchComplete()
{
    GameMaster* master = GameMaster::Instance();
    if (master == nullptr || !master->m_zenJukebox)
        return;
    // Rows without a song are dropped and the playlist order is kept. An empty list is still
    // passed to Start.
    std::vector<const BrimorData::SongObject*> songs;
    if (const JukeboxPlaylistUI* editor = m_playlist.get())
        for (const JukeboxSongUI* row : editor->Playlist())
            if (row != nullptr && row->m_song != nullptr)
                songs.push_back(row->m_song);
    CommonTools::Output::Msg("ZenJukeboxWindow: the jukebox level is in, " + std::to_string(songs.size()) + " songs");
    master->m_zenJukebox->Start(songs);
}

void ZenJukeboxWindow::LeaveZenPressed()
{
    if (GameMaster* master = GameMaster::Instance())
        master->StartCoroutine(CR_LeaveZen());
}

QuorvEngine::Routine ZenJukeboxWindow::CR_LeaveZen()
{
    // A leave asked for while the level is still loading, or after it has gone, ends here without
    // touching the screen.
    if (!JukeboxLevelIn())
        co_return;
    CommonTools::Output::Msg("ZenJukeboxWindow: out of zen");
    if (GameMaster* master = GameMaster::Instance())
    {
        // The screen is forced black before the two-frame wait, so the black is up when the return
        // to the menu begins. The override is released one frame after that call.
        master->m_overrideBlackScreen = true;
        if (master->m_brimorUI)
            master->m_brimorUI->UpdateFade(1.0f, QuorvEngine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    }
    co_await QuorvEngine::NextFrame{};
    co_await QuorvEngine::NextFrame{};
    if (GameMaster* master = GameMaster::Instance())
        master->ReturnToSpecificMenu(GameMaster::eReturnToMenuOptions::kZenJukebox, true);
    co_await QuorvEngine::NextFrame{};
    if (GameMaster* master = GameMaster::Instance())
        master->m_overrideBlackScreen = false;
}

void ZenJukeboxWindow::Update()
{
    GameMaster* master = GameMaster::Instance();
    if (master == nullptr || !master->m_zenJukebox || !master->m_zenJukebox->isPlaying() || master->Paused() || !master->m_gameModeManager ||
        !master->m_gameModeManager->zenJukeboxMode || !master->m_inputManager)
        return;
    if (CWindowManager* windows = CWindowManager::WindowManager(); windows != nullptr && windows->IsWindowOpen("LoadingWindow"))
        return;
    const InputManager& input = *master->m_inputManager;
    // Tested before kAny, because the back press is itself an input and would otherwise raise the
    // prompt instead of leaving.
    if (input.GetInputState(eGameInput::kZenMomentBack) == eInputState::kDown)
    {
        LeaveZenPressed();
        return;
    }
    if (input.GetInputState(eGameInput::kAny) != eInputState::kDown)
        return;
    const QuorvEngine::UICamera::ControlScheme scheme = QuorvEngine::UICamera::currentScheme();
    const bool touch = scheme == QuorvEngine::UICamera::ControlScheme::Touch;
    // Mouse and keyboard name no pad family of their own.
    eControlType type = input.GetControlType();
    // Under the mouse scheme a console keeps its own type and so its pad tag, while any other type
    // becomes kPC and gets "[SPACE] ".
    if (scheme == QuorvEngine::UICamera::ControlScheme::Mouse && !IsConsoleControlType(type))
        type = eControlType::kPC;
    const std::optional<std::string> prefix = PromptPrefix(touch, type);
    if (!prefix)
        return;
    const std::string prompt = *prefix + OmbrelLanguage::Get("VERB_LEAVE");
    // A message already on screen only has its text replaced, so repeated presses do not stack
    // prompts.
    if (UserInformWindow::InformMessageRunning())
        UserInformWindow::UpdateInformMessage(prompt);
    else
    {
        CommonTools::Output::Msg("ZenJukeboxWindow: the leave prompt \"{0}\"", prompt);
        QuorvEngine::Ref<ZenJukeboxWindow> self(this);
        UserInformWindow::ShowInformMessage(prompt, c_promptSeconds, master->m_graphManager ? master->m_graphManager->CurrentGraphNode() : nullptr,
                                            eGameInput::kZenMomentBack, [self] {
                                                if (ZenJukeboxWindow* window = self.get())
                                                    window->LeaveZenPressed();
                                            });
    }
}

// Ignored during zen, where leaving has to go through CR_LeaveZen. Otherwise the window closes and
// the jukebox level is unloaded, but only if it is the current one.
void ZenJukeboxWindow::Back()
{
    if (m_zenning)
        return;
    CloseWindow();
    GameMaster* master = GameMaster::Instance();
    LevelManager* levels = master != nullptr ? master->m_levelManager.get() : nullptr;
    if (levels != nullptr && s_jukeboxLevel && levels->CurrentLoadedLevel() == s_jukeboxLevel.get())
        levels->UnloadCurrentLevel(true);
}

void ZenJukeboxWindow::_Close()
{
    // Without this reset, Back would stay blocked the next time the window is opened.
    m_zenning = false;
    CWindow::_Close();
}
