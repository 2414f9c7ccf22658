/*
 * Drives ReturnToSpecificMenu from a loaded sample level and judges each return by the calls it
 * leaves in the recorded log, together with the level and mode state afterwards. Route filters
 * that log down to the known leaving, unloading, menu and presence calls, and the expected lists
 * are built from the same constants. The front end's windows exist only in tests that call
 * AddMenuWindows, so the others run without them. Tests that return several times call PlayAgain
 * between passes, because the next return needs a loaded level and an empty log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/ZenJukebox.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "frontend/EpisodeSelectUI.h"
#include "frontend/ExtrasWindow.h"
#include "frontend/MainMenuUI.h"
#include "frontend/MainMenuWindow.h"
#include "frontend/SceneSelectionUI.h"
#include "frontend/SceneSelectionWindow.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "tests/game/master/LevelPlayFixture.h"

using namespace QuorvEngine;
using Menu = GameMaster::eReturnToMenuOptions;

namespace {

// What every return does before the level goes, in order.
const std::vector<std::string> c_leavingPlay = {
    "ZaltAudioManager.StopAllSounds clearExempt",
    "ZaltAudioManager.startAllSounds",
    "CustomizationWindow.ResetCustomization",
    "CWindowManager.ClearWindowSet",
    "CWindowManager.CloseAllWindows",
    "FreeRoamWindow.ClearGraffitiNotification",
    "BacktalkManager.ResetBacktalk",
    // The sample's dialogue window resets only its own backtalk widgets with the other windows.
    "BrimorUI.ResetWindowsForSceneCheckpoint",
};
// The level unload's return to the main menu shows in the main-menu UI being loaded.
constexpr const char* c_unloaded = "BrimorUI.LoadMainMenuUI";
// Closes the expected route whether the level is unloaded or kept.
constexpr const char* c_presence = "OmbrelUserManager.SetCurrentUserPresence GameModeString";

// Doubles as the filter for Route and for the check that no menu was opened. A menu call left out
// of this list is dropped from the filtered log and goes unnoticed.
const std::vector<std::string> c_menuCalls = {
    "MainMenuUI.OpenEpisodeSelect",  "MainMenuUI.SetupEpisodeSelect",       "SceneSelectionWindow.SetEpisode E1",
    "SceneSelectionWindow.ReopenSceneSelect", "SceneSelectionUI.SetScene E1 E1_S01_A", "EpisodeSelectUI.CollectorModePressed",
    "MainMenuUI.OpenExtras",         "ExtrasWindow.JukeboxPressed",         "MainMenuWindow.OpenTitle",
};

// The first list comes in by value, so the shared constants stay as they are and only the copy
// grows: the 8 entries of c_leavingPlay and the 9 of c_menuCalls give 17.
std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

class GameMasterReturnToMenuTest : public BrimorTest::LevelPlayFixture
{
protected:
    // The front end's windows, as the UI scene holds them.
    void AddMenuWindows()
    {
        Entity* mainMenu = Entity::Create("MainMenuWindow", m_engine->entryScene());
        m_mainMenu = mainMenu->AddComponent<MainMenuWindow>();
        // References between the components are wired by hand, as no scene file is loaded here to
        // fill them.
        m_mainMenu->m_mainMenu = mainMenu->AddComponent<MainMenuUI>();
        Entity* sceneSelection = Entity::Create("SceneSelectionWindow", m_engine->entryScene());
        auto* window = sceneSelection->AddComponent<SceneSelectionWindow>();
        window->m_sceneSelect = sceneSelection->AddComponent<SceneSelectionUI>();
        window->m_episodeSelect = sceneSelection->AddComponent<EpisodeSelectUI>();
        Entity::Create("ExtrasWindow", m_engine->entryScene())->AddComponent<ExtrasWindow>();
    }

    // Back into the sample scene after a return to the menu.
    void PlayAgain()
    {
        // The switch may need several frames, so the engine is stepped until no load is in
        // progress before the level is checked.
        m_levels->SwitchToLevel(m_level);
        ASSERT_TRUE(StepUntil([this] { return !m_levels->LoadInProgress(); }));
        ASSERT_EQ(m_levels->CurrentLoadedLevel(), m_level);
        // Drops the calls made by the return and the reload, so the next Route starts with the
        // next return.
        m_calls.Clear();
    }

    // The calls of one return that tell where it went.
    std::vector<std::string> Route() const
    {
        // The order of this list does not matter, because the filter keeps the order of the log.
        // The unload entry stands behind the menu calls here, yet the expected routes have it
        // before them.
        std::vector<std::string> wanted = Concat(c_leavingPlay, c_menuCalls);
        wanted.push_back(c_unloaded);
        wanted.push_back(c_presence);
        return m_calls.Only(wanted);
    }

    // Null until AddMenuWindows has run.
    MainMenuWindow* m_mainMenu = nullptr;
};

TEST_F(GameMasterReturnToMenuTest, EachOptionUnloadsTheLevelAndLandsOnItsMenu)
{
    AddMenuWindows();
    struct Case
    {
        Menu menu;
        std::vector<std::string> menuCalls;
        // Expected m_continued after the return; of the options tried, only kIIS leaves it false.
        bool continued;
    };
    // kNone names no menu, yet it still has to unload the level and set the presence.
    const Case c_cases[] = {
        {Menu::kEpisodeSelect, {"MainMenuUI.OpenEpisodeSelect"}, true},
        {Menu::kSceneSelect, {"MainMenuUI.SetupEpisodeSelect", "EpisodeSelectUI.CollectorModePressed"}, true},
        {Menu::kZenJukebox, {"MainMenuUI.OpenExtras", "ExtrasWindow.JukeboxPressed"}, true},
        {Menu::kIIS, {"MainMenuWindow.OpenTitle"}, false},
        {Menu::kNone, {}, true},
    };
    for (const Case& c : c_cases)
    {
        SCOPED_TRACE(static_cast<int32_t>(c.menu));
        // Both flags start opposite to what most passes expect, so a value left by the previous
        // pass cannot satisfy the checks below.
        m_mainMenu->m_continued = false;
        m_master->m_gameModeManager->isDebug = true;
        m_master->ReturnToSpecificMenu(c.menu, true);

        // For kSceneSelect this gives 8 leaving calls, the unload, 2 menu calls and the presence,
        // 12 entries in all.
        std::vector<std::string> route = c_leavingPlay;
        route.push_back(c_unloaded);
        route = Concat(route, c.menuCalls);
        route.push_back(c_presence);
        EXPECT_EQ(Route(), route) << m_calls.Dump();
        // No frame is stepped in between, so the unload must be complete when ReturnToSpecificMenu
        // comes back.
        EXPECT_EQ(m_levels->CurrentLoadedLevel(), nullptr);
        EXPECT_EQ(m_master->m_gameModeManager->CurrentMode(), eGameMode::kMainMenu);
        EXPECT_FALSE(m_master->m_gameModeManager->isDebug);
        EXPECT_EQ(m_mainMenu->m_continued, c.continued);
        PlayAgain();
    }
}

TEST_F(GameMasterReturnToMenuTest, SceneSelectionFromCollectorModeReselectsTheSceneBeingPlayed)
{
    AddMenuWindows();
    // This flag alone changes the route: without it the same option ends in
    // EpisodeSelectUI.CollectorModePressed, with it the episode and scene are selected again.
    m_master->m_gameModeManager->collectableMode = true;
    m_master->ReturnToSpecificMenu(Menu::kSceneSelect, true);

    const std::vector<std::string> expected = {"MainMenuUI.SetupEpisodeSelect", "SceneSelectionWindow.SetEpisode E1",
                                               "SceneSelectionWindow.ReopenSceneSelect", "SceneSelectionUI.SetScene E1 E1_S01_A"};
    EXPECT_EQ(m_calls.Only(c_menuCalls), expected) << m_calls.Dump();
    EXPECT_TRUE(m_master->m_gameModeManager->collectableMode) << "only leaving the jukebox ends collector mode";
    EXPECT_EQ(m_levels->CurrentLoadedLevel(), nullptr);
}

TEST_F(GameMasterReturnToMenuTest, LeavingTheJukeboxStopsItAndEndsCollectorModeToo)
{
    GameModeManager* modes = m_master->m_gameModeManager.get();
    // The flags are set directly, which puts the game in a running jukebox session without
    // starting one.
    modes->zenJukeboxMode = true;
    modes->collectableMode = true;
    m_master->m_zenJukebox->m_zenning = true;

    m_master->ReturnToSpecificMenu(Menu::kZenJukebox, true);
    // The jukebox goes and the screen is faded to opaque black before the sounds are stopped.
    const size_t stopped = m_calls.IndexOf("ZenJukebox.Stop");
    const size_t faded = m_calls.IndexOf("BrimorUI.UpdateFade 0 (0 0 0 1)");
    // Without a recorded stop the order checks below would mean nothing, so the test ends here and
    // prints the log.
    ASSERT_NE(stopped, BrimorTest::CallLog::npos) << m_calls.Dump();
    EXPECT_LT(stopped, faded);
    EXPECT_LT(faded, m_calls.IndexOf("ZaltAudioManager.StopAllSounds clearExempt"));
    EXPECT_FALSE(modes->zenJukeboxMode);
    EXPECT_FALSE(modes->collectableMode);
    EXPECT_FALSE(m_master->m_zenJukebox->m_zenning);
}

TEST_F(GameMasterReturnToMenuTest, WithoutUnloadingTheLevelStaysAndOnlyTheModeChanges)
{
    AddMenuWindows();
    m_master->ReturnToSpecificMenu(Menu::kEpisodeSelect, false);
    // The same route as with unloading, minus the c_unloaded entry: 8 leaving calls, the menu call
    // and the presence.
    EXPECT_EQ(Route(), Concat(c_leavingPlay, {"MainMenuUI.OpenEpisodeSelect", c_presence})) << m_calls.Dump();
    EXPECT_EQ(m_levels->CurrentLoadedLevel(), m_level);
    EXPECT_EQ(m_master->m_gameModeManager->CurrentMode(), eGameMode::kMainMenu);
}

TEST_F(GameMasterReturnToMenuTest, MissingMenuWindowsAreSkippedAndTheReturnStillHappens)
{
    // AddMenuWindows is not called, and the free-roam window goes as well, so its notification
    // call must vanish from the leaving steps too.
    QuorvEngine::Engine::DestroyImmediate(m_freeRoam->entity());
    // kNone is not in the list, since it makes no menu call even when the windows exist.
    for (Menu menu : {Menu::kEpisodeSelect, Menu::kSceneSelect, Menu::kZenJukebox, Menu::kIIS})
    {
        SCOPED_TRACE(static_cast<int32_t>(menu));
        m_master->ReturnToSpecificMenu(menu, true);
        EXPECT_TRUE(m_calls.Only(c_menuCalls).empty()) << m_calls.Dump();
        EXPECT_FALSE(m_calls.Has("FreeRoamWindow.ClearGraffitiNotification"));
        EXPECT_TRUE(m_calls.Has(c_presence));
        EXPECT_EQ(m_levels->CurrentLoadedLevel(), nullptr);
        EXPECT_EQ(m_master->m_gameModeManager->CurrentMode(), eGameMode::kMainMenu);
        PlayAgain();
    }
}

TEST_F(GameMasterReturnToMenuTest, ARestartStillWaitingIsDroppedAndDoesNotFinishInTheMenu)
{
    m_master->Restart();
    Frames(2);
    // Guards the rest of the test: if the restart had already finished, there would be nothing
    // left to drop.
    ASSERT_TRUE(m_master->RestartInProgress());

    m_master->ReturnToSpecificMenu(Menu::kEpisodeSelect, true);
    EXPECT_FALSE(m_master->RestartInProgress());
    EXPECT_FALSE(m_master->m_RestartingFromCheckpoint);
    // Gives a restart that was only hidden, not dropped, plenty of frames to come through.
    Frames(120);
    EXPECT_FALSE(m_calls.Has("GameMaster.HandleRestart"));
    EXPECT_EQ(m_calls.Count("PlotloomClient.HideLoading"), 1u) << "only the dropped restart's own loading window is closed";
    EXPECT_EQ(m_master->m_gameModeManager->CurrentMode(), eGameMode::kMainMenu);
}
