/*
 * Engine log messages go into a collector component here, and the tests look at what comes out:
 * one text held in memory, and files in the Log folder under the persistent data path. The fixture
 * makes the test folder that path. A collector is added to an entity and the engine steps one
 * frame before messages are raised through Debug or LogMessages; Save then writes what was
 * gathered. The two link tests plant files in an outside folder and check that a save leaves them
 * as they were. The current collector is held in a static Instance, so it has to be cleared
 * between tests.
 */
#include "tools/LogCollector.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/FileSystem.h"
#include "foundation/output/Output.h"
#include "support/CaptureOutput.h"
#include "support/PlatformTestFolder.h"

namespace {

using QuorvEngine::Debug;
using QuorvEngine::FileSystem;
using QuorvEngine::LogMessages;
using QuorvEngine::LogMessageType;

class LogCollectorTest : public PlatformTestFolder
{
protected:
    void SetUp() override
    {
        PlatformTestFolder::SetUp();
        QuorvEngine::Application::SetPersistentDataPath(m_folder);
        // The game switches the engine's own output off; the collector still hears everything.
        Debug::SetLogEnabled(false);
    }
    void TearDown() override
    {
        // Instance is static and outlives the fixture. Left set, it would make the next test's
        // collector find another one in place and give way to it.
        LogCollector::Instance = nullptr;
        PlatformTestFolder::TearDown();
    }

    LogCollector* MakeCollector(const char* name = "Logs")
    {
        LogCollector* collector = QuorvEngine::Entity::Create(name, m_engine.entryScene())->AddComponent<LogCollector>();
        // One frame passes before the test raises anything. The saves test later expects this 0.1
        // in the name of the error file.
        m_engine.Step(0.1f);
        return collector;
    }

    std::string Read(const std::string& name)
    {
        std::string text;
        // A failed read marks the test as failed but does not stop it, so the caller still gets a
        // string to compare, whatever it holds.
        EXPECT_TRUE(FileSystem::ReadAllText(m_folder + "/Log/" + name + ".txt", text));
        return text;
    }

    QuorvEngine::Engine m_engine;
};

TEST_F(LogCollectorTest, EntriesCarryTheTypeNameAndTheEngineNumbersHold)
{
    LogCollector* collector = MakeCollector();
    // The optional has no value until the first message. ClearCache, at the end of this test,
    // leaves an empty text in it instead, so the two states can be told apart.
    EXPECT_FALSE(collector->Logs().has_value());
    Debug::Log("hello");
    Debug::LogWarning("careful");
    LogMessages::Raise("bad", "at here", LogMessageType::Exception);
    // An entry is the type name, a line break, the text and another line break. The second
    // argument of Raise follows the message with nothing between them, so "bad" and "at here" come
    // out as "badat here".
    EXPECT_EQ(*collector->Logs(), "Log\r\nhello\r\nWarning\r\ncareful\r\nException\r\nbadat here\r\n");
    EXPECT_EQ(static_cast<int>(LogMessageType::Error), 0);
    EXPECT_EQ(static_cast<int>(LogMessageType::Assert), 1);
    EXPECT_EQ(static_cast<int>(LogMessageType::Log), 3);
    EXPECT_STREQ(LogMessages::TypeName(LogMessageType::Assert), "Assert");
    collector->ClearCache();
    EXPECT_EQ(*collector->Logs(), "");
}

TEST_F(LogCollectorTest, TheLimitKeepsTheLastCharactersAndNeverSplitsACharacter)
{
    LogCollector* collector = MakeCollector();
    std::string big(600000 - 7, 'x');
    LogMessages::Raise(big, "", LogMessageType::Log);  // "Log\r\n" + text + "\r\n" = 600,000
    ASSERT_TRUE(collector->Logs().has_value());
    // The limit is 512 * 1024 bytes. Of the 600,000 bytes the first 75,712 are dropped, the "Log"
    // header among them.
    EXPECT_EQ(collector->Logs()->size(), 524288u);
    EXPECT_EQ(collector->Logs()->substr(524288 - 3), "x\r\n");
    // Many small entries slide the window without growing it.
    for (int i = 0; i < 2000; ++i)
        LogMessages::Raise(std::string(500, 'y'), "", LogMessageType::Log);
    // An entry here takes 5 + 500 + 2 = 507 bytes, so 2000 of them make 1,014,000 bytes. That is
    // more than the limit, so the big entry has been pushed out completely.
    EXPECT_EQ(collector->Logs()->size(), 524288u);

    // A cut through a two-byte character drops the whole character.
    collector->ClearCache();
    std::string accents;
    for (int i = 0; i < 300000; ++i)
        accents += "\xc3\xa9";
    LogMessages::Raise(accents, "", LogMessageType::Log);
    const std::string kept = *collector->Logs();
    EXPECT_LE(kept.size(), 524288u);
    // One byte less than the limit is accepted: the characters take two bytes, so leaving out a
    // half one costs a single byte more.
    EXPECT_GE(kept.size(), 524287u);
    // In UTF-8 a byte with the top bits 10 continues a character, so the kept text must not begin
    // with one. 0xC3 has the top bits 11 and may stand first.
    EXPECT_NE(static_cast<unsigned char>(kept[0]) & 0xC0, 0x80);

    // Without the limit everything stays.
    collector->IsLimitOfMessages = false;
    collector->ClearCache();
    LogMessages::Raise(big, "", LogMessageType::Log);
    EXPECT_EQ(collector->Logs()->size(), 600000u);
}

TEST_F(LogCollectorTest, SavesReplaceTheFileAndErrorsSaveThemselvesWhenAsked)
{
    LogCollector* collector = MakeCollector();
    Debug::Log("first");
    collector->Save();
    collector->ClearCache();
    Debug::Log("second");
    collector->Save();
    // The cache was cleared between the saves, so "first" could appear here only if the second
    // save had added to the old file.
    EXPECT_EQ(Read("Log"), "Log\r\nsecond\r\n");
    // A count of one also shows that the save left no working file beside the log.
    EXPECT_EQ(FileSystem::GetFiles(m_folder + "/Log").size(), 1u);

    collector->IsSaveErrors = true;
    Debug::LogWarning("not saved");
    EXPECT_EQ(FileSystem::GetFiles(m_folder + "/Log").size(), 1u);
    Debug::LogError("broken");
    const std::vector<std::string> files = FileSystem::GetFiles(m_folder + "/Log", "Error_*.txt");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(FileSystem::GetFileName(files[0]), "Error_0.1.txt");
}

// Nothing is written through a link: one in the log folder's place is refused with an error, and one in
// place of the log file is replaced, never what it names.
TEST_F(LogCollectorTest, ASaveWritesNothingThroughALink)
{
    // linked is the path under the test folder where the link is put. saved is the answer expected
    // from Save, and it also picks whether the link names the outside file or the outside folder.
    struct Case
    {
        const char* linked;
        bool saved;
    };
    const Case cases[] = {{"Log", false}, {"Log/Log.txt", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.linked);
        // In the second round Log is still the link from the first. remove_all takes away the link
        // itself and does not go through it.
        std::filesystem::remove_all(m_folder + "/Log");
        std::filesystem::remove_all(m_folder + "/Outside");
        ASSERT_TRUE(FileSystem::CreateDirectory(m_folder + "/Outside"));
        ASSERT_TRUE(FileSystem::WriteAllText(m_folder + "/Outside/Log.txt", "the player's own file"));
        const std::string link = m_folder + "/" + c.linked;
        ASSERT_TRUE(FileSystem::CreateDirectory(FileSystem::GetDirectoryName(link)));
        std::filesystem::create_symlink(c.saved ? m_folder + "/Outside/Log.txt" : m_folder + "/Outside", link);
        BrimorTest::CaptureOutput output;
        LogCollector* collector = MakeCollector();
        Debug::Log("through");

        EXPECT_EQ(collector->Save("Log"), c.saved);
        std::string outside;
        ASSERT_TRUE(FileSystem::ReadAllText(m_folder + "/Outside/Log.txt", outside));
        EXPECT_EQ(outside, "the player's own file");
        // The unchanged text alone would miss a new file made beside it, so the files are counted
        // too.
        EXPECT_EQ(FileSystem::GetFiles(m_folder + "/Outside").size(), 1u);
        if (c.saved)
            EXPECT_EQ(Read("Log"), "Log\r\nthrough\r\n");
        else
            EXPECT_TRUE(output.HasError("LogCollector.SaveToDebugFile: " + link + " is a link, not a folder"));
        // The first collector wins, so this one must be gone before the next round makes its own.
        QuorvEngine::DestroyImmediate(collector->entity());
    }
}

// The log folder swapped for a link while the log is written (before its file is made, or before the
// finished file is moved into place) takes nothing: the save is refused with the link named.
TEST_F(LogCollectorTest, ALogFolderSwappedForALinkWhileItIsWrittenTakesNothing)
{
    for (const FileSystem::WriteStep step : {FileSystem::WriteStep::kCreate, FileSystem::WriteStep::kRename})
    {
        SCOPED_TRACE(step == FileSystem::WriteStep::kCreate ? "before the file is made" : "before it is moved into place");
        // After the first round Log is a link, and remove deletes the link, not the folder it
        // names. With nothing there it just returns false.
        std::filesystem::remove(m_folder + "/Log");
        std::filesystem::remove_all(m_folder + "/Log.aside");
        std::filesystem::remove_all(m_folder + "/Outside");
        ASSERT_TRUE(FileSystem::CreateDirectory(m_folder + "/Outside"));
        ASSERT_TRUE(FileSystem::WriteAllText(m_folder + "/Outside/Log.txt", "the player's own file"));
        // Both names exist outside beforehand, so a write or a move through the link onto either
        // would show as a changed text.
        ASSERT_TRUE(FileSystem::WriteAllText(m_folder + "/Outside/Log.txt.tmp", "another of the player's files"));
        ASSERT_TRUE(FileSystem::CreateDirectory(m_folder + "/Log"));
        int swaps = 0;
        FileSystem::SetWriteStepHook([&](FileSystem::WriteStep at, const std::string&) {
            // The count goes up only when the step matches, because || stops at the first true
            // side. The first match makes the swap and a later one would only be counted.
            if (at != step || swaps++ != 0)
                return;
            // The real folder has to move aside first, since a link cannot be made under a name
            // still in use.
            std::filesystem::rename(m_folder + "/Log", m_folder + "/Log.aside");
            std::filesystem::create_directory_symlink(m_folder + "/Outside", m_folder + "/Log");
        });
        BrimorTest::CaptureOutput output;
        LogCollector* collector = MakeCollector();
        Debug::Log("through");
        EXPECT_FALSE(collector->Save("Log"));
        // The hook holds references to step and swaps, which end with this round, so it is taken
        // out before they go.
        FileSystem::SetWriteStepHook(nullptr);
        // Without this the test could pass with the swap never made.
        EXPECT_EQ(swaps, 1);
        std::string outside;
        EXPECT_TRUE(FileSystem::ReadAllText(m_folder + "/Outside/Log.txt", outside));
        EXPECT_EQ(outside, "the player's own file");
        outside.clear();
        EXPECT_TRUE(FileSystem::ReadAllText(m_folder + "/Outside/Log.txt.tmp", outside));
        EXPECT_EQ(outside, "another of the player's files");
        EXPECT_EQ(FileSystem::GetFiles(m_folder + "/Outside").size(), 2u);
        EXPECT_TRUE(output.HasError("LogCollector.SaveToDebugFile: " + m_folder + "/Log is a link, not a folder")) << output.Dump();
        QuorvEngine::DestroyImmediate(collector->entity());
    }
}

// Reports its errors to the engine log, as a tool's sink might.
class EngineLogSink : public CommonTools::IOutput
{
public:
    int errors = 0;
    void ErrorMsg(std::string_view msg, bool) override
    {
        ++errors;
        // This closes a loop: the collector hears the error, and with IsSaveErrors set an error
        // asks for a save, which fails and reports here again.
        Debug::LogError(msg);
    }
    void GreenMsg(std::string_view, bool) override {}
    void WarningMsg(std::string_view, bool) override {}
    void ErrorDialog(std::string_view, std::string_view) override {}
    void Msg(std::string_view, bool) override {}
    void FlushOutput() override {}
    void StatusMsg(std::string_view) override {}
    void InfoLabel(std::string_view) override {}
    void ClearText() override {}
};

TEST_F(LogCollectorTest, AFailedErrorSaveIsReportedOnceAndDoesNotSaveInsideItself)
{
    LogCollector* collector = MakeCollector();
    // A file where the folder should be: the folder cannot be made.
    ASSERT_TRUE(FileSystem::WriteAllText(m_folder + "/Log", "in the way"));
    auto sink = std::make_unique<EngineLogSink>();
    // The sink is about to be moved into Output, so its address is kept to read the count.
    EngineLogSink* raw = sink.get();
    std::unique_ptr<CommonTools::IOutput> previous = CommonTools::Output::SetInstance(std::move(sink));
    collector->IsSaveErrors = true;
    Debug::LogError("first failure");
    // One failed save gives one report. The report is an error too, but it must not start another
    // save.
    EXPECT_EQ(raw->errors, 1);
    EXPECT_NE(collector->Logs()->find("LogCollector.SaveToDebugFile: cannot create the folder"), std::string::npos);
    // The returned sink is dropped and destroyed here, so raw must not be used after this line.
    CommonTools::Output::SetInstance(std::move(previous));
    // A plain failed save answers false.
    EXPECT_FALSE(collector->Save("Plain"));
}

TEST_F(LogCollectorTest, TheFirstCollectorWinsAndOutlivesSceneLoads)
{
    QuorvEngine::Scene* level = m_engine.CreateScene("Level");
    LogCollector* first = QuorvEngine::Entity::Create("First", level)->AddComponent<LogCollector>();
    m_engine.Step(0.1f);
    EXPECT_EQ(LogCollector::Instance, first);
    // The collector's entity has moved from the level to the entry scene, which is why unloading
    // the level next does not take it along.
    EXPECT_EQ(first->entity()->scene(), m_engine.entryScene());
    m_engine.UnloadSceneImmediate(level);

    QuorvEngine::Entity* secondEntity = QuorvEngine::Entity::Create("Second", m_engine.entryScene());
    // The Ref reads as null once the entity is destroyed, while the plain pointer would be left
    // dangling.
    QuorvEngine::Ref<QuorvEngine::Entity> second(secondEntity);
    secondEntity->AddComponent<LogCollector>();
    m_engine.Step(0.1f);
    m_engine.Step(0.1f);
    EXPECT_EQ(second.get(), nullptr);
    EXPECT_EQ(LogCollector::Instance, first);
    // The second collector's end must not take away the first one's subscription.
    EXPECT_TRUE(LogMessages::IsSubscribed(first));
    Debug::Log("still heard");
    EXPECT_NE(first->Logs()->find("still heard"), std::string::npos);

    QuorvEngine::Destroy(first->entity());
    m_engine.Step(0.1f);
    EXPECT_EQ(LogCollector::Instance, nullptr);
}

}  // namespace
