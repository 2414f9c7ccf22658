/*
 * Boots the game with its save system and compares the recorded order of the start-up calls. One
 * test starts twice in the same process: the first start finds no files and writes them, and the
 * second reads what the first left, so the two cannot be swapped or split. Between them the game
 * is destroyed and static state is cleared to imitate a new process. The other test blocks saving
 * and checks that the preferences in memory still count as ready.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "frontend/SplashScreenWindow.h"
#include "save/GameDataSaveManager.h"
#include "save/OmbrelPrefs.h"
#include "tests/game/master/GameMasterFixture.h"
#include "ui/hub/BrimorUI.h"
#include "ui/windows/CWindowManager.h"

namespace {

// A game started as a real run starts it: no notice raised by the test, the UI hub's first step tells
// that the UI is in.
class SaveStartUpTest : public GameMasterFixture
{
protected:
    void SetUp() override
    {
        GameMasterFixture::SetUp();
        // Set before a game is booted, so the hub gives the notice in its first step and the test
        // does not have to raise it.
        BrimorUI::s_announceUIOnFirstStep = true;
    }

    // The start-up's calls, in order, until the save system is idle with slot 0 in place.
    std::vector<std::string> StartGame()
    {
        // Cleared here so that the second start's list holds nothing from the first one or from
        // its teardown.
        m_calls.Clear();
        m_master = Boot();
        // ASSERT macros return without a value and cannot be used in a function that returns a
        // list, so a failed boot is handled by hand with an empty one.
        EXPECT_NE(m_master, nullptr);
        if (m_master == nullptr)
            return {};
        GameDataSaveManager* saves = m_master->m_saveManager.get();
        Frames(1);
        EXPECT_TRUE(m_master->uiLoaded());
        EXPECT_TRUE(saves->IsInitialized()) << "the save system starts on frame one";
        // Slot 0 may exist while an operation on it is still running, so being idle is part of the
        // condition.
        EXPECT_TRUE(StepUntil([saves] { return saves->IsInitialized() && saves->SlotExists(0) && !saves->IsProcessingOperation(); }))
            << m_calls.Dump();
        // The rolling backup follows the slot's own save. The extra frames give it time to be
        // recorded, and would also bring out an operation too many.
        Frames(90);
        // Calls not named here are dropped from the result, so a new start-up step has to be added
        // to this list before the tests can notice it.
        return m_calls.Only({"GameDataSaveManager.Initialize", "GameDataSaveManager.LoadFromSlot -1", "GameDataSaveManager.SaveToSlot -1",
                             "OmbrelPrefs.ReadFromBuffer", "GameDataSaveManager.onGameDataLoaded", "GameDataSaveManager.onSaveOperationsComplete",
                             "OmbrelPrefs.PrefsInitializedOnLoad", "OmbrelPrefs.PrefsInitializedOnSave", "GameStateManager.PreferencesInitialized",
                             "GameMaster.InitializeLocalization", "SaveSelectionUI.SetupInitialSaveHeaders", "BrimorPrefs.CalledOnPrefsChange",
                             "GameDataSaveManager.LoadAllHeaders", "GameDataSaveManager.onHeadersLoaded", "GameDataSaveManager.LoadFromSlot 0",
                             "GameDataSaveManager.SaveToSlot 0", "GameDataBackupManager.SaveBackup 0"});
    }

    void EndGame()
    {
        QuorvEngine::DestroyImmediate(m_master->entity());
        Frames(1);
        // The object went with its entity above, so the pointer is cleared rather than left
        // dangling.
        m_master = nullptr;
        // Statics of the process that a new start would find fresh.
        CWindowManager::s_uiSceneLoaded.Clear();
        OmbrelPrefs::ResetForTests();
    }

    // The master lives on its scene entity and is not owned by the test. It is null before a start
    // and after EndGame.
    GameMaster* m_master = nullptr;
};

TEST_F(SaveStartUpTest, TheFirstStartWritesItsPreferencesThenSlotZeroAndTheNextReadsThemInOrder)
{
    const std::vector<std::string> first = StartGame();
    EXPECT_EQ(first, (std::vector<std::string>{
                         "GameDataSaveManager.Initialize",
                         "GameDataSaveManager.LoadFromSlot -1",
                         // No preferences file: the first one is written, and the store is ready once it is.
                         "GameDataSaveManager.SaveToSlot -1",
                         "GameDataSaveManager.onSaveOperationsComplete",
                         "OmbrelPrefs.PrefsInitializedOnSave",
                         "GameStateManager.PreferencesInitialized",
                         "GameMaster.InitializeLocalization",
                         "SaveSelectionUI.SetupInitialSaveHeaders",
                         "GameDataSaveManager.LoadAllHeaders",
                         "BrimorPrefs.CalledOnPrefsChange",
                         "GameDataSaveManager.onHeadersLoaded",
                         // An empty slot 0 is saved at once.
                         "GameDataSaveManager.SaveToSlot 0",
                         "GameDataSaveManager.onSaveOperationsComplete",
                         // Its rolling backup follows.
                         "GameDataBackupManager.SaveBackup 0",
                         "GameDataSaveManager.onSaveOperationsComplete",
                     }))
        << m_calls.Dump();
    // Slot -1 holds the preferences, and the second start can only take its reading path if that
    // file is there.
    EXPECT_TRUE(m_master->m_saveManager->SlotExists(-1));
    EndGame();

    const std::vector<std::string> second = StartGame();
    // Unlike the first start, nothing is saved. The loaded event comes each time the read queue
    // runs empty, here three times: after the preferences, after the headers and after slot 0.
    EXPECT_EQ(second, (std::vector<std::string>{
                          "GameDataSaveManager.Initialize",
                          "GameDataSaveManager.LoadFromSlot -1",
                          "OmbrelPrefs.ReadFromBuffer",
                          "GameDataSaveManager.onGameDataLoaded",
                          "OmbrelPrefs.PrefsInitializedOnLoad",
                          "GameStateManager.PreferencesInitialized",
                          "GameMaster.InitializeLocalization",
                          "SaveSelectionUI.SetupInitialSaveHeaders",
                          "GameDataSaveManager.LoadAllHeaders",
                          "BrimorPrefs.CalledOnPrefsChange",
                          // The header reads ran the read queue empty: both of its events.
                          "GameDataSaveManager.onGameDataLoaded",
                          "GameDataSaveManager.onHeadersLoaded",
                          "GameDataSaveManager.LoadFromSlot 0",
                          "GameDataSaveManager.onGameDataLoaded",
                      }))
        << m_calls.Dump();
}

TEST_F(SaveStartUpTest, WithoutSavesThePreferencesInMemoryCountAsReadAndNothingIsWritten)
{
    m_master = Boot();
    ASSERT_NE(m_master, nullptr);
    GameDataSaveManager* saves = m_master->m_saveManager.get();
    // Raised by hand so that the call below has a pause to lift.
    SplashScreenWindow::s_SplashPaused = true;
    int32_t ready = 0;
    // Counting the notices, instead of just noting one, would show a second as 2.
    OmbrelPrefs::onPrefsInitialized.Subscribe(this, [&ready] { ++ready; });
    saves->InitializePrefsWithoutLoadSave();
    EXPECT_TRUE(GameDataSaveManager::s_SaveFunctionsBlocked);
    EXPECT_FALSE(SplashScreenWindow::s_SplashPaused);
    EXPECT_TRUE(OmbrelPrefs::s_prefsInitialized);
    EXPECT_EQ(ready, 1);
    // The UI comes in: the blocked save system does nothing, and no file appears.
    Frames(5);
    EXPECT_FALSE(saves->IsInitialized());
    EXPECT_FALSE(saves->StandaloneCheckPrefsFileExists());
    // Emptied so that the error checked below can only come from the save tried next.
    m_output.Clear();
    EXPECT_FALSE(saves->SaveToSlot(-1));
    EXPECT_TRUE(m_output.HasError("GameDataSaveManager: This class has not been initialized!"));
    // The block is static and would otherwise carry over into later tests in the same process.
    GameDataSaveManager::s_SaveFunctionsBlocked = false;
}

}  // namespace
