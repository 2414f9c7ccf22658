/*
 * Drives the save system frame by frame and checks how backups of slots and bonus records are
 * made, listed, rotated, restored and given up. The tests start a save or load, step until the
 * disk and the popup show its result, and compare file bytes rather than trusting return values
 * alone. Saves, backups and recoveries finish in later frames, so a step that touches their files
 * first waits for the save system to fall quiet. The parameterized tests run one recovery scenario
 * on the slot's data, its header and its bonus record in turn. The recovery flags, the last answer
 * and the changed-photo flag are static and are read directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "foundation/text/OmbrelLanguage.h"
#include "frontend/SaveSelectionUI.h"
#include "game/master/GameModeManager.h"
#include "save/GameDataBackupManager.h"
#include "save/GameDataEbbmarkBackupManager.h"
#include "save/GameDataSave.h"
#include "save/GameDataSaveEbbmark.h"
#include "save/GameDataSaveManager.h"
#include "tests/save/SaveSystemFixture.h"
#include "tests/support/OtherUser.h"
#include "ui/windows/CUIManager.h"

namespace {

using eState = EpisodePlaythroughModel::eEpisodePlayState;

// Common ground for the tests: popup texts, path helpers for slot 0, and helpers that save and
// then wait for the backup. A helper with an ASSERT in it ends only itself when that fails; the
// calling test goes on to its next line.
class GameDataBackupManagerTest : public BrimorTest::SaveSystemFixture
{
protected:
    void SetUp() override
    {
        SaveSystemFixture::SetUp();
        // The [SLOTNUM] mark is filled in with the slot counted from one in two digits, so slot 0
        // reads "Slot 01 could not be read. Recover it?", which ExpectPrompt compares in full.
        OmbrelLanguage::AddEntry("global", "GLOBAL_CODE_SAVEFILECORRUPTED", "Slot [SLOTNUM] could not be read. Recover it?");
        OmbrelLanguage::AddEntry("global", "GLOBAL_CODE_SAVEFILERECOVERYSUCCESS", "Recovered.");
        OmbrelLanguage::AddEntry("global", "GLOBAL_CODE_SAVEFILERECOVERYFAILURE", "Lost.");
        // The popup's buttons show with their texts only.
        OmbrelLanguage::AddEntry("global", "GLOBAL_CODE_YES", "Yes");
        OmbrelLanguage::AddEntry("global", "GLOBAL_CODE_NO", "No");
    }

    static GameDataBackupManager* Slots() { return GameDataBackupManager::Singleton(); }
    static GameDataEbbmarkBackupManager* Bonus() { return GameDataEbbmarkBackupManager::Singleton(); }

    // Keeps the order of the entries, so a comparison of the names also checks how the manager
    // sorted them.
    static std::vector<std::string> Names(const std::vector<GameDataBackupManager::TitleValues>& entries)
    {
        std::vector<std::string> names;
        for (const GameDataBackupManager::TitleValues& entry : entries)
            names.push_back(entry.m_name);
        return names;
    }

    // Titles of slot 0's backups, oldest first: front() is the next to be rotated out and back()
    // is the newest, which the waiting helpers and the recovery tests rely on.
    std::vector<std::string> Backups(bool bonus = false) const
    {
        return Names(bonus ? Bonus()->GetSaveEntriesForSlot(0) : Slots()->GetSaveEntriesForSlot(0));
    }

    // The title is joined to the generic path without a separator: "BackupSave_00_5" and
    // "Data.Save" give that path followed by "BackupSave_00_5/Data.Save".
    std::string FileOf(const std::string& title, const char* file) const { return m_saves->GenericSlotPath() + title + "/" + file; }

    static std::vector<uint8_t> Bytes(const std::string& path)
    {
        std::vector<uint8_t> bytes;
        QuorvEngine::FileSystem::ReadAllBytes(path, bytes);
        return bytes;
    }

    // One byte of the payload flipped: the digest no longer matches.
    static void Damage(const std::string& path)
    {
        std::vector<uint8_t> bytes = Bytes(path);
        // Index 24 needs at least 25 bytes, so a shorter file stops here before anything is
        // written back.
        ASSERT_GT(bytes.size(), 24u) << path;
        // The exclusive or is its own inverse: 0x01 becomes 0x5B, and a second pass over the same
        // file gives 0x01 again. A file must therefore be written anew before it is damaged a
        // second time.
        bytes[24] ^= 0x5A;
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes.data()),
                                                                      static_cast<std::streamsize>(bytes.size()));
    }

    // Waits until the list of backups holds a folder it did not hold before, whole, and all is quiet.
    void WaitForNewBackup(const std::vector<std::string>& before, bool bonus)
    {
        // The newest name is compared, not the number of folders, as rotation brings the count
        // back to the same three. From {a, b, c} the list goes to {b, c}, which does not pass
        // since c is known, and then to {b, c, d}, which does. A slot backup must also have its
        // header file, a bonus backup its data file.
        ASSERT_TRUE(StepUntil([&] {
            const std::vector<std::string> now = Backups(bonus);
            return !now.empty() && std::find(before.begin(), before.end(), now.back()) == before.end() &&
                   std::filesystem::exists(FileOf(now.back(), bonus ? "Data.Save" : "Header.Save")) && !m_saves->IsReadingOrWriting();
        })) << m_output.Dump();
        // A backup save asked for while the one before still runs is dropped, so a few frames pass
        // before the caller can start the next.
        Frames(3);
    }

    // Saves the current slot as play does; its backup follows.
    void SaveSlot()
    {
        WaitForNewBackupAfter([this] { ASSERT_TRUE(m_manager->SaveCurrentModel(true)); });
    }

    void WaitForNewBackupAfter(const std::function<void()>& start)
    {
        // The list is taken before the save starts; taken afterwards it could already hold the new
        // folder, and the wait would never see it as new.
        const std::vector<std::string> before = Backups();
        start();
        WaitForNewBackup(before, false);
    }

    // The record is written to its own file first and backed up second, since the backup holds
    // that file's bytes. Unlike a slot save through SaveCurrentModel, the backup is asked for here
    // explicitly.
    void SaveBonusRecord()
    {
        const std::vector<std::string> before = Backups(true);
        ASSERT_TRUE(m_saves->SaveEbbmark(0));
        ASSERT_TRUE(StepUntil([this] { return !m_saves->IsReadingOrWriting(); }));
        GameDataEbbmarkBackupManager::SaveBackup(0);
        WaitForNewBackup(before, true);
        // Its routine ends once nothing at all is pending, the game-state manager's pause after a
        // save included.
        ASSERT_TRUE(StepUntil([this] { return !m_saves->IsProcessingOperation(); }));
        Frames(2);
    }

    CUIManager& Ui() const { return *CUIManager::Instance(); }

    void ExpectAnUnreadableSlotToldAndKeptWhole(const std::function<void()>& block);

    // Gives an empty title when no popup is up, so the waits can poll it each frame without
    // touching a popup that is not there.
    std::string PopupTitle() const { return Ui().IsModalActive() ? Ui().shownPopup()->title : std::string(); }

    // Presses the popup's first or second button.
    void Answer(bool first)
    {
        ASSERT_TRUE(Ui().IsModalActive());
        // The content is copied before the popup is closed, because the chosen action is called
        // afterwards and must not depend on the closed popup. Closing first also leaves a popup
        // that the action itself opens on the screen.
        const CUIManager::PopupContent popup = *Ui().shownPopup();
        Ui().DisablePopup();
        (first ? popup.action1 : popup.action2)();
    }

    bool WaitForPopup(std::string_view title)
    {
        return StepUntil([&] { return PopupTitle() == title; });
    }

    // Reads Foo from the file itself, independent of the running game: the digest is checked and
    // stripped, the payload is parsed, and the variable is looked up by name. A bad digest, an
    // unreadable payload or a missing Foo gives -1, a value that no test saves.
    int32_t SavedFoo(const std::string& dataFile)
    {
        std::optional<std::vector<uint8_t>> payload = m_saves->CheckAndUnHashArray(Bytes(dataFile));
        if (!payload)
            return -1;
        std::unique_ptr<GameStateModel> read = GameStateModel::ReadFromBuffer(*payload);
        if (!read)
            return -1;
        for (const auto& variable : read->variables)
            if (variable->Name() == "Foo")
                return variable->currentValue;
        return -1;
    }

    // The save manager gives these three paths without an extension, so ".Save" is added before
    // the file system is asked.
    std::string SlotData() const { return m_saves->GetSlotPath(0) + ".Save"; }
    std::string SlotHeader() const { return m_saves->GetHeaderPath(0) + ".Save"; }
    std::string BonusRecord() const { return m_saves->GetEbbmarkPath(0) + ".Save"; }
};

TEST_F(GameDataBackupManagerTest, BackupsRollThreeDeepAndHoldTheSlotsVeryBytes)
{
    RegisterDefinitions();
    Start();
    // The first slot save of a fresh game already left one.
    ASSERT_EQ(Backups().size(), 1u);
    // The start left one backup and the two saves here add two, which reaches the limit of three
    // without deleting any.
    for (int32_t value = 3; value <= 4; ++value)
    {
        Model().SetValue("Foo", value);
        SaveSlot();
    }
    std::vector<std::string> three = Backups();
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(Bytes(FileOf(three.back(), "Data.Save")), Bytes(SlotData()));
    EXPECT_EQ(Bytes(FileOf(three.back(), "Header.Save")), Bytes(SlotHeader())) << "the slot save's own envelopes, not a new header";
    EXPECT_FALSE(m_output.HasWarning("SaveToLocation could not serialize asynchronously"));

    // The next one deletes the oldest at once, and writes once the save system is free.
    Model().SetValue("Foo", 5);
    ASSERT_TRUE(m_manager->SaveCurrentModel(true));
    // Catches the moment between deletion and writing: of three[0], three[1], three[2] the first
    // is already gone and the new folder is not there yet, so two remain.
    ASSERT_TRUE(StepUntil([this] { return Backups().size() == 2; }));
    EXPECT_EQ(Backups(), (std::vector<std::string>{three[1], three[2]}));
    EXPECT_FALSE(std::filesystem::exists(m_saves->GenericSlotPath() + three[0]));
    WaitForNewBackup(three, false);
    const std::vector<std::string> rolled = Backups();
    ASSERT_EQ(rolled.size(), 3u);
    EXPECT_EQ((std::vector<std::string>{rolled[0], rolled[1]}), (std::vector<std::string>{three[1], three[2]}));
    EXPECT_EQ(SavedFoo(FileOf(rolled.back(), "Data.Save")), 5);
    EXPECT_EQ(Bytes(FileOf(rolled.back(), "Header.Save")), Bytes(SlotHeader()));

    // A second backup save while one runs is dropped.
    GameDataBackupManager::SaveBackup(0);
    // The guard spans both managers: this bonus backup is asked for while the slot's backup runs,
    // and the empty bonus list below shows that it was dropped, not postponed.
    GameDataEbbmarkBackupManager::SaveBackup(0);
    EXPECT_TRUE(m_output.HasWarning("Cannot save backup because the backup save coroutine is still running"));
    ASSERT_TRUE(StepUntil([this, &rolled] { return Backups() != rolled && !m_saves->IsReadingOrWriting(); }));
    Frames(5);
    EXPECT_EQ(Backups().size(), 3u);
    EXPECT_TRUE(Backups(true).empty());

    // A bonus record keeps one backup, the record's own bytes.
    SaveBonusRecord();
    // The second record replaces the first one's backup, so one folder is left where a slot would
    // keep both.
    SaveBonusRecord();
    ASSERT_EQ(Backups(true).size(), 1u);
    EXPECT_EQ(Bytes(FileOf(Backups(true).front(), "Data.Save")), Bytes(BonusRecord()));
    EXPECT_EQ(Backups().size(), 3u);
}

TEST_F(GameDataBackupManagerTest, OnlyFoldersOfThisManagerAndSlotCountAndTheyAreOrderedByTheirNumber)
{
    Start();
    // A title counts with the manager's own prefix, a two-digit slot and one finite number after
    // it. So 2.5 is accepted, while a missing number, "abc", "12_3", a one-digit slot and 1e400,
    // which is beyond the range of a double, are not. 99 and 100 tell numeric order from text
    // order, which would put 100 first.
    for (const char* title : {"BackupSave_00_99", "BackupSave_00_100", "BackupSave_00_2.5", "BackupSave_00", "BackupSave_00_12_3",
                                      "BackupSave_01_5", "BackupSave_0_7", "BackupSave_00_abc", "BackupSave_00_", "Other_00_5",
                                      "BackupBonusSave_00_5", "BackupSave_00_1e400"})
        std::filesystem::create_directories(m_saves->GenericSlotPath() + std::string(title));
    std::ofstream(m_saves->GenericSlotPath() + "BackupSave_00_1") << "a file, not a folder";
    std::vector<std::string> slotZero = Backups();
    // The start-up's backup has a long number in its name and is dropped by length. The longest
    // folder name made above has 20 characters, so a title that was wrongly listed would still be
    // seen here.
    slotZero.erase(std::remove_if(slotZero.begin(), slotZero.end(),
                                  [](const std::string& name) { return name.size() > 20; }),  // the start-up's own backup
                   slotZero.end());
    EXPECT_EQ(slotZero, (std::vector<std::string>{"BackupSave_00_2.5", "BackupSave_00_99", "BackupSave_00_100"}));
    EXPECT_EQ(Names(Slots()->GetSaveEntriesForSlot(1)), (std::vector<std::string>{"BackupSave_01_5"}));
    EXPECT_EQ(Backups(true), (std::vector<std::string>{"BackupBonusSave_00_5"}));
    for (int32_t slot : {-1, 3, 7})
        EXPECT_TRUE(Slots()->GetSaveEntriesForSlot(slot).empty()) << slot;
    const std::string title = Slots()->FormatTitle(2, 0);
    EXPECT_TRUE(title.starts_with("BackupSave_02_")) << title;
    EXPECT_TRUE(Bonus()->FormatTitle(1, 5).starts_with("BackupBonusSave_01_"));

    // The resumable form answers a frame later.
    std::vector<GameDataBackupManager::TitleValues> answered;
    bool called = false;
    // The callback writes to locals of this test by reference, so it has to run before the test
    // ends; the ASSERT on `called` also guards the access to answered[0] below.
    m_master->StartCoroutine(Slots()->GetSaveEntriesForSlotAsync_CR(1, [&](std::vector<GameDataBackupManager::TitleValues> entries) {
        called = true;
        answered = std::move(entries);
    }));
    EXPECT_FALSE(called);
    Frames(1);
    ASSERT_TRUE(called);
    EXPECT_EQ(Names(answered), (std::vector<std::string>{"BackupSave_01_5"}));
    EXPECT_EQ(answered[0].m_slot, 1);
    EXPECT_EQ(answered[0].m_timeValue, 5.0);
}

// A link named like the oldest backup is no backup: it is neither listed nor rotated out, so the files
// it points at outside the persistent folder are never deleted.
TEST_F(GameDataBackupManagerTest, ALinkedBackupFolderIsNeitherListedNorRotatedOut)
{
    RegisterDefinitions();
    Start();
    const std::string outside = m_folder + "/outside";
    std::filesystem::create_directories(outside);
    std::ofstream(outside + "/Data.Save") << "precious data";
    std::ofstream(outside + "/Header.Save") << "precious header";
    // The number 1 sorts before the others, so this would be the first folder to be deleted if
    // links counted as backups.
    std::filesystem::create_directory_symlink(outside, m_saves->GenericSlotPath() + "BackupSave_00_1");
    // With the start's own backup these three saves make four, one over the limit, so a rotation
    // really takes place while the link is there.
    for (int32_t value = 3; value <= 5; ++value)
    {
        Model().SetValue("Foo", value);
        SaveSlot();
    }
    const std::vector<std::string> backups = Backups();
    EXPECT_EQ(backups.size(), 3u);
    EXPECT_EQ(std::find(backups.begin(), backups.end(), "BackupSave_00_1"), backups.end());
    std::ifstream data(outside + "/Data.Save");
    std::ifstream header(outside + "/Header.Save");
    std::string dataText;
    std::string headerText;
    std::getline(data, dataText);
    std::getline(header, headerText);
    EXPECT_EQ(dataText, "precious data");
    EXPECT_EQ(headerText, "precious header");
    EXPECT_TRUE(std::filesystem::is_symlink(m_saves->GenericSlotPath() + "BackupSave_00_1"));
}

// ------------------------------------------------------------------------------------- the recovery

enum class eDamaged
{
    kData,
    kHeader,
    kBonus,
};

// One row of the table. The name becomes the suffix of the test's name, where GoogleTest accepts
// letters, digits and underscores but no spaces.
struct RecoveryCase
{
    const char* name;
    eDamaged damaged;
};

// Runs each recovery test once per damaged file. A test saves a good state, damages the file,
// reads it as play would and then answers the popup; Bonus() picks the expectations that differ
// for the bonus record.
class RecoveryTable : public GameDataBackupManagerTest, public testing::WithParamInterface<RecoveryCase>
{
protected:
    // Slot 0 saved with Foo 7 and episode 4 in progress at E4_S01, its bonus record too, each with a
    // backup; then the game goes on unsaved to Foo 9.
    void SaveGoodState()
    {
        RegisterDefinitions();
        Start();
        Model().AddEpisode("E4", eState::kInProgress);
        Model().AddModifyCheckpoint(Checkpoint("E4_S01"));
        Model().SetValue("Foo", 7);
        SaveSlot();
        SaveBonusRecord();
        // Foo moves on to 9 only when nothing is pending, so the files and their backups hold 7
        // and a later 7 in the game can only have come from them.
        ASSERT_TRUE(StepUntil([this] { return !m_saves->IsProcessingOperation(); }));
        Model().SetValue("Foo", 9);
    }

    std::string DamagedFile() const
    {
        switch (GetParam().damaged)
        {
            case eDamaged::kData: return SlotData();
            case eDamaged::kHeader: return SlotHeader();
            case eDamaged::kBonus: return BonusRecord();
        }
        return {};
    }

    // Reads the damaged file as play would.
    void ReadIt()
    {
        // The asserted results tell only that the read was started. Damage is found in later
        // frames, so callers go on with a wait for the popup or for the recovery flag.
        switch (GetParam().damaged)
        {
            case eDamaged::kData: ASSERT_TRUE(m_manager->LoadCurrentModel(0)); break;
            case eDamaged::kHeader: ASSERT_TRUE(m_saves->LoadAllHeaders()); break;
            case eDamaged::kBonus: ASSERT_TRUE(m_saves->LoadEbbmark(0)); break;
        }
    }

    // Hides the base class's Bonus(), which returns the bonus backup manager. In this class the
    // name answers whether the bonus record is the damaged file, while the base's Backups() still
    // reaches the manager.
    bool Bonus() const { return GetParam().damaged == eDamaged::kBonus; }

    // The file damaged. A damaged header is lost only with its data: beside its data it is made again
    // from it, so the header case has no data.
    void DamageIt()
    {
        Damage(DamagedFile());
        if (GetParam().damaged == eDamaged::kHeader)
            std::filesystem::remove(SlotData());
    }

    // The slot and its bonus record written without backups, then one of them damaged and read.
    void SaveDamageAndRead()
    {
        // Each save starts when the one before is finished, and the damage waits for the last one:
        // a write still pending would put whole bytes back over the damaged ones.
        ASSERT_TRUE(StepUntil([this] { return !m_saves->IsReadingOrWriting(); }));
        ASSERT_TRUE(m_saves->SaveToSlot(0));
        ASSERT_TRUE(StepUntil([this] { return !m_saves->IsReadingOrWriting(); }));
        ASSERT_TRUE(m_saves->SaveEbbmark(0));
        ASSERT_TRUE(StepUntil([this] { return !m_saves->IsReadingOrWriting(); }));
        DamageIt();
        ReadIt();
    }

    void ExpectPrompt()
    {
        // The title counts slots from zero and the message from one, so the same slot is "slot 0"
        // here and "Slot 01" in the text below.
        ASSERT_TRUE(WaitForPopup("Save possibly corrupted in slot 0")) << m_output.Dump();
        EXPECT_EQ(Ui().shownPopup()->message, "Slot 01 could not be read. Recover it?");
        EXPECT_EQ(Ui().shownPopup()->input1, eGameInput::kMenuSelect);
        EXPECT_EQ(Ui().shownPopup()->input2, eGameInput::kMenuBack);
        EXPECT_TRUE(Recorded(Bonus() ? "GameDataEbbmarkBackupManager.PromptUserOfDataCorrpution 0"
                                     : "GameDataBackupManager.PromptUserOfDataCorrpution 0"));
    }
};

TEST_P(RecoveryTable, AcceptedTheNewestGoodBackupIsRestoredAndSavedBack)
{
    SaveGoodState();
    // Kept to show that recovering a slot leaves its bonus record untouched, byte for byte.
    const std::vector<uint8_t> bonusBefore = Bytes(BonusRecord());
    DamageIt();
    ReadIt();
    ExpectPrompt();

    // A second prompt while this one runs is dropped.
    Answer(true);
    EXPECT_TRUE(GameDataBackupManager::s_recoveryInProgress);
    // Asks for slot 1 so that a prompt let through by mistake would show: s_corruptedSlot would
    // change from 0 to 1.
    GameDataBackupManager::PromptUserOfDataCorrpution(1);
    EXPECT_TRUE(m_output.HasWarning("Recovery Prompt attempted while another recovery is in progress"));
    EXPECT_EQ(GameDataBackupManager::s_corruptedSlot, 0);
    // The damaged file stays until a backup has loaded to take its place; a slot keeps its bonus
    // record.
    EXPECT_TRUE(std::filesystem::exists(DamagedFile()));
    if (!Bonus())
    {
        EXPECT_EQ(Bytes(BonusRecord()), bonusBefore);
    }

    ASSERT_TRUE(WaitForPopup("Save recovered!")) << m_output.Dump();
    EXPECT_EQ(Ui().shownPopup()->message, "Recovered.");
    // The recovery counts as running until the player closes this status popup; its action clears
    // the flag and sets the corrupted slot back to -1.
    Answer(true);
    EXPECT_FALSE(GameDataBackupManager::s_recoveryInProgress);
    EXPECT_EQ(GameDataBackupManager::s_corruptedSlot, -1);
    // The restored state is also written back to its own file, and that has to finish before the
    // file is read below.
    ASSERT_TRUE(StepUntil([this] { return !m_saves->IsReadingOrWriting(); }));
    if (Bonus())
    {
        EXPECT_TRUE(Model().HasCheckpoint("E4_S01"));
        EXPECT_EQ(Bytes(BonusRecord()).empty(), false);
        EXPECT_TRUE(m_saves->CheckAndUnHashArray(Bytes(BonusRecord())).has_value());
    }
    else
    {
        // The backup's state is the game's and the slot's again.
        EXPECT_EQ(Model().GetVal("Foo"), 7);
        EXPECT_EQ(SavedFoo(SlotData()), 7);
        EXPECT_TRUE(m_saves->SlotExists(0));
        // With 1 in memory, the 7 expected after the load must have come from the slot's file and
        // not from the state that the recovery left in the game.
        Model().SetValue("Foo", 1);
        ASSERT_TRUE(m_manager->LoadCurrentModel(0));
        ASSERT_TRUE(StepUntil([this] { return m_manager->CurrentModelExists(); }));
        EXPECT_EQ(Model().GetVal("Foo"), 7);
    }
    // After an accepted recovery this holds the number of the slot, here 0; after a refusal it
    // holds kDenied.
    EXPECT_EQ(static_cast<int32_t>(GameDataSaveManager::s_failedLoadLastAcceptedSlot), 0);
}

TEST_P(RecoveryTable, ADamagedNewestBackupGivesTheOneBeforeAndTheStatusPopupShowsOncePerSetUp)
{
    SaveGoodState();
    // A slot gets a second backup with Foo 8, whose data is then damaged, so the recovery has to
    // fall back to the one with Foo 7. A bonus record keeps a single backup, so its case runs with
    // that one whole.
    if (!Bonus())
    {
        Model().SetValue("Foo", 8);
        SaveSlot();
        Damage(FileOf(Backups().back(), "Data.Save"));
    }
    DamageIt();
    ReadIt();
    ExpectPrompt();
    Answer(true);
    ASSERT_TRUE(WaitForPopup("Save recovered!"));
    Answer(true);
    ASSERT_TRUE(StepUntil([this] { return !m_saves->IsReadingOrWriting(); }));
    if (!Bonus())
    {
        EXPECT_EQ(SavedFoo(SlotData()), 7) << "the backup before the damaged newest one";
    }

    // The same slot damaged again in this set-up: restored without asking, and closed silently.
    Frames(5);
    DamageIt();
    ReadIt();
    // The flag is first awaited as set and then as cleared. The second wait alone would pass at
    // once, before the read had found the damage and started the recovery.
    ASSERT_TRUE(StepUntil([] { return GameDataBackupManager::s_recoveryInProgress; }));
    ASSERT_TRUE(StepUntil([this] { return !GameDataBackupManager::s_recoveryInProgress && !m_saves->IsReadingOrWriting(); }));
    EXPECT_FALSE(Ui().IsModalActive()) << PopupTitle();
    EXPECT_TRUE(m_saves->CheckAndUnHashArray(Bytes(DamagedFile())).has_value() || !Bonus());

    // Once the save-slot screen is set up again, the player is asked again.
    SaveSelectionUI::ResetRecoveryPrompts();
    DamageIt();
    ReadIt();
    ExpectPrompt();
}

TEST_P(RecoveryTable, WithoutBackupsTheSlotIsLostAndSaysSo)
{
    SaveGoodState();
    // The list is a copy, so deleting the folders while going through it does not disturb the
    // loop.
    for (const std::string& title : Backups(Bonus()))
        m_saves->TrashSlot(title);
    const std::vector<uint8_t> bonusBefore = Bytes(BonusRecord());
    DamageIt();
    // Read after the damage, since these spoiled bytes are what has to be left on the disk at the
    // end.
    const std::vector<uint8_t> damaged = Bytes(DamagedFile());
    ReadIt();
    ExpectPrompt();
    Answer(true);
    EXPECT_TRUE(m_output.HasMsg("Backup retrieval attempted, no backups found for slot 0"));
    ASSERT_TRUE(WaitForPopup("Save lost..."));
    EXPECT_EQ(Ui().shownPopup()->message, "Lost.");
    Answer(true);
    EXPECT_EQ(Bytes(DamagedFile()), damaged) << "no backup took its place, so nothing is deleted";
    if (!Bonus())
    {
        EXPECT_EQ(Bytes(BonusRecord()), bonusBefore);
    }
}

TEST_P(RecoveryTable, DeclinedTheFilesGoAndLaterDamageIsDeletedWithoutAskingUntilTheScreenIsSetUp)
{
    SaveGoodState();
    // Starts from another mode than the main menu, so that the main menu expected after the
    // refusal is a real change.
    m_master->m_gameModeManager->SetMode(eGameMode::kFreeRoam);
    DamageIt();
    ReadIt();
    ExpectPrompt();
    Frames(2);
    Answer(false);
    // No frame passes between the answer and this check: the refusal deletes the file within the
    // button's action.
    EXPECT_FALSE(std::filesystem::exists(DamagedFile()));
    EXPECT_EQ(GameDataSaveManager::s_failedLoadLastAcceptedSlot, GameDataSaveManager::eBackupRecoveryResponse::kDenied);
    EXPECT_EQ(GameDataBackupManager::s_corruptedSlot, -1);
    // The current slot's game starts over, at the main menu.
    EXPECT_EQ(m_master->m_gameModeManager->CurrentMode(), eGameMode::kMainMenu);
    // A slot's whole state; a bonus record's episode 4 alone.
    EXPECT_EQ(Model().GetVal("Foo"), Bonus() ? 9 : 2);
    if (Bonus())
    {
        EXPECT_EQ(Model().GetEpisodeStateByNumber(4), eState::kNotPlayed);
    }

    // Another damaged file in this run goes without a question.
    ASSERT_TRUE(StepUntil([this] { return !m_saves->IsProcessingOperation(); }));
    // The refusal reset episode 4, and for a slot the whole state, so progress is put back before
    // the files are written again.
    Model().AddEpisode("E4", eState::kInProgress);
    Model().SetValue("Foo", 4);
    SaveDamageAndRead();
    ASSERT_TRUE(StepUntil([this] { return !std::filesystem::exists(DamagedFile()); }));
    Frames(2);
    EXPECT_FALSE(Ui().IsModalActive()) << PopupTitle();

    SaveSelectionUI::ResetRecoveryPrompts();
    SaveDamageAndRead();
    ExpectPrompt();
}

INSTANTIATE_TEST_SUITE_P(DamagedFile, RecoveryTable,
                         testing::Values(RecoveryCase{"data", eDamaged::kData}, RecoveryCase{"header", eDamaged::kHeader},
                                         RecoveryCase{"bonus", eDamaged::kBonus}),
                         [](const testing::TestParamInfo<RecoveryCase>& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------------------ the bonus episode

TEST_F(GameDataBackupManagerTest, ABonusBackupInEpisodeFourResavesASlotWhoseHeaderShowsItNotPlayed)
{
    RegisterDefinitions();
    // The episodes are added before Start, so the first slot save already puts all four into the
    // header, with the fourth as not played.
    for (const char* episode : {"E1", "E2", "E3"})
        Model().AddEpisode(episode, eState::kFinished);
    Model().AddEpisode("E4", eState::kNotPlayed);
    Start();
    ASSERT_NE(m_saves->m_currentHeaderSlots[0], nullptr);
    // The cached list counts from zero: index 3 is episode 4.
    ASSERT_EQ(m_saves->m_currentHeaderSlots[0]->cachedEpisodes.size(), 4u);
    EXPECT_EQ(m_saves->m_currentHeaderSlots[0]->cachedEpisodes[3], eState::kNotPlayed);
    Model().SetEpisodeStateByNumber(4, eState::kInProgress);
    ASSERT_EQ(Model().GetEpisodeStateByNumber(4), eState::kInProgress);
    // The header as it stands while the game is already in episode 4 but the slot still shows it
    // as not played; the bonus backup has to change these bytes.
    const std::vector<uint8_t> header = Bytes(SlotHeader());
    SaveBonusRecord();
    ASSERT_TRUE(StepUntil([this] { return !m_saves->IsReadingOrWriting(); }));
    EXPECT_NE(Bytes(SlotHeader()), header);
    EXPECT_EQ(m_saves->m_currentHeaderSlots[0]->cachedEpisodes[3], eState::kInProgress);

    // Shown as played already: no further slot save.
    const std::vector<uint8_t> shown = Bytes(SlotHeader());
    SaveBonusRecord();
    Frames(5);
    EXPECT_EQ(Bytes(SlotHeader()), shown);

    // A changed photo variable asks for it whatever the states.
    GameStateModel::s_changedPhotoVariable = true;
    SaveBonusRecord();
    ASSERT_TRUE(StepUntil([this] { return !m_saves->IsReadingOrWriting(); }));
    EXPECT_NE(Bytes(SlotHeader()), shown);
    // The save that the flag asked for also clears it. Left set, it would ask for another slot
    // save with the next bonus backup.
    EXPECT_FALSE(GameStateModel::s_changedPhotoVariable);
}

// ------------------------------------------------------------------------ a backup save cut short

TEST_F(GameDataBackupManagerTest, ABackupSaveCutAtAnyFileCallLeavesTheOlderBackupsLoadable)
{
    RegisterDefinitions();
    Start();
    Model().SetValue("Foo", 3);
    // Two saves with Foo 3 follow the start's own backup. The first backup save in the loop
    // rotates that oldest one out, so each folder read there comes from a slot with Foo 3.
    SaveSlot();
    SaveSlot();
    for (bool crash : {false, true})
        for (int32_t step = 1; step <= 8; ++step)
        {
            SCOPED_TRACE(std::string(crash ? "crash at step " : "failure at step ") + std::to_string(step));
            ASSERT_EQ(Backups().size(), 3u);
            // Makes the given step of the atomic file writes fail, either as a plain error or as a
            // crash. The backup save below then runs into it, and the loops go through both kinds
            // for steps 1 to 8.
            QuorvEngine::FileSystem::FailAtomicWriteStep(step, crash);
            GameDataBackupManager::SaveBackup(0);
            ASSERT_TRUE(StepUntil([this] { return !m_saves->IsReadingOrWriting(); }));
            Frames(4);
            // Switches the failure off again, so that the search and the replacement backup below
            // run undisturbed.
            QuorvEngine::FileSystem::FailAtomicWriteStep(0, false);
            // The two older ones read whole; the cut one lacks a file or reads whole too.
            int32_t whole = 0;
            for (const std::string& title : Backups())
            {
                const std::string data = FileOf(title, "Data.Save");
                if (!std::filesystem::exists(data))
                    continue;
                EXPECT_EQ(SavedFoo(data), 3) << title;
                ++whole;
            }
            EXPECT_GE(whole, 2);
            std::optional<GameDataBackupManager::BackupData> found;
            // The return value says that a search was started; the backup itself comes through the
            // callback some frames later, so `found` has to outlive the wait.
            ASSERT_TRUE(Slots()->GetLatestBackup(0, [&found](GameDataBackupManager::BackupData data) { found = std::move(data); }));
            ASSERT_TRUE(StepUntil([&found] { return found.has_value(); }));
            ASSERT_TRUE(found->m_success);
            Frames(3);
            // The cut one goes, leftovers and all, and a whole one takes its place for the next step.
            for (const std::string& title : Backups())
                if (!std::filesystem::exists(FileOf(title, "Data.Save")))
                {
                    m_saves->TrashSlot(title);
                    EXPECT_FALSE(std::filesystem::exists(m_saves->GenericSlotPath() + title)) << title;
                }
            // Brings the count back to the three that the next step asserts: two folders and a new
            // one, or, if the cut one was kept, three with the oldest rotated out.
            WaitForNewBackupAfter([] { GameDataBackupManager::SaveBackup(0); });
        }
}

}  // namespace

namespace {

// A slot whose data is whole but whose header is missing, damaged or far too large is not empty: at
// start its data is read, its header made again from it, and nothing is written over it.
TEST_F(GameDataBackupManagerTest, ASlotWithDataButNoUsableHeaderIsReadAtStartNotWrittenOver)
{
    RegisterDefinitions();
    Start();
    Model().SetValue("Foo", 7);
    SaveSlot();
    // The whole header is kept in memory, because each case spoils the file and the next one has
    // to start from a good one.
    const std::vector<uint8_t> header = Bytes(SlotHeader());
    const std::vector<uint8_t> data = Bytes(SlotData());
    const std::vector<std::string> backups = Backups();
    const std::string episode = m_saves->m_currentHeaderSlots[0]->currentEpisode;
    // One way to spoil the header, run on the slot's file just before the headers are read.
    struct Case
    {
        const char* name;
        std::function<void()> spoil;
    };
    // The last case grows the file to one byte over the limit. The bytes it had stay in front and
    // the rest is filled with zeros, so the size alone is enough to refuse it.
    const std::vector<Case> cases = {
        {"missing", [this] { std::filesystem::remove(SlotHeader()); }},
        {"damaged", [this] { Damage(SlotHeader()); }},
        {"far too large", [this] { std::filesystem::resize_file(SlotHeader(), GameDataSaveManager::c_maxHeaderFileBytes + 1); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.spoil();
        // A 1 in memory makes the 7 awaited below proof that the slot's data was read.
        Model().SetValue("Foo", 1);
        // The start's header read, then the current slot's load.
        m_saves->onHeadersLoaded.SubscribeOnce(m_manager, &GameStateManager::LoadCurrentSlotAtStart);
        // Started after the subscription, so that the slot's load is sure to follow when the
        // headers have been read.
        ASSERT_TRUE(m_saves->LoadAllHeaders());
        ASSERT_TRUE(StepUntil([this] { return Model().GetVal("Foo") == 7 && !m_saves->IsProcessingOperation(); })) << m_output.Dump();
        // Gives an unwanted slot save, backup or popup time to appear before the checks that there
        // is none.
        Frames(30);
        EXPECT_EQ(Bytes(SlotData()), data);
        EXPECT_EQ(Backups(), backups) << "no backup rolled out";
        EXPECT_FALSE(Ui().IsModalActive()) << PopupTitle();
        ASSERT_NE(m_saves->m_currentHeaderSlots[0], nullptr);
        EXPECT_EQ(m_saves->m_currentHeaderSlots[0]->currentEpisode, episode);
        // Puts the original header bytes back for the next case, replacing the one made again from
        // the data.
        std::ofstream(SlotHeader(), std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
    }
}

// A slot file that is there but cannot be read is not damage: the player is told, nothing is deleted,
// and nothing is saved over it until it reads again. `block` leaves the slot's data file unreadable.
void GameDataBackupManagerTest::ExpectAnUnreadableSlotToldAndKeptWhole(const std::function<void()>& block)
{
    OmbrelLanguage::AddEntry("global", "GLOBAL_CODE_SAVEFILEUNREADABLE", "Slot [SLOTNUM] cannot be read.");
    RegisterDefinitions();
    Start();
    Model().SetValue("Foo", 7);
    SaveSlot();
    const std::vector<uint8_t> header = Bytes(SlotHeader());
    // The good copy is made before the block and lies outside the slot's own files, so it can be
    // put back whatever the block did to the data file.
    const std::string aside = m_folder + "/Data.Save.aside";
    std::filesystem::copy_file(SlotData(), aside);

    block();
    ASSERT_TRUE(m_manager->LoadCurrentModel(0));
    ASSERT_TRUE(WaitForPopup("Save cannot be read in slot 0")) << m_output.Dump();
    EXPECT_EQ(Ui().shownPopup()->message, "Slot 01 cannot be read.");
    Answer(true);
    Frames(5);
    EXPECT_FALSE(Recorded("GameDataBackupManager.PromptUserOfDataCorrpution 0"));
    EXPECT_FALSE(Ui().IsModalActive()) << PopupTitle();
    EXPECT_EQ(Bytes(SlotHeader()), header);
    EXPECT_TRUE(std::filesystem::exists(SlotData()));
    // Earlier messages are cleared, so the error found below must come from this save attempt.
    m_output.Clear();
    EXPECT_FALSE(m_saves->SaveToSlot(0));
    EXPECT_TRUE(m_output.HasError("GameDataSaveManager: slot 0 could not be read from the disk, so nothing is saved over it"));

    // Readable again: read, and saved as ever.
    std::filesystem::remove(SlotData());
    std::filesystem::copy_file(aside, SlotData());
    Model().SetValue("Foo", 1);
    ASSERT_TRUE(m_manager->LoadCurrentModel(0));
    ASSERT_TRUE(StepUntil([this] { return Model().GetVal("Foo") == 7 && !m_saves->IsProcessingOperation(); }));
    EXPECT_TRUE(m_saves->SaveToSlot(0));
}

TEST_F(GameDataBackupManagerTest, ASlotWithAFolderInItsPlaceIsToldAndKeptWhole)
{
    ExpectAnUnreadableSlotToldAndKeptWhole([this] {
        // The file has to go first, since a folder cannot be created under a name that a file
        // holds.
        std::filesystem::remove(SlotData());
        std::filesystem::create_directory(SlotData());
    });
}

TEST_F(GameDataBackupManagerTest, ASlotWithoutReadPermissionIsToldAndKeptWhole)
{
    const auto block = [this] { std::filesystem::permissions(SlotData(), std::filesystem::perms::none); };
    // Permission bits do not stop the superuser from reading, so under that user the file would
    // still load and no popup would come. The whole scenario therefore runs as another user.
    BrimorTest::RunAsAnotherUserThanTheSuperuser(m_folder, [&] { ExpectAnUnreadableSlotToldAndKeptWhole(block); });
}

}  // namespace
