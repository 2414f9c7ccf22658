#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/json/KZ_AsyncSerializer.h"
#include "foundation/util/CallRecorder.h"
#include "ui/windows/CWindowManager.h"
#include "game/catalogue/GameDataManager.h"
#include "save/GameDataSave.h"
#include "save/GameDataSaveManager.h"
#include "storydata/EpisodeObject.h"
#include "save/OmbrelPrefs.h"
#include "save/OmbrelUserManager.h"
#include "tests/story/GameStateFixture.h"
#include "tests/support/TestPopup.h"

namespace {

using eState = EpisodePlaythroughModel::eEpisodePlayState;

class GameStateManagerTest : public BrimorTest::GameStateFixture
{
protected:
    // The fixture's story as the manager's loaded initial data, with a signed-in user.
    void Load()
    {
        m_manager->BuildFromStoryExport(&m_story);
        m_manager->m_initialDataLoaded = true;
        OmbrelUserManager::Initialize();
    }

    // In any kind of message: the texts say why, whatever their level.
    bool Has(std::string_view text) const { return m_output.Dump().find(text) != std::string::npos; }

    // Saved states name their definitions by unique id, as the initial data's are registered.
    void RegisterDefinitions()
    {
        for (auto& variable : m_story.variables)
        {
            variable->GenerateUniqueId();
            DataEditor::EditableDataObjectManager::RegisterObject(variable.get());
        }
    }

    // The save system started as on the UI-loaded notice: its first preferences file written, the
    // empty slot 0 saved; that save's writes and busy pause are over on return.
    void StartSaveSystem()
    {
        CWindowManager::s_uiSceneLoaded.Invoke();
        ASSERT_TRUE(StepUntil([this] { return m_master->m_saveManager->SlotExists(0); }));
        Frames(90);
    }


    std::string DataFile(int32_t slot) const { return m_master->m_saveManager->GetSlotPath(slot) + ".Save"; }
    std::string BonusFile(int32_t slot) const { return m_master->m_saveManager->GetEbbmarkPath(slot) + ".Save"; }

    static bool Exists(const std::string& path) { return std::filesystem::exists(path); }
    static bool Recorded(const std::vector<std::string>& calls, std::string_view call)
    {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
};

TEST_F(GameStateManagerTest, StartUpGivesTheModelAnIdentityAndSlotZero)
{
    EXPECT_FALSE(Model().uniqueId.empty());
    EXPECT_EQ(m_manager->currentSlot(), 0);
    EXPECT_TRUE(m_manager->CurrentModelExists());

    // The slot is stored as a preference, and the stored one becomes current once the preferences are read.
    OmbrelPrefs::s_prefsInitialized = true;
    m_manager->SetCurrentSaveSlot(1);
    EXPECT_EQ(OmbrelPrefs::ReadNumber("CurrentSaveSlot", -1.0f), 1.0f);
    OmbrelPrefs::WriteNumber("CurrentSaveSlot", 2.0f);
    OmbrelPrefs::onPrefsInitialized.Invoke();
    EXPECT_EQ(m_manager->currentSlot(), 2);
}

TEST_F(GameStateManagerTest, ReadinessRefusesWithItsReason)
{
    struct Case
    {
        const char* name;
        bool loaded;
        bool locked;
        bool user;
        int32_t slot;
        const char* readMessage;  // empty: reading is allowed
        const char* saveMessage;
    };
    const std::vector<Case> cases = {
        {"not loaded", false, false, true, 0, "Current model is null or has not finished loading", "No current model to save or model is loading"},
        {"locked", true, true, true, 0, "Current model is locked for serialization and should not be loaded.",
         "Current model is locked for serialization and should not be re-saved."},
        {"no user", true, false, false, 0, "CheckCurrentModelForReadReadiness: No valid user is selected",
         "CheckCurrentModelForSaveReadiness: No valid user is selected"},
        {"negative slot", true, false, true, -1, "", "No slot selected to save to"},
        {"ready", true, false, true, 1, "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        OmbrelUserManager::ResetForTests();
        m_manager->m_initialDataLoaded = false;
        if (c.loaded)
            Load();
        if (!c.user)
            OmbrelUserManager::ResetForTests();
        m_manager->m_currentSlot = c.slot;
        if (c.locked)
            Model().LockOutPropertyChanges();
        m_output.Clear();
        EXPECT_EQ(m_manager->CheckCurrentModelForReadReadiness(), std::string(c.readMessage).empty());
        if (*c.readMessage != '\0')
        {
            EXPECT_TRUE(Has(c.readMessage)) << m_output.Dump();
        }
        EXPECT_EQ(m_manager->CheckCurrentModelForSaveReadiness(), std::string(c.saveMessage).empty());
        if (*c.saveMessage != '\0')
        {
            EXPECT_TRUE(Has(c.saveMessage)) << m_output.Dump();
        }
        if (c.locked)
            Model().UnLockPropertyChanges();
    }
}

TEST_F(GameStateManagerTest, RealValuesNeedALoadedModel)
{
    m_manager->m_dataLoaded = false;
    m_output.Clear();
    m_manager->SetFloatValue("Tutorial", 3.0f);
    EXPECT_FLOAT_EQ(m_manager->GetFloatValue("Tutorial", 7.0f), 7.0f);
    EXPECT_TRUE(Has("GameStateManager.SetFloatValue: Cannot set float because the current model does not exist"));
    EXPECT_TRUE(Has("GameStateManager.GetFloatValue: Cannot get float because the current model does not exist"));
    EXPECT_TRUE(Model().floatValuesDict.empty());
    EXPECT_EQ(m_manager->GetCompletedEpisodes(), 0);

    Load();
    m_manager->SetFloatValue("Tutorial", 3.0f);
    EXPECT_FLOAT_EQ(m_manager->GetFloatValue("tutorial", 7.0f), 3.0f);
    Model().episodes.push_back(std::make_unique<EpisodePlaythroughModel>("E1"));
    Model().episodes.back()->episodeState = eState::kFinished;
    Model().episodes.push_back(std::make_unique<EpisodePlaythroughModel>("E2"));
    EXPECT_EQ(m_manager->GetCompletedEpisodes(), 1);
}

TEST_F(GameStateManagerTest, ASoftResetKeepsTheGraffitiAndPhotoVariablesAndRaisesNothing)
{
    Load();
    Model().CreateIgnoreList({"e1_graffiti_gull"});
    Model().SetValue("Foo", 9);
    Model().SetValue("e1_graffiti_gull", 1);
    Model().SetValue("e4_s01_mirrorphoto", 1);
    Model().Take("Shell");
    Model().SetFlag("Met_Mara", true);
    Model().SetCurrentObjective("OBJ_HOME");
    Model().ModifyAddFloatDictValue("Tutorial", 1.0f);
    Model().AddMajorChoice("saved_the_gull");
    m_events.clear();

    m_manager->PerformSoftReset();
    EXPECT_TRUE(m_events.empty());
    EXPECT_EQ(Model().GetVal("Foo"), 2);
    EXPECT_EQ(Model().GetVal("e1_graffiti_gull"), 1);
    EXPECT_EQ(Model().GetVal("e4_s01_mirrorphoto"), 1);
    EXPECT_EQ(Model().GetOwner("Shell"), "mara");
    EXPECT_TRUE(Model().flags.empty());
    EXPECT_EQ(Model().GetCurrentObjective(), "");
    EXPECT_TRUE(Model().floatValuesDict.empty());
    EXPECT_TRUE(Model().HasMajorChoice("saved_the_gull"));

    // A full reset binds the data again and refreshes the windows that show user data.
    std::vector<std::string> calls;
    CallRecorder::Install(&calls);
    m_manager->ResetStateToInitial();
    CallRecorder::Install(nullptr);
    EXPECT_EQ(Model().GetVal("e1_graffiti_gull"), 0);
    EXPECT_FALSE(Model().HasMajorChoice("saved_the_gull"));
    EXPECT_TRUE(Has("GameDataStateManager: Resetting Game State to initial data!"));
    EXPECT_NE(std::find(calls.begin(), calls.end(), "BrimorUI.ResetWindowsForUserDataChange"), calls.end());
}

TEST_F(GameStateManagerTest, AnEmptySlotIsSavedAtOnceAndASavedSlotLoadsBack)
{
    Load();
    // Saved states name their definitions by unique id, as the initial data's are registered.
    RegisterDefinitions();
    // The stored slot, as a preferences file of an earlier run could hold it.
    OmbrelPrefs::WriteNumber("CurrentSaveSlot", 5.0f);
    std::vector<std::string> calls;
    CallRecorder::Install(&calls);
    GameDataSaveManager& saves = *m_master->m_saveManager;

    // The save system starts once the UI scene has loaded; once its preferences are in place the
    // stored slot 5 becomes 0, and the empty slot is saved in the background at once.
    CWindowManager::s_uiSceneLoaded.Invoke();
    ASSERT_TRUE(StepUntil([this] { return Has("Game Data Save has been generated new because there was no data to be loaded in the current slot"); }));
    EXPECT_EQ(m_manager->currentSlot(), 0);
    EXPECT_TRUE(saves.IsProcessingOperation());
    // A change made while the worker writes lands after the hand-back, not in the file; one made
    // after it is not in the file either.
    Model().SetValue("Foo", 8);
    ASSERT_TRUE(StepUntil([&calls] { return Recorded(calls, "GameDataBackupManager.SaveBackup 0"); })) << m_output.Dump();
    EXPECT_FALSE(Model().IsLocked());
    EXPECT_EQ(Model().GetVal("Foo"), 8);
    ASSERT_TRUE(saves.SlotExists(0));
    ASSERT_NE(saves.m_currentHeaderSlots[0], nullptr);
    EXPECT_EQ(saves.m_currentHeaderSlots[0]->currentEpisode, "GLOBAL_CODE_SAVEJUSTSTARTED");
    // Busy for 2.5 seconds after the save.
    EXPECT_TRUE(saves.IsProcessingSaveOperation());
    Frames(90);
    EXPECT_FALSE(saves.IsProcessingSaveOperation());
    CallRecorder::Install(nullptr);

    // The slot holds the state before the change; loading it (clamped from -1) brings that back.
    m_output.Clear();
    EXPECT_TRUE(m_manager->LoadCurrentModel(-1));
    EXPECT_TRUE(Has("currently 0 to 2")) << m_output.Dump();
    EXPECT_FALSE(m_manager->CurrentModelExists());
    ASSERT_TRUE(StepUntil([this] { return m_manager->CurrentModelExists(); }));
    EXPECT_EQ(Model().GetVal("Foo"), 2);
}

TEST_F(GameStateManagerTest, InTheBonusEpisodeOnlyItsRecordIsSavedUnlessTheSlotIsForced)
{
    Load();
    RegisterDefinitions();
    std::vector<std::string> calls;
    CallRecorder::Install(&calls);
    StartSaveSystem();
    GameDataSaveManager& saves = *m_master->m_saveManager;
    const std::string slot = DataFile(0);
    const std::string bonus = BonusFile(0);
    ASSERT_TRUE(Exists(slot));
    std::filesystem::remove(slot);

    BrimorData::EpisodeObject episode4;
    episode4.nodeName = "E4";
    m_master->m_gameDataManager->currentEpisode = &episode4;
    Model().AddModifyCheckpoint(Checkpoint("E4_S01"));
    calls.clear();
    ASSERT_TRUE(m_manager->SaveCurrentModel(false));
    EXPECT_FALSE(Model().IsLocked()) << "the record is made on the main thread";
    ASSERT_TRUE(StepUntil([&calls] { return Recorded(calls, "GameDataEbbmarkBackupManager.SaveBackup 0"); }));
    EXPECT_TRUE(Exists(bonus));
    EXPECT_FALSE(Exists(slot));
    EXPECT_TRUE(Recorded(calls, "GameDataEbbmarkBackupManager.SaveBackup 0"));
    EXPECT_FALSE(Recorded(calls, "GameDataBackupManager.SaveBackup 0"));
    EXPECT_TRUE(saves.IsProcessingSaveOperation());
    Frames(90);
    EXPECT_FALSE(saves.IsProcessingSaveOperation());

    calls.clear();
    ASSERT_TRUE(m_manager->SaveCurrentModel(true));
    ASSERT_TRUE(StepUntil([&calls] { return Recorded(calls, "GameDataBackupManager.SaveBackup 0"); }));
    EXPECT_TRUE(Exists(slot));
    EXPECT_TRUE(Recorded(calls, "GameDataBackupManager.SaveBackup 0"));
    EXPECT_FALSE(Recorded(calls, "GameDataEbbmarkBackupManager.SaveBackup 0"));
    Frames(90);
    CallRecorder::Install(nullptr);
    m_master->m_gameDataManager->currentEpisode = nullptr;
}

TEST_F(GameStateManagerTest, TheBonusRecordIsReconciledOnLoadAndItsAbsenceClearsTheBonusEpisode)
{
    Load();
    RegisterDefinitions();
    StartSaveSystem();
    Model().AddEpisode("E4", eState::kInProgress);
    Model().AddModifyCheckpoint(Checkpoint("E3_S02"));
    Model().AddModifyCheckpoint(Checkpoint("E4_S01"));
    Model().SetE4CurrentCheckpoint(Current("E4_S01", "E4"));
    ASSERT_TRUE(m_master->m_saveManager->SaveEbbmark(0));
    ASSERT_TRUE(StepUntil([this] { return !m_master->m_saveManager->IsProcessingOperation(); }));

    // Played on since: the record brings its checkpoint back at the next reconciliation.
    Model().RemoveCheckpoint("E4_S01");
    Model().SetEpisodeStateByNumber(4, eState::kFinished);
    m_manager->LoadAndReconcileEbbmarkData(-1);
    Frames(2);
    EXPECT_TRUE(Model().HasCheckpoint("E4_S01"));
    EXPECT_EQ(Model().GetEpisodeStateByNumber(4), eState::kInProgress);
    EXPECT_FALSE(m_master->m_saveManager->m_loadFailedCheckBackup);

    // A slot without a record was never played in the bonus episode.
    Model().AddModifyCheckpoint(Checkpoint("e4_s02_b"));
    std::filesystem::remove(BonusFile(0));
    m_manager->LoadAndReconcileEbbmarkData(0);
    Frames(1);
    std::vector<std::string> names;
    for (const std::unique_ptr<CheckpointModel>& checkpoint : Model().checkpoints)
        names.push_back(checkpoint->pointIdentifier);
    EXPECT_EQ(names, (std::vector<std::string>{"E3_S02"}));
    EXPECT_EQ(Model().GetE4CurrentCheckpoint(), nullptr);
    EXPECT_EQ(Model().GetEpisodeStateByNumber(4), eState::kNotPlayed);

    // A damaged record is left for the backup check, whose question waits until a popup can ask it.
    std::vector<std::string> calls;
    CallRecorder::Install(&calls);
    std::ofstream(BonusFile(1)) << "{oops";
    m_manager->LoadAndReconcileEbbmarkData(1);
    Frames(2);
    EXPECT_FALSE(Recorded(calls, "GameDataEbbmarkBackupManager.PromptUserOfDataCorrpution 1"));
    EXPECT_TRUE(m_master->m_saveManager->m_loadFailedCheckBackup);
    BrimorTest::MakePopup(m_engine->entryScene());
    Frames(1);
    EXPECT_TRUE(Recorded(calls, "GameDataEbbmarkBackupManager.PromptUserOfDataCorrpution 1"));
    EXPECT_FALSE(m_master->m_saveManager->m_loadFailedCheckBackup) << "the prompt took it over";
    CallRecorder::Install(nullptr);
}

}  // namespace
