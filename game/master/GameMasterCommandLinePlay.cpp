// Playing a level named on the command line: the way the headless game shows a level being loaded,
// played and left again without anyone at the menus.

#include <charconv>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/Environment.h"
#include "foundation/output/Output.h"
#include "game/catalogue/GameDataManager.h"
#include "game/levels/LevelManager.h"
#include "game/levels/MenuLevel.h"
#include "storydata/EpisodeObject.h"
#include "game/master/GameMaster.h"

using CommonTools::Output;
using namespace QuorvEngine;

namespace {

constexpr std::string_view c_playLevelOption = "-playLevel";
constexpr std::string_view c_playSecondsOption = "-playSeconds";

// The argument after the option, or none.
const std::string* OptionValue(const std::vector<std::string>& args, std::string_view option)
{
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == option)
            return &args[i + 1];
    return nullptr;
}

}  // namespace

void GameMaster::StartCommandLinePlay()
{
    const std::vector<std::string>& args = Environment::GetCommandLineArgs();
    const std::string* levelKey = OptionValue(args, c_playLevelOption);
    if (levelKey == nullptr)
        return;
    float playSeconds = -1.0f;
    if (const std::string* seconds = OptionValue(args, c_playSecondsOption))
    {
        const auto parsed = std::from_chars(seconds->data(), seconds->data() + seconds->size(), playSeconds);
        if (parsed.ec != std::errc() || parsed.ptr != seconds->data() + seconds->size() || playSeconds < 0.0f)
        {
            Output::ErrorMsg("GameMaster: " + std::string(c_playSecondsOption) + " wants a number of seconds, not " + *seconds);
            playSeconds = -1.0f;
        }
    }
    StartCoroutine(CR_CommandLinePlay(*levelKey, playSeconds));
}

Routine GameMaster::CR_CommandLinePlay(std::string levelKey, float playSeconds)
{
    // A level that cannot be played ends the run: a run that goes on without it would end as if it
    // had shown what was asked.
    const auto refuse = [this](std::string failure) {
        Output::ErrorMsg("GameMaster: " + failure);
        m_commandLinePlayFailure = std::move(failure);
        Application::Quit();
    };
    if (!m_gameDataManager->AreEpisodesLoaded())
    {
        refuse("cannot play " + levelKey + ": the catalogue was not read");
        co_return;
    }
    // The menu first, as a player would meet it.
    m_levelManager->LoadMenuLevel(m_gameDataManager->GetCurrentMenuLevelObject());
    while (m_levelManager->menuLevel() != nullptr && !m_levelManager->menuLevel()->loadFinished())
        co_await NextFrame{};
    if (const MenuLevel* menu = m_levelManager->menuLevel(); menu != nullptr && menu->IsLoaded())
        Output::Msg("GameMaster: the menu level " + m_levelManager->MenuScene() + " is in");

    LoadLevel* level = m_gameDataManager->GetLevel(levelKey);
    if (level == nullptr)
    {
        const BrimorData::EpisodeObject* episode = m_gameDataManager->currentEpisode;
        refuse("the current episode" + (episode != nullptr ? " " + episode->nodeName : std::string()) + " has no level " + levelKey);
        co_return;
    }
    Output::Msg("GameMaster: playing " + levelKey + " from the command line");
    // As the scene selection does: the scene's entry names its checkpoint after the current scene.
    m_gameDataManager->SetCurrentScene(levelKey);
    m_levelManager->SwitchToLevel(level, true);
    while (m_levelManager->LoadInProgress())
        co_await NextFrame{};
    if (playSeconds < 0.0f || m_levelManager->CurrentLoadedLevel() != level)
        co_return;

    co_await WaitForSeconds{playSeconds};
    if (m_levelManager->CurrentLoadedLevel() == level && !m_levelManager->LoadInProgress())
    {
        Output::Msg("GameMaster: leaving " + levelKey + " for the menu");
        // The way the pause menu leaves: the level's windows closed and the menu landed on once its
        // windows, which came with the main-menu UI the level unloaded, are in again. The unload
        // alone would bring the menu level back with no window to answer the player.
        ReturnToSpecificMenu(eReturnToMenuOptions::kNone, true);
    }
}
