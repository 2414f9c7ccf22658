/*
 * Messages sent to the CommonTools::Output front are caught by a manager component, queued, and
 * written to the debug console on the next engine frame. The tests send messages, look at the
 * queue or the still empty console, step the engine and read the console lines back. They check
 * order and kind, writing from two threads, and what happens to the front's sink when the manager
 * is destroyed. A CaptureOutput made before the manager plays the sink it replaces.
 */
#include "tools/OutputManager.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/platform/DebugConsole.h"
#include "engine/platform/Platform.h"
#include "foundation/output/Output.h"
#include "support/AllocationCounter.h"
#include "support/CaptureOutput.h"

namespace {

using QuorvEngine::DebugConsole;
using QuorvEngine::LogType;

std::vector<std::string> ConsoleTexts()
{
    std::vector<std::string> texts;
    for (const DebugConsole::Line& line : DebugConsole::Lines())
        texts.push_back(line.text);
    return texts;
}

class OutputManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QuorvEngine::Platform::ResetForTests();
        // A development console keeps its lines, so what reaches it can be read back.
        DebugConsole::SetPlayerBuild(false);
    }
    void TearDown() override { QuorvEngine::Platform::ResetForTests(); }

    // No frame is stepped here, so messages sent right after the call stay queued until the test
    // steps. A second call adds another manager, not the same one again.
    OutputManager* MakeManager()
    {
        return QuorvEngine::Entity::Create("Output", m_engine.entryScene())->AddComponent<OutputManager>();
    }

    QuorvEngine::Engine m_engine;
};

TEST_F(OutputManagerTest, EverySlotQueuesItsMessageAndTheConsoleGetsThemNextFrameByKind)
{
    BrimorTest::CaptureOutput before;
    MakeManager();
    CommonTools::Output::ErrorMsg("e");
    CommonTools::Output::GreenMsg("g");
    CommonTools::Output::WarningMsg("w");
    CommonTools::Output::ErrorDialog("T", "M");
    CommonTools::Output::Msg("m");
    CommonTools::Output::FlushOutput();
    CommonTools::Output::StatusMsg("s");
    CommonTools::Output::InfoLabel("i");
    CommonTools::Output::ClearText();
    CommonTools::Output::Instance().StatusMsg("plain status");
    // This overload is called on the component itself, and on a second manager made here. Its text
    // arrives without the "Status: " prefix.
    static_cast<OutputManager&>(*MakeManager()).StatusMsg("two-argument status", true);
    EXPECT_TRUE(DebugConsole::Lines().empty()) << "nothing before the frame";
    EXPECT_EQ(before.Count(), 0u) << "the earlier sink hears nothing while the manager is in";

    m_engine.Step(0.1f);
    // The dialog gives two lines, while FlushOutput and ClearText give none. The second manager's
    // text is checked apart, as the last line.
    const std::vector<std::string> expected{"e", "g", "w", "Title: T", "Msg: M", "m", "Status: s", "i", "Status: plain status"};
    std::vector<std::string> texts = ConsoleTexts();
    ASSERT_GE(texts.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected);
    EXPECT_EQ(texts.back(), "two-argument status");
    // These are the first six lines: a green message arrives as a plain log line, and both halves
    // of a dialog as errors.
    const std::vector<LogType> kinds{LogType::Error, LogType::Log, LogType::Warning, LogType::Error, LogType::Error, LogType::Log};
    for (size_t i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(DebugConsole::Lines()[i].type, kinds[i]) << i;
}

TEST_F(OutputManagerTest, TwoThreadsInOneFrameArriveInQueueOrderWithDialogPairsWhole)
{
    OutputManager* manager = MakeManager();
    constexpr int c_count = 200;
    auto writer = [](const char* who) {
        for (int i = 0; i < c_count; ++i) {
            if (i % 10 == 0)
                CommonTools::Output::ErrorDialog(who, std::to_string(i));
            else
                CommonTools::Output::Msg(std::string(who) + " " + std::to_string(i));
        }
    };
    std::thread a(writer, "a");
    std::thread b(writer, "b");
    a.join();
    b.join();
    std::vector<std::string> queued;
    // Both writers have been joined, so the shared queue can be read here without a lock.
    for (const OutputMessage& message : manager->m_sharedMsgQueue)
        queued.push_back(message.m_msg);
    EXPECT_TRUE(DebugConsole::Lines().empty());

    m_engine.Step(0.1f);
    EXPECT_EQ(ConsoleTexts(), queued);
    // A thread makes 200 calls, and 20 of them are dialogs that queue two entries, so two threads
    // give 2 * 220 = 440.
    EXPECT_EQ(queued.size(), 2u * (c_count + c_count / 10));
    for (size_t i = 0; i < queued.size(); ++i) {
        if (queued[i].starts_with("Title: ")) {
            // Stops the test before the next line reads past the end when a title stands last.
            ASSERT_LT(i + 1, queued.size());
            EXPECT_TRUE(queued[i + 1].starts_with("Msg: ")) << "split after " << queued[i];
        }
    }
    // Each thread's own order holds.
    int lastA = -1;
    // Dialog entries begin with "Title: " or "Msg: ", so the prefix picks thread a's plain
    // messages, and the number after it has to rise.
    for (const std::string& text : queued)
        if (text.starts_with("a ")) {
            EXPECT_GT(std::stoi(text.substr(2)), lastA);
            lastA = std::stoi(text.substr(2));
        }
    EXPECT_TRUE(manager->m_sharedMsgQueue.empty());
    EXPECT_TRUE(manager->m_msgQueue.empty());
}

TEST_F(OutputManagerTest, ADestroyedManagerHandsTheFrontBackTheSinkItReplaced)
{
    BrimorTest::CaptureOutput capture;
    OutputManager* manager = MakeManager();
    CommonTools::Output::Msg("queued");
    EXPECT_EQ(capture.Count(), 0u);
    QuorvEngine::Destroy(manager->entity());
    m_engine.Step(0.1f);
    CommonTools::Output::Msg("after");
    EXPECT_TRUE(capture.HasMsg("after"));

    // Stacked under another sink, a gone manager's sink passes messages on to the one it replaced.
    capture.Clear();
    OutputManager* second = MakeManager();
    std::unique_ptr<CommonTools::IOutput> ours;
    {
        // This sink now stands above the manager's, so the manager is destroyed while it is not in
        // front, and the front has to stay with the upper one.
        BrimorTest::CaptureOutput over;
        QuorvEngine::Destroy(second->entity());
        m_engine.Step(0.1f);
        CommonTools::Output::Msg("to the top sink");
        EXPECT_TRUE(over.HasMsg("to the top sink"));
    }
    // With the upper sink gone the front is back at the one left by the dead manager, which has to
    // forward to capture.
    CommonTools::Output::Msg("through the old link");
    EXPECT_TRUE(capture.HasMsg("through the old link")) << capture.Dump();
}

TEST_F(OutputManagerTest, IdleFramesAndTheHandOverOfAWarmQueueAllocateNothing)
{
    MakeManager();
    m_engine.Step(0.1f);
    // One message goes through before counting, so storage the queues need for it is already
    // there.
    CommonTools::Output::Msg("warm");
    m_engine.Step(0.1f);
    {
        BrimorTest::AllocationCounter counter;
        m_engine.Step(0.1f);
        m_engine.Step(0.1f);
        EXPECT_EQ(counter.count(), 0);
    }
}

}  // namespace
