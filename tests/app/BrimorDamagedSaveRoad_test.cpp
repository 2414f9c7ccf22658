// The headless game started on save folders a phone could leave damaged.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "tests/support/BrimorRun.h"
#include "tests/support/LogLines.h"
#include "support/BuildPaths.h"

namespace {

// Runs the headless game once on a fresh folder to get a sound save, then replays it on copies
// that each carry one kind of damage. Every case copies that first folder, spoils the copy, starts
// the game with the same scripted answers and compares the popup and hand-over lines of its log
// with an exact expected text. The cases share only the first folder and the answers file, so
// their order does not matter.
class BrimorDamagedSaveRoadTest : public BrimorTest::BrimorRunTest
{
protected:
    BrimorTest::RunResult Run(const std::string& persistent, const std::string& arguments)
    {
        // The error stream is folded into the output, so the log searches see both streams.
        return BrimorTest::RunCommand(BrimorTest::BrimorExecutable() + " " + arguments + " --log --content " + BRIMOR_BINARY_DIR +
                                      "/content --persistent " + persistent + " 2>&1");
    }

    static std::vector<uint8_t> Bytes(const std::string& path)
    {
        std::vector<uint8_t> bytes;
        QuorvEngine::FileSystem::ReadAllBytes(path, bytes);
        return bytes;
    }

    // Changes one byte and keeps the file's length, so the damage lies in the content alone. Index
    // 30 needs at least 31 bytes, and XOR with a nonzero value always alters the byte: 0x00
    // becomes 0x5A.
    static void FlipByte(const std::string& path)
    {
        std::vector<uint8_t> bytes = Bytes(path);
        ASSERT_GT(bytes.size(), 30u) << path;
        bytes[30] ^= 0x5A;
        ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllBytes(path, bytes));
    }
};

// Whatever is damaged, the game asks only what it can show, reaches the main menu once answered, and
// writes no fresh game over a slot whose data it has not read.
TEST_F(BrimorDamagedSaveRoadTest, EachDamageAsksWhatItCanShowAndTheMenuFollows)
{
    const std::string first = m_folder + "/first";
    const BrimorTest::RunResult made = Run(first, "--seconds 8");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const std::string slot = "/Saves/SLOT_00/";
    ASSERT_TRUE(std::filesystem::exists(first + slot + "Header.Save")) << made.output;
    // Return answers the question, and the status popup after a restore.
    const std::string answers = m_folder + "/answers.txt";
    // The unnamed stream is closed at the end of this statement, so the script is complete on disk
    // before a run reads it.
    std::ofstream(answers) << "2s    key press Return\n2.1s  key release Return\n4s    key press Return\n4.1s  key release Return\n";

    struct Case
    {
        const char* name;
        std::function<void(const std::string&)> spoil;
        // In the order they must appear; empty means the game starts without asking anything.
        std::vector<std::string> popups;
    };
    const std::vector<Case> cases = {
        {"empty preferences", [](const std::string& p) { std::ofstream(p + "/Saves/Preferences/PrefData.Save", std::ios::trunc); },
         {"CUIManager: popup \"No Title\" \"Your settings could not be read and have been reset.\""}},
        {"damaged slot header", [&slot](const std::string& p) { FlipByte(p + slot + "Header.Save"); }, {}},
        {"slot header missing", [&slot](const std::string& p) { std::filesystem::remove(p + slot + "Header.Save"); }, {}},
        {"damaged slot data", [&slot](const std::string& p) { FlipByte(p + slot + "Data.Save"); },
         {"CUIManager: popup \"Save possibly corrupted in slot 0\" \"Save slot 01 could not be read. Restore it from its latest backup?\"",
          "CUIManager: popup \"Save recovered!\" \"Your save was restored from a backup.\""}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string persistent = m_folder + "/persistent";
        // The copy does not overwrite existing files, so the previous case's folder has to go
        // first. On the first pass there is nothing to remove, which is no error.
        std::filesystem::remove_all(persistent);
        std::filesystem::copy(first, persistent, std::filesystem::copy_options::recursive);
        c.spoil(persistent);
        // Taken after the damage and before the run, so it is exactly what the game was given.
        const std::vector<uint8_t> data = Bytes(persistent + slot + "Data.Save");
        const BrimorTest::RunResult run = Run(persistent, "--seconds 25 --input " + answers);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const std::string log = BrimorTest::LinesStartingWith(run.output, {"CUIManager: popup", "SplashScreenWindow: handed over"});
        // Damaged slot data, for example, expects three lines: the restore question, the recovered
        // notice, then the hand-over. An extra, missing or reordered popup fails the comparison.
        std::string expected;
        for (const std::string& popup : c.popups)
            expected += popup + "\n";
        EXPECT_EQ(log, expected + "SplashScreenWindow: handed over to the main menu (kMainMenu)\n") << run.output;
        EXPECT_EQ(run.output.find("Game Data Save has been generated new"), std::string::npos);
        // A restore rewrites the slot's data, so the bytes are compared only where no popup is
        // expected, which here means the two header cases.
        if (c.popups.empty())
        {
            EXPECT_EQ(Bytes(persistent + slot + "Data.Save"), data) << "the slot's data is read, not written over";
        }
    }
}

}  // namespace
