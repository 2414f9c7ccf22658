/*
 * Drives the save manager through engine frames and checks what ends up on disk, in the cached
 * headers, in the log and in the popups. SaveToSlot and the loads only say whether a request was
 * taken; the work runs over later frames, so tests step until the manager is idle before they
 * look. Slot -1 stands for the preferences file and the numbers from 0 for game slots. Write
 * faults are injected through static functions of the file system, and these and the blocked flag
 * are shared by the whole process, so each test that sets them takes them back.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/platform/FileStream.h"
#include "engine/platform/FileSystem.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/text/OmbrelLanguage.h"
#include "foundation/util/CallRecorder.h"
#include "frontend/SplashScreenWindow.h"
#include "save/GameDataBackupManager.h"
#include "save/GameDataSave.h"
#include "save/GameDataSaveManager.h"
#include "save/OmbrelPrefs.h"
#include "save/OmbrelUserManager.h"
#include "tests/save/SaveSystemFixture.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/CWindowManager.h"

namespace {

using GameDataSaveManagerTest = BrimorTest::SaveSystemFixture;

TEST_F(GameDataSaveManagerTest, PathsClampTheirSlotAndMakeTheirFolders)
{
    // Slots run from 0 to 2: 7 is clamped to 2 here, and -4 to 0 below. Asking for the path is
    // enough to make its folder, with no save needed.
    const std::string data = m_saves->GetSlotPath(7);
    EXPECT_TRUE(data.ends_with("/Saves/SLOT_02/Data")) << data;
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(data).parent_path()));
    EXPECT_TRUE(m_saves->GetHeaderPath(-4).ends_with("/Saves/SLOT_00/Header"));
    EXPECT_TRUE(m_saves->GetPrefsPath().ends_with("/Saves/Preferences/PrefData"));
    EXPECT_TRUE(m_saves->GetEbbmarkPath(1).ends_with("/Saves/Bonus01/Data"));
}

TEST_F(GameDataSaveManagerTest, RefusalsSayWhy)
{
    struct Case
    {
        const char* name;
        bool started;
        bool blocked;
        bool user;
        const char* save;
        const char* load;
    };
    // The cases run in this order on one manager: the first finds it not started, the second
    // starts it, and the third finds it running already. Moving the first one down would make it
    // fail.
    const std::vector<Case> cases = {
        {"not started", false, false, true, "GameDataSaveManager: This class has not been initialized!",
         "GameDataSaveManager: This class has not been initialized!"},
        {"blocked", true, true, true, "GameDataSaveManager: Save functionality has been blocked, check the log for \"SaveBlocked\"",
         "GameDataSaveManager: Save functionality has been blocked, check the log for \"SaveBlocked\""},
        {"no user", true, false, false, "GameDataSaveManager: No current valid user for save operation, save operation cannot proceed.",
         "GameDataSaveManager: No current valid user for load operation, operation cannot proceed."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.started && !m_saves->IsInitialized())
            Start();
        // The blocked flag and the missing user are set after Start, so the start itself runs
        // under normal conditions.
        GameDataSaveManager::s_SaveFunctionsBlocked = c.blocked;
        if (!c.user)
            OmbrelUserManager::ResetForTests();
        m_output.Clear();
        EXPECT_FALSE(m_saves->SaveToSlot(1));
        EXPECT_FALSE(m_saves->LoadFromSlot(1));
        // The whole error list is compared, so each refusal must log exactly one line, the save's
        // before the load's.
        EXPECT_EQ(m_output.Errors(), (std::vector<std::string>{c.save, c.load}));
        // Both are put back so that the next case, and the save after the loop, begin unblocked
        // and with a user.
        GameDataSaveManager::s_SaveFunctionsBlocked = false;
        OmbrelUserManager::Initialize();
    }
    // A write in progress refuses the next save and any load.
    ASSERT_TRUE(m_saves->SaveToSlot(-1));
    // No frame is stepped after the accepted save, so it is still pending when the next two
    // requests arrive.
    m_output.Clear();
    EXPECT_FALSE(m_saves->SaveToSlot(1));
    EXPECT_FALSE(m_saves->LoadFromSlot(1));
    EXPECT_EQ(m_output.Errors(), (std::vector<std::string>{"GameDataSaveManager: Attempted to save while another save is in progress",
                                                           "GameDataSaveManager: Attempted to load while a save is in progress"}));
}

TEST_F(GameDataSaveManagerTest, ASlotSaveWritesDataThenHeaderAndTellsOnceAStepLater)
{
    Start();
    int32_t completed = 0;
    m_saves->onSaveOperationsComplete.Subscribe(this, [&completed] { ++completed; });
    // The cached header is emptied first, so finding one later proves that this save filled it.
    m_saves->m_currentHeaderSlots[1].reset();
    ASSERT_TRUE(m_saves->SaveToSlot(1));
    // Waiting for the serializer here makes the frame counts below exact: two frames for the data,
    // two for the header, and one more before the event is sent, five in all.
    KZ_AsyncSerializer::WaitForIdle();
    Frames(1);  // handed back; the data write begins on the I/O thread
    Frames(1);  // the data write is finished
    EXPECT_TRUE(std::filesystem::exists(m_saves->GetSlotPath(1) + ".Save"));
    // The data file alone does not make a slot exist. The header is written last, and only then
    // does SlotExists answer true.
    EXPECT_FALSE(m_saves->SlotExists(1));
    Frames(2);  // the header write begins, and is finished
    EXPECT_TRUE(m_saves->SlotExists(1));
    ASSERT_NE(m_saves->m_currentHeaderSlots[1], nullptr);
    EXPECT_EQ(m_saves->m_currentHeaderSlots[1]->currentEpisode, "GLOBAL_CODE_SAVEJUSTSTARTED");
    EXPECT_EQ(completed, 0);
    Frames(1);
    EXPECT_EQ(completed, 1);
    // Three idle frames more show that the event is not sent again.
    Frames(3);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(m_saves->IsProcessingOperation());
}

TEST_F(GameDataSaveManagerTest, DamagedFilesGoToTheirPromptsAndARefusedBonusLoadIsRetried)
{
    Start();
    // The file is cut to nothing and filled with text that has no valid digest.
    std::ofstream(m_saves->GetSlotPath(0) + ".Save", std::ios::binary | std::ios::trunc) << "not an envelope at all";
    ASSERT_TRUE(m_saves->LoadFromSlot(0));
    // Refused while the read runs, and run at the first idle step.
    Model().AddEpisode("E4", EpisodePlaythroughModel::eEpisodePlayState::kInProgress);
    Model().AddModifyCheckpoint(Checkpoint("E4_S01"));
    // It answers false, yet the request is remembered. The checks below follow when it is finally
    // run.
    EXPECT_FALSE(m_saves->LoadEbbmark(0));
    Frames(2);  // the read begins, and is finished
    EXPECT_TRUE(m_output.HasError("GameDataSaveManager: Load Completed, but byte array is null when attempting to read"));
    EXPECT_TRUE(Recorded("GameDataBackupManager.PromptUserOfDataCorrpution 0"));
    EXPECT_TRUE(Model().HasCheckpoint("E4_S01")) << "the retry waits for the prompt's step to pass";
    Frames(2);
    EXPECT_TRUE(Model().HasCheckpoint("E4_S01")) << "and while the recovery prompt is open";
    // Declined: the damaged slot goes and the game state starts over; the retry then runs.
    const CUIManager::PopupContent prompt = *CUIManager::Instance()->shownPopup();
    // The content was copied before the popup is closed, so its callback can still be called
    // afterwards.
    CUIManager::Instance()->DisablePopup();
    prompt.action2();
    // Declining started the game state over, so episode 4 is put in again. Otherwise its absence
    // below would say nothing about the retry.
    Model().AddEpisode("E4", EpisodePlaythroughModel::eEpisodePlayState::kInProgress);
    Model().AddModifyCheckpoint(Checkpoint("E4_S01"));
    Frames(2);
    EXPECT_FALSE(Model().HasCheckpoint("E4_S01")) << "no bonus record: episode 4 is cleared";
    EXPECT_EQ(Model().GetEpisodeStateByNumber(4), EpisodePlaythroughModel::eEpisodePlayState::kNotPlayed);

    // A damaged preferences file gives way to a fresh one of the values in memory.
    OmbrelPrefs::WriteString("PF_LANG_CODE", "FR");
    // FR is set in memory before the file is damaged, so finding it in the file at the end shows
    // that the new file came from memory.
    std::ofstream(m_saves->GetPrefsPath() + ".Save", std::ios::binary | std::ios::trunc) << "damaged";
    ASSERT_TRUE(m_saves->LoadFromSlot(-1));
    ASSERT_TRUE(StepUntil([] { return CUIManager::Instance()->IsModalActive(); }));
    const CUIManager::PopupContent popup = *CUIManager::Instance()->shownPopup();
    EXPECT_EQ(popup.title, "No Title");
    // The corrupt mark is already down once the question is on screen; it stands only while the
    // question is still to come.
    EXPECT_FALSE(m_saves->RecentCheckResultedInCorrupt());
    CUIManager::Instance()->DisablePopup();
    // The popup's first action starts the new preferences write, and the loop below waits for it
    // to end.
    popup.action1();
    ASSERT_TRUE(StepUntil([this] { return !m_saves->IsProcessingOperation(); }));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(QuorvEngine::FileSystem::ReadAllBytes(m_saves->GetPrefsPath() + ".Save", bytes));
    const std::optional<std::vector<uint8_t>> payload = m_saves->CheckAndUnHashArray(bytes);
    ASSERT_TRUE(payload.has_value());
    EXPECT_NE(std::string(payload->begin(), payload->end()).find("\"PF_LANG_CODE\":\"FR\""), std::string::npos);
}

}  // namespace

namespace {

// Whatever step of writing B fails, or wherever a crash stops it, the slot holds A or B, whole.
TEST_F(GameDataSaveManagerTest, AFailingOrCrashingWriteNeverCostsTheLastGoodSave)
{
    RegisterDefinitions();
    Start();
    Model().SetValue("Foo", 3);
    ASSERT_TRUE(m_saves->SaveToSlot(0));
    ASSERT_TRUE(StepUntil([this] { return !m_saves->IsProcessingOperation(); }));
    // Holds what the disk really had after the last round, which may be the old or the new value.
    // If 4 fails to replace 3, the model still moves on to 5 next, and the disk may then hold 3 or
    // 5 but not 4.
    int32_t lastGood = 3;
    for (bool crash : {false, true})
        for (int32_t step = 1; step <= 10; ++step)
        {
            SCOPED_TRACE(std::string(crash ? "crash at step " : "failure at step ") + std::to_string(step));
            // The model keeps its value when a write fails, so each round saves a number not used
            // before, and the number read back tells which save it came from.
            const int32_t next = Model().GetVal("Foo") + 1;
            Model().SetValue("Foo", next);
            // The fault is set just before the save and taken off once the manager is idle, so the
            // reads below meet a normal file system.
            QuorvEngine::FileSystem::FailAtomicWriteStep(step, crash);
            ASSERT_TRUE(m_saves->SaveToSlot(0));
            ASSERT_TRUE(StepUntil([this] { return !m_saves->IsProcessingOperation(); }));
            QuorvEngine::FileSystem::FailAtomicWriteStep(0, false);

            // A fresh save system on the folder.
            GameDataSaveManager fresh;
            // Both files are opened each round, because a save writes them one after the other and
            // a fault in either must leave a whole file.
            for (const std::string& file : {m_saves->GetSlotPath(0), m_saves->GetHeaderPath(0)})
            {
                std::vector<uint8_t> bytes;
                ASSERT_TRUE(QuorvEngine::FileSystem::ReadAllBytes(file + ".Save", bytes));
                std::optional<std::vector<uint8_t>> payload = fresh.CheckAndUnHashArray(bytes);
                ASSERT_TRUE(payload.has_value()) << file;
                if (file == m_saves->GetSlotPath(0))
                {
                    std::unique_ptr<GameStateModel> read = GameStateModel::ReadFromBuffer(*payload);
                    ASSERT_NE(read, nullptr);
                    const int32_t saved = std::find_if(read->variables.begin(), read->variables.end(), [](const auto& variable) {
                                              return variable->Name() == "Foo";
                                          })->get()->currentValue;
                    EXPECT_TRUE(saved == lastGood || saved == next) << saved;
                    // Whichever value was found is the one the next round must not lose.
                    lastGood = saved;
                }
                else
                    EXPECT_NE(GameDataSave::ReadFromBuffer(*payload), nullptr);
            }
            Frames(90);
        }
}

}  // namespace

namespace {

TEST_F(GameDataSaveManagerTest, AFullDiskKeepsTheLastSaveAndSaysSoUnlessAPopupIsUp)
{
    Start();
    CUIManager& ui = *CUIManager::Instance();
    for (bool modalUp : {false, true})
    {
        SCOPED_TRACE(modalUp ? "a popup is up" : "no popup");
        ui.DisablePopup();
        if (modalUp)
        {
            CUIManager::PopupContent earlier;
            earlier.title = "Earlier";
            ui.EnablePopup(std::move(earlier));
        }
        // The third argument is the reason the failing step reports. This full-disk sentence leads
        // to the out-of-space popup instead of the plain failure message.
        QuorvEngine::FileSystem::FailAtomicWriteStep(2, false, "There is not enough space on the disk.");
        ASSERT_TRUE(m_saves->SaveToSlot(-1));
        ASSERT_TRUE(StepUntil([this] { return !m_saves->IsProcessingOperation(); }));
        QuorvEngine::FileSystem::FailAtomicWriteStep(0, false);
        ASSERT_TRUE(ui.IsModalActive());
        // A popup that is already open is left alone: in the second round the title is still the
        // earlier one, and the out-of-space message does not replace it.
        EXPECT_EQ(ui.shownPopup()->title, modalUp ? "Earlier" : "");
        EXPECT_EQ(ui.shownPopup()->message, OmbrelLanguage::Get(modalUp ? "" : "GLOBAL_CODE_STANDALONEOUTOFSPACEFORSAVE"));
        EXPECT_TRUE(m_saves->SlotExists(-1)) << "the earlier preferences file stays";
        EXPECT_TRUE(OmbrelPrefs::s_dataChanged) << "the refused write is written again next time";
    }
}

}  // namespace

namespace {

TEST_F(GameDataSaveManagerTest, WithoutAUserAtTheUINoticeTheSaveSystemStartsOnceOneSignsIn)
{
    // The scene event arrives while nobody is signed in and is not raised again. The manager must
    // therefore remember it and start by itself in the frame after the sign-in.
    OmbrelUserManager::ResetForTests();
    CWindowManager::s_uiSceneLoaded.Invoke();
    Frames(2);
    EXPECT_FALSE(m_saves->IsInitialized());
    OmbrelUserManager::Initialize();
    Frames(1);
    EXPECT_TRUE(m_saves->IsInitialized());
    EXPECT_TRUE(StepUntil([] { return OmbrelPrefs::s_prefsInitialized; })) << "its first preferences file is written";
}

}  // namespace

namespace {

TEST_F(GameDataSaveManagerTest, DeletesAndTheResetTouchOnlyWhatTheySay)
{
    Start();
    const std::string root = m_saves->GenericSlotPath();
    const std::string backup = "BackupSave_00_5";
    const std::string data = m_saves->GetSlotPath(0) + ".Save";
    const std::string header = m_saves->GetHeaderPath(0) + ".Save";
    const std::string bonus = m_saves->GetEbbmarkPath(0) + ".Save";
    const std::string backupData = root + backup + "/Data.Save";
    // Gives one digit for each thing, in the order data, header, bonus record, backup data, backup
    // folder. 00111 means that the slot's two files are gone and the bonus record and the backup
    // remain.
    auto present = [&] {
        std::string files;
        for (const std::string* file : {&data, &header, &bonus, &backupData})
            files += std::filesystem::exists(*file) ? "1" : "0";
        return files + (std::filesystem::exists(root + backup) ? "1" : "0");
    };
    struct Case
    {
        const char* name;
        std::function<void()> before;
        std::function<bool()> act;
        const char* present;  // slot data, header, bonus record, backup data, backup folder
        std::vector<std::string> errors;
    };
    // The table also fixes how refusals are logged. A delete during a save logs both the save's
    // and the load's refusal, while a bonus delete with saving blocked keeps the file and logs
    // nothing.
    const std::vector<Case> cases = {
        {"a slot, its bonus record kept", [] {}, [&] { return m_saves->TrashSlot(0, true); }, "00111", {}},
        {"a slot and its bonus record", [] {}, [&] { return m_saves->TrashSlot(0, false); }, "00011", {}},
        {"a slot while a save is written", [&] { ASSERT_TRUE(m_saves->SaveToSlot(-1)); }, [&] { return m_saves->TrashSlot(0, false); },
         "11111",
         {"GameDataSaveManager: Attempted to save while another save is in progress",
          "GameDataSaveManager: Attempted to load while a save is in progress"}},
        {"a backup folder, with a cut write's leftover", [] {}, [&] { return m_saves->TrashSlot(backup); }, "11100", {}},
        {"a bonus record alone", [] {}, [&] { return m_saves->TrashEbbmark(0); }, "11011", {}},
        {"a bonus record while saving is blocked", [] { GameDataSaveManager::s_SaveFunctionsBlocked = true; },
         [&] { return m_saves->TrashEbbmark(0); }, "11111", {}},
        {"the full reset", [] { GameDataSaveManager::s_SaveFunctionsBlocked = true; }, [&] { return m_saves->PerformFullReset(); }, "11111",
         {"GameDataSaveManager.PerformFullReset has not been implemented on this platform"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each round saves the slot and its bonus record again and refills the backup folder, so
        // no case depends on what an earlier one deleted. The wait between the two saves is needed
        // because a save is refused while another runs.
        ASSERT_TRUE(m_saves->SaveToSlot(0));
        ASSERT_TRUE(StepUntil([this] { return !m_saves->IsReadingOrWriting(); }));
        ASSERT_TRUE(m_saves->SaveEbbmark(0));
        ASSERT_TRUE(StepUntil([this] { return !m_saves->IsReadingOrWriting(); }));
        std::filesystem::create_directories(root + backup);
        // All three are copies of the slot's data file, since only their presence counts. The .tmp
        // file stands for what a cut write leaves, and the folder can only disappear if that goes
        // too.
        for (const char* file : {"/Data.Save", "/Header.Save", "/Data.Save.tmp"})
            std::filesystem::copy_file(data, root + backup + file, std::filesystem::copy_options::overwrite_existing);
        // Runs after the files are made, because blocking, or a save under way, would have refused
        // the saves above. The log is cleared after it, so only errors of the action itself are
        // compared.
        c.before();
        m_output.Clear();
        EXPECT_FALSE(c.act()) << "deletes and the reset always answer false";
        EXPECT_EQ(present(), c.present);
        EXPECT_EQ(m_output.Errors(), c.errors);
        const bool reset = std::string(c.name) == "the full reset";
        if (reset)
        {
            // The reset deletes no file here and reports that it is not implemented, but it still
            // lifts the block set before it.
            EXPECT_FALSE(GameDataSaveManager::s_SaveFunctionsBlocked);
        }
        if (reset || std::string(c.present).starts_with("00"))
        {
            EXPECT_EQ(m_saves->m_currentHeaderSlots[0], nullptr) << "the cached header goes with its file";
        }
        GameDataSaveManager::s_SaveFunctionsBlocked = false;
        // The busy case leaves its preferences save running. It must end here, or the next round's
        // first save would be refused.
        ASSERT_TRUE(StepUntil([this] { return !m_saves->IsReadingOrWriting(); }));
    }
}

TEST_F(GameDataSaveManagerTest, BackupAndHeaderLoadsAndAFailedBackupReadHoldsNothingBack)
{
    Start();
    m_output.Clear();
    // A missing file is found at once, so the call itself answers false and nothing is queued.
    EXPECT_FALSE(m_saves->LoadFromLocation("BackupSave_00_1", false));
    EXPECT_TRUE(m_output.HasError("GameDataSaveManager.LoadFromLocation: Cannot load from location BackupSave_00_1 because the file does not exist: "));
    EXPECT_FALSE(m_saves->LoadHeaderFromSlot(2));
    EXPECT_TRUE(m_output.HasError("GameDataSaveManager.LoadHeaderFromSlot: Cannot load header from slot 2 because the file does not exist: "));

    // One header read back into the cache.
    m_saves->m_currentHeaderSlots[0].reset();
    // The cache entry was emptied just before, so it can only be filled again by this read.
    ASSERT_TRUE(m_saves->LoadHeaderFromSlot(0));
    ASSERT_TRUE(StepUntil([this] { return !m_saves->IsReadingOrWriting(); }));
    EXPECT_NE(m_saves->m_currentHeaderSlots[0], nullptr);

    // A damaged backup leaves no result, asks nothing, and the marks do not stay: the next bonus-record
    // load runs at once instead of waiting for a retry.
    const std::string root = m_saves->GenericSlotPath();
    std::filesystem::create_directories(root + "BackupSave_00_1");
    std::ofstream(root + "BackupSave_00_1/Data.Save", std::ios::binary) << "damaged";
    // Gives the bonus-record load at the end a file to find.
    ASSERT_TRUE(m_saves->SaveEbbmark(0));
    ASSERT_TRUE(StepUntil([this] { return !m_saves->IsReadingOrWriting(); }));
    // The file exists, so the load is accepted. The damage only shows when the bytes are checked,
    // two frames later.
    ASSERT_TRUE(m_saves->LoadFromLocation("BackupSave_00_1", false));
    Frames(2);
    EXPECT_TRUE(m_output.HasError("GameDataSaveManager: Load Completed, but byte array is null when attempting to read"));
    EXPECT_EQ(GameDataBackupManager::s_loadedGSM, nullptr);
    // One more frame lets the marks of the failed read be cleared. A mark left standing would hold
    // the next bonus load back for a retry.
    Frames(1);
    EXPECT_FALSE(m_saves->RecentCheckResultedInCorrupt());
    EXPECT_FALSE(CUIManager::Instance()->IsModalActive());
    // The answer true means that the load was queued, where the same call during a running read
    // answers false and is kept for later.
    ASSERT_TRUE(m_saves->LoadEbbmark(0));
    EXPECT_TRUE(m_saves->IsReadingOrWriting()) << "queued now, not kept for a retry";
    EXPECT_FALSE(m_saves->m_loadEbbmarkNextOperation);
}

}  // namespace

namespace {

TEST_F(GameDataSaveManagerTest, AFailedWriteTakesItsFrameAndTheNextEntryIsStillWritten)
{
    Start();
    int32_t completed = 0;
    m_saves->onSaveOperationsComplete.Subscribe(this, [&completed] { ++completed; });
    // Fails the first step of the first write, which is the data file's.
    QuorvEngine::FileSystem::FailAtomicWriteStep(1, false);
    ASSERT_TRUE(m_saves->SaveToSlot(1));
    KZ_AsyncSerializer::WaitForIdle();
    m_output.Clear();
    Frames(1);  // handed back; the data write begins, and fails on the I/O thread
    // The failure has happened on the I/O thread but is not logged yet: the worker only picks it
    // up in the next frame.
    EXPECT_FALSE(m_output.HasError("SaveWorker: Failed to save during Async Operation"));
    Frames(1);  // its worker takes the failure a frame later
    // The fault is taken off before the header write begins, so only the data write fails.
    QuorvEngine::FileSystem::FailAtomicWriteStep(0, false);
    EXPECT_TRUE(m_output.HasError("SaveWorker: Failed to save during Async Operation: injected failure")) << m_output.Dump();
    EXPECT_TRUE(m_output.HasWarning("SaveFailed, Moving on to next save operation"));
    EXPECT_FALSE(std::filesystem::exists(m_saves->GetSlotPath(1) + ".Save"));
    Frames(2);  // the header write begins, and is finished
    EXPECT_TRUE(m_saves->SlotExists(1)) << "the next entry is still written";
    EXPECT_EQ(completed, 0);
    // The event comes one frame after the last entry, just as when both writes succeed, and only
    // once.
    Frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(m_saves->IsProcessingOperation());
}

// The workers wait for the disk frame by frame: a write held up on the I/O thread costs frames, never
// the frame.
TEST_F(GameDataSaveManagerTest, AWriteHeldUpOnTheDiskLetsTheFramesGoOn)
{
    Start();
    // A read of a named pipe holds the I/O thread until something opens the pipe's other end.
    const std::string pipe = m_folder + "/held-disk";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Opening a named pipe for reading blocks until a writer opens it, so this read keeps the I/O
    // thread busy and the preferences write has to wait behind it.
    std::unique_ptr<QuorvEngine::FileStream> holder = QuorvEngine::FileStream::BeginRead(pipe);
    OmbrelPrefs::WriteString("PF_LANG_CODE", "IT");
    ASSERT_TRUE(m_saves->SaveToSlot(-1));
    int32_t completed = 0;
    m_saves->onSaveOperationsComplete.Subscribe(this, [&completed] { ++completed; });
    // Five steps return while the disk is held. A worker that waited for the disk inside a frame
    // would hang here.
    for (int32_t frame = 0; frame < 5; ++frame)
        m_engine->Step(c_frame);
    EXPECT_TRUE(m_saves->IsProcessingSaveOperation());
    EXPECT_EQ(completed, 0);
    // Opening the pipe for writing lets the reader in, and the stream's end at the semicolon
    // closes the pipe, so the read meets its end of file and Finish can return.
    std::ofstream(pipe) << "let go";
    std::string reason;
    EXPECT_TRUE(holder->Finish(reason)) << reason;
    ASSERT_TRUE(StepUntil([&completed] { return completed == 1; }));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(QuorvEngine::FileSystem::ReadAllBytes(m_saves->GetPrefsPath() + ".Save", bytes));
    const std::optional<std::vector<uint8_t>> payload = m_saves->CheckAndUnHashArray(bytes);
    ASSERT_TRUE(payload.has_value());
    // The held-up write must carry the value set before the save, not merely finish.
    EXPECT_NE(std::string(payload->begin(), payload->end()).find("\"PF_LANG_CODE\":\"IT\""), std::string::npos);
}

}  // namespace

namespace {

// A write whose temporary cannot be made says why, and the player hears the game was not saved.
TEST_F(GameDataSaveManagerTest, AWriteWhoseTemporaryCannotBeMadeSaysWhyAndTellsThePlayer)
{
    Start();
    OmbrelLanguage::AddEntry("global", "GLOBAL_CODE_SAVEFAILED", "Not saved.");
    CUIManager& ui = *CUIManager::Instance();
    // A popup still open would keep its place and the failure message would not be shown.
    ui.DisablePopup();
    const std::string prefs = m_saves->GetPrefsPath() + ".Save";
    std::vector<uint8_t> before;
    // The bytes are kept so that the file can be compared with itself after the failed save.
    ASSERT_TRUE(QuorvEngine::FileSystem::ReadAllBytes(prefs, before));
    // A folder where the temporary goes.
    ASSERT_TRUE(std::filesystem::create_directory(prefs + ".tmp"));
    // A folder with the temporary's name means that no file can be made there, so the write fails
    // before the real file is touched.
    m_output.Clear();
    ASSERT_TRUE(m_saves->SaveToSlot(-1));
    ASSERT_TRUE(StepUntil([this] { return !m_saves->IsProcessingOperation(); }));
    const std::string failed = "SaveWorker: Failed to save during Async Operation: ";
    const std::vector<std::string> errors = m_output.Errors();
    const auto said = std::find_if(errors.begin(), errors.end(), [&failed](const std::string& e) { return e.starts_with(failed); });
    ASSERT_NE(said, errors.end()) << m_output.Dump();
    // Only the fixed start of the message is known here. Being longer than that start means that a
    // reason follows, whatever its wording.
    EXPECT_GT(said->size(), failed.size()) << "the failure says why";
    ASSERT_TRUE(ui.IsModalActive());
    EXPECT_EQ(ui.shownPopup()->message, "Not saved.");
    std::vector<uint8_t> after;
    ASSERT_TRUE(QuorvEngine::FileSystem::ReadAllBytes(prefs, after));
    EXPECT_EQ(after, before);
    std::filesystem::remove(prefs + ".tmp");
}

// A slot file far beyond any save is refused as damaged before it is read: its bytes never reach the
// envelope's digest.
TEST_F(GameDataSaveManagerTest, AFileFarBeyondAnySaveIsRefusedAsDamagedUnread)
{
    Start();
    // Sparse: the size is there, the disk space is not.
    std::filesystem::resize_file(m_saves->GetSlotPath(0) + ".Save", GameDataSaveManager::c_maxSaveFileBytes + 1);
    m_output.Clear();
    // The load is still accepted, as the size is only judged when the read has its turn.
    ASSERT_TRUE(m_saves->LoadFromSlot(0));
    ASSERT_TRUE(StepUntil([this] { return Recorded("GameDataBackupManager.PromptUserOfDataCorrpution 0"); })) << m_output.Dump();
    // The size refusal takes the same road as a damaged envelope and ends in the prompt for slot
    // 0, but with its own reason in the log.
    EXPECT_TRUE(m_output.HasError("more than any save")) << m_output.Dump();
    EXPECT_FALSE(m_output.HasWarning("Loaded Data had a different hash")) << "the file was read";
}

// A damaged file found before the UI has its popup asks once the popup can show; the splash is held
// only while the question is up.
TEST_F(GameDataSaveManagerTest, ADamagedFileFoundBeforeThePopupCanShowWaitsForItWithoutHoldingTheSplash)
{
    Start();
    struct Case
    {
        const char* name;
        int32_t slot;
        const char* title;
    };
    for (const Case& c : {Case{"preferences", -1, "No Title"}, Case{"slot", 0, "Save possibly corrupted in slot 0"}})
    {
        SCOPED_TRACE(c.name);
        // A load is refused while anything is running, so work left by Start or by the round
        // before must end first.
        ASSERT_TRUE(StepUntil([this] { return !m_saves->IsProcessingOperation(); }));
        CWindowManager* windows = CWindowManager::Singleton();
        ASSERT_NE(windows->GetWindow("ModalPopup"), nullptr);
        // Destroyed at once, so that the popup window is already gone when the damage is found.
        QuorvEngine::DestroyImmediate(windows->GetWindow("ModalPopup")->entity());
        std::ofstream((c.slot == -1 ? m_saves->GetPrefsPath() : m_saves->GetSlotPath(c.slot)) + ".Save", std::ios::binary | std::ios::trunc)
            << "damaged";
        ASSERT_TRUE(m_saves->LoadFromSlot(c.slot));
        // Ten frames are well over the two that a read takes, so the damage is known by now and
        // only the question is waiting.
        Frames(10);
        EXPECT_FALSE(SplashScreenWindow::s_SplashPaused) << "no question can be seen yet";
        EXPECT_TRUE(m_saves->RecentCheckResultedInCorrupt()) << "the question is still to come";
        // Nothing is loaded again: making the window is enough for the waiting question to appear.
        BrimorTest::MakePopup(m_engine->entryScene());
        ASSERT_TRUE(StepUntil([] { return CUIManager::Instance()->IsModalActive(); }));
        const CUIManager::PopupContent popup = *CUIManager::Instance()->shownPopup();
        EXPECT_EQ(popup.title, c.title);
        EXPECT_TRUE(SplashScreenWindow::s_SplashPaused);
        CUIManager::Instance()->DisablePopup();
        // The preferences' one button, the slot's No.
        (c.slot == -1 ? popup.action1 : popup.action2)();
        // The answer lets the splash go on, so the pause lasts exactly as long as the question.
        EXPECT_FALSE(SplashScreenWindow::s_SplashPaused);
    }
}

}  // namespace

namespace {

// A save the disk refuses is told by what the disk said, whether the slot's folder cannot be made or
// the bytes are refused part way: a full disk gives the out-of-space popup, a refusal or a failing
// disk the plain failure with its reason, never the missing folder a write would then find. (Tests run
// as root and cannot fill a disk: the refusals come from the file system's seam.)
TEST_F(GameDataSaveManagerTest, ASaveTheDiskRefusesIsToldByWhatTheDiskSaid)
{
    Start();
    // The two messages differ, so the popup's text alone tells a full disk from any other failure.
    OmbrelLanguage::AddEntry("global", "GLOBAL_CODE_SAVEFAILED", "Not saved.");
    OmbrelLanguage::AddEntry("global", "GLOBAL_CODE_STANDALONEOUTOFSPACEFORSAVE", "The disk is full.");
    using QuorvEngine::FileSystem;
    struct Case
    {
        const char* what;
        // The call that is made to fail, the errno it fails with, the popup the player must see
        // and the reason the log must give.
        FileSystem::FaultPoint point;
        int error;
        const char* popup;
        const char* said;
    };
    // ENOSPC is expected as the game's own sentence and gives the out-of-space popup. EACCES and
    // EIO come out in the system's words and give the plain failure.
    const Case cases[] = {
        {"a full disk for the slot's folder", FileSystem::FaultPoint::kCreateDirectory, ENOSPC, "The disk is full.",
         "There is not enough space on the disk."},
        {"no permission for the slot's folder", FileSystem::FaultPoint::kCreateDirectory, EACCES, "Not saved.", "Permission denied"},
        {"a full disk under the bytes", FileSystem::FaultPoint::kWrite, ENOSPC, "The disk is full.",
         "There is not enough space on the disk."},
        {"a failing disk under the bytes", FileSystem::FaultPoint::kWrite, EIO, "Not saved.", "Input/output error"},
    };
    CUIManager& ui = *CUIManager::Instance();
    const std::string folder = m_saves->GenericSlotPath() + "SLOT_01";
    const std::string temporary = m_saves->GetPrefsPath() + ".Save.tmp";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const bool ofTheFolder = c.point == FileSystem::FaultPoint::kCreateDirectory;
        ui.DisablePopup();
        // A fresh folder: the slot has never been saved.
        if (ofTheFolder)
            std::filesystem::remove_all(folder);
        // The path the fault is tied to: the slot's folder when making it is refused, otherwise
        // the temporary file that the preferences are first written to.
        const std::string& refused = ofTheFolder ? folder : temporary;
        FileSystem::InjectFault(c.point, refused, c.error);
        m_output.Clear();
        // Slot 1 has just lost its folder, so its save must make one. The preferences folder is
        // already there, so that save gets as far as writing bytes.
        ASSERT_TRUE(m_saves->SaveToSlot(ofTheFolder ? 1 : -1));
        ASSERT_TRUE(StepUntil([this] { return !m_saves->IsProcessingOperation(); }));
        // An error of 0 takes the fault off again before the next case.
        FileSystem::InjectFault(c.point, refused, 0);
        ASSERT_TRUE(ui.IsModalActive());
        EXPECT_EQ(ui.shownPopup()->message, c.popup);
        EXPECT_TRUE(m_output.HasError(std::string("SaveWorker: Failed to save during Async Operation: ") + c.said)) << m_output.Dump();
        EXPECT_FALSE(m_output.HasError("No such file or directory")) << m_output.Dump();
        // Nothing is left behind: no folder in the first two cases, and no half-written temporary
        // in the last two.
        EXPECT_FALSE(std::filesystem::exists(refused));
        if (!ofTheFolder)
        {
            EXPECT_TRUE(m_saves->SlotExists(-1)) << "the earlier preferences file stays";
        }
    }
}

// A slot folder swapped for a link to another place while its save is being written (another process
// in the game's folder, between the folder's walk and the file's making, or before the finished file
// is moved into place) takes nothing there: the save is refused and told, not called saved.
TEST_F(GameDataSaveManagerTest, ASlotFolderSwappedForALinkWhileItIsWrittenTakesNothing)
{
    Start();
    const std::string outside = m_folder + "/outside";
    const std::string folder = m_saves->GenericSlotPath() + "SLOT_01";
    // The swap is tried at two moments, before the temporary is made and before it takes the final
    // name, because checking the folder once at the start would miss both.
    for (const QuorvEngine::FileSystem::WriteStep step : {QuorvEngine::FileSystem::WriteStep::kCreate, QuorvEngine::FileSystem::WriteStep::kRename})
    {
        SCOPED_TRACE(step == QuorvEngine::FileSystem::WriteStep::kCreate ? "before the file is made" : "before it is moved into place");
        std::filesystem::remove_all(outside);
        std::filesystem::create_directories(outside);
        // These are the names a slot save uses, final and temporary, so a write that followed the
        // link would change one of them.
        for (const char* name : {"Data.Save", "Header.Save", "Data.Save.tmp", "Header.Save.tmp"})
            std::ofstream(outside + "/" + name) << "precious";
        // Removes only the link of the round before, not what it points at. With the folder moved
        // aside deleted too, the second round starts without a slot folder and the save makes a
        // new one.
        if (std::filesystem::is_symlink(folder))
            std::filesystem::remove(folder);
        std::filesystem::remove_all(folder + ".aside");
        // Atomic because the hook is called from the write, which runs on the I/O thread, while
        // the test reads the count on its own.
        std::atomic<int> swaps{0};
        QuorvEngine::FileSystem::SetWriteStepHook([&](QuorvEngine::FileSystem::WriteStep at, const std::string& path) {
            // The count comes last in the condition, so only calls at the wanted step and in this
            // slot raise it. The first one does the swap and later ones return.
            if (at != step || path.find("/SLOT_01/") == std::string::npos || swaps++ != 0)
                return;
            // The real folder is moved away first, since the link needs its name to be free.
            std::filesystem::rename(folder, folder + ".aside");
            std::filesystem::create_directory_symlink(outside, folder);
        });
        m_output.Clear();
        ASSERT_TRUE(m_saves->SaveToSlot(1));
        ASSERT_TRUE(StepUntil([this] { return !m_saves->IsProcessingOperation(); }));
        // Taken off inside the round, because it refers to the count and the step, which end with
        // the round.
        QuorvEngine::FileSystem::SetWriteStepHook(nullptr);
        // Every matching call is counted, not only the one that swaps. Exactly 1 therefore also
        // says that the header's write did not get to this step in the slot's folder.
        EXPECT_EQ(swaps.load(), 1);
        EXPECT_TRUE(m_output.HasError("SaveWorker: Failed to save during Async Operation: ")) << m_output.Dump();
        EXPECT_TRUE(m_output.HasError("SLOT_01 is a link, not a folder")) << m_output.Dump();
        for (const auto& entry : std::filesystem::directory_iterator(outside))
        {
            std::ifstream in(entry.path());
            std::string text;
            std::getline(in, text);
            EXPECT_EQ(text, "precious") << entry.path();
        }
        // Still four entries: nothing was added next to the files, and none was deleted or
        // renamed.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(outside), std::filesystem::directory_iterator()), 4);
    }
}

// A link standing for a save folder is never written or deleted through: what it points at is not the
// game's. The save is refused with the reason, and so is the slot's delete.
TEST_F(GameDataSaveManagerTest, ALinkInPlaceOfASlotFolderIsNeverWrittenOrDeletedThrough)
{
    Start();
    const std::string outside = m_folder + "/outside";
    std::filesystem::create_directories(outside);
    for (const char* name : {"Data.Save", "Header.Save", "Data.Save.tmp"})
        std::ofstream(outside + "/" + name) << "precious";
    const std::string folder = m_saves->GenericSlotPath() + "SLOT_01";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory_symlink(outside, folder);
    m_output.Clear();
    // The request is accepted and fails only when it is written, so the reason is looked for in
    // the log and not in the answer.
    ASSERT_TRUE(m_saves->SaveToSlot(1));
    ASSERT_TRUE(StepUntil([this] { return !m_saves->IsProcessingOperation(); }));
    EXPECT_TRUE(m_output.HasError("SLOT_01 is a link, not a folder")) << m_output.Dump();
    // The answer is not checked, since deletes answer false even when they succeed. The logged
    // error is what tells a refusal.
    m_saves->TrashSlot(1, false);
    EXPECT_TRUE(m_output.HasError("GameDataSaveManager.TrashSlot: Could not delete slot, ")) << m_output.Dump();
    for (const char* name : {"Data.Save", "Header.Save", "Data.Save.tmp"})
    {
        std::ifstream in(outside + "/" + name);
        std::string text;
        std::getline(in, text);
        EXPECT_EQ(text, "precious") << name;
    }
    // The link itself stays as well: the delete neither follows it nor removes it.
    EXPECT_TRUE(std::filesystem::is_symlink(folder));
    EXPECT_TRUE(m_saves->SlotExists(0)) << "the other slots are saved as ever";
}

}  // namespace
