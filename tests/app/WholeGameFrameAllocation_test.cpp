// The whole game's steady frames allocate nothing: the harbour's first scene hosted in-process exactly as
// the executable runs it (the built content, a fresh save folder, scripted input), brought to a state,
// warmed up, then stepped under the allocation counter. Each subsystem's own test proves its warm frame
// alone; this one catches what only the assembled game does every frame (a late step resizing buffers,
// a poll building a text, an animation cloning a state). With BRIMOR_ALLOCATION_BACKTRACE=1 each counted
// allocation prints its call stack.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/brimor/BrimorSession.h"
#include "actors/CharController.h"
#include "engine/input/InputScript.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/Application.h"
#include "engine/platform/Environment.h"
#include "engine/platform/Platform.h"
#include "foundation/data/EditableDataObject.h"
#include "foundation/files/FileUtils.h"
#include "foundation/output/ConsoleOutput.h"
#include "foundation/output/Output.h"
#include "game/master/GameMaster.h"
#include "online/HalvardGameConfig.h"
#include "story/GraphManager.h"
#include "support/AllocationCounter.h"
#include "support/BuildPaths.h"
#include "support/ResetGameStatics.h"
#include "ui/hub/BrimorUI.h"

using namespace QuorvEngine;

namespace {

constexpr int32_t c_fps = 30;
// Three seconds of play counted in each state.
constexpr int32_t c_countedFrames = 90;

// The --log sink without a terminal: it only counts the lines the game writes, so that a frame that
// writes none can be told from one that does. Counting allocates nothing.
class LineCountingOutput : public CommonTools::ConsoleOutput
{
public:
    explicit LineCountingOutput(int64_t& lines) : ConsoleOutput(nullptr, nullptr, nullptr), m_lines(lines) {}

protected:
    void ConsoleLog(std::string_view) override { ++m_lines; }
    void ConsoleLogWarning(std::string_view) override { ++m_lines; }
    void ConsoleLogError(std::string_view) override { ++m_lines; }

private:
    int64_t& m_lines;
};

// What one counted frame did.
struct CountedFrame
{
    int64_t frame = 0;
    int64_t allocations = 0;
    int64_t lines = 0;
};

// The frames of a count that allocated, with the lines each wrote, for a failure to show.
std::string DescribeAllocatingFrames(const std::vector<CountedFrame>& frames)
{
    std::string text;
    for (const CountedFrame& frame : frames)
        if (frame.allocations != 0)
            text += "frame " + std::to_string(frame.frame) + ": " + std::to_string(frame.allocations) + " allocations, " +
                    std::to_string(frame.lines) + " log lines\n";
    return text;
}

class WholeGameFrameAllocationTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        BrimorTest::ResetGameStatics();
        // A real run: the UI hub's first step tells that the UI is in.
        BrimorUI::s_announceUIOnFirstStep = true;
        std::string pattern = (std::filesystem::temp_directory_path() / "brimor-frame-allocation-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }

    void TearDown() override
    {
        if (m_session)
        {
            m_session->Quit();
            m_session.reset();
        }
        CommonTools::Output::SetInstance(nullptr);
        BrimorTest::ResetGameStatics();
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }

    bool logOn() const { return GetParam(); }

    // The harbour's first scene played from the command line, as `brimor -playLevel E1_S01_A` starts it,
    // with the log on or off as the test's parameter says.
    void Boot(InputScript script)
    {
        const std::vector<std::string> args = {"brimor", "--content", std::string(BRIMOR_BINARY_DIR) + "/content", "--persistent",
                                               m_folder + "/persistent", "-playLevel", "E1_S01_A"};
        Platform::ApplyCommandLine(args);
        ASSERT_EQ(HalvardGameConfig::ApplyCommandLine(Environment::GetCommandLineArgs()), "");
        FileUtils::Initialize();
        if (logOn())
            CommonTools::Output::SetInstance(std::make_unique<LineCountingOutput>(m_lines));
        BrimorSession::Settings settings;
        settings.log = logOn();
        settings.script = std::move(script);
        m_session = std::make_unique<BrimorSession>(std::move(settings));
    }

    void StepTo(int64_t frame)
    {
        while (m_session->frames() < frame && !Application::quitRequested())
            m_session->Step();
    }

    // Steps until the story's current node is `name`; false if it has not come by `limit`.
    bool StepUntilNode(std::string_view name, int64_t limit)
    {
        while (m_session->frames() < limit)
        {
            if (CurrentNode() == name)
                return true;
            m_session->Step();
        }
        return CurrentNode() == name;
    }

    static std::string CurrentNode()
    {
        GameMaster* master = GameMaster::Instance();
        if (master == nullptr || !master->m_graphManager || master->m_graphManager->CurrentGraphNode() == nullptr)
            return {};
        return master->m_graphManager->CurrentGraphNode()->nodeName;
    }

    // `count` frames, each under its own allocation counter; `inState` is asked after each frame
    // (outside the count) whether the game is still in the state being measured, and the count stops
    // at the first frame it is not. With BRIMOR_ALLOCATION_BACKTRACE set, the stacks of a frame's
    // allocations follow a line naming the frame.
    template <typename InState>
    std::vector<CountedFrame> Count(int32_t count, InState inState)
    {
        static const bool traced = std::getenv("BRIMOR_ALLOCATION_BACKTRACE") != nullptr;
        std::vector<CountedFrame> frames;
        frames.reserve(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i)
        {
            CountedFrame frame;
            frame.frame = m_session->frames() + 1;
            if (traced)
                std::fprintf(stderr, "counted frame %lld:\n", static_cast<long long>(frame.frame));
            const int64_t linesBefore = m_lines;
            {
                BrimorTest::AllocationCounter counter;
                m_session->Step();
                frame.allocations = counter.count();
            }
            frame.lines = m_lines - linesBefore;
            frames.push_back(frame);
            if (!inState())
            {
                ADD_FAILURE() << "frame " << frame.frame << " left the state being measured";
                break;
            }
        }
        return frames;
    }

    // Log off: nothing at all. Log on: a frame that writes no log line allocates nothing (a line's text
    // is made when it is written, and only then); a frame that writes one may allocate for it.
    void ExpectNoAllocations(const std::vector<CountedFrame>& frames)
    {
        int64_t allocations = 0;
        for (const CountedFrame& frame : frames)
            if (!logOn() || frame.lines == 0)
                allocations += frame.allocations;
        EXPECT_EQ(allocations, 0) << DescribeAllocatingFrames(frames);
        if (logOn())
        {
            EXPECT_GT(m_lines, 0) << "the log is on, yet the game wrote no line";
        }
    }

    std::string m_folder;
    std::unique_ptr<BrimorSession> m_session;
    int64_t m_lines = 0;
};

// No input: the two options of the harbour choice stay up at the foot of the steps.
TEST_P(WholeGameFrameAllocationTest, WaitingAtTheHarbourChoice)
{
    Boot({});
    ASSERT_TRUE(StepUntilNode("AskAboutTheFerry", 10 * c_fps)) << CurrentNode();
    // The reminders the game schedules ten seconds in are one-off work, and the gull's behaviour has
    // gone round its entries a few times: its animation states are made from kept ones from then on.
    StepTo(20 * c_fps);
    const std::vector<CountedFrame> frames = Count(c_countedFrames, [] { return CurrentNode() == "AskAboutTheFerry"; });
    ExpectNoAllocations(frames);
}

// The quay's free roam after the choice: the touch HUD's move stick walks her up the quay past its
// emitters, into its room of sounds and the mooring post's reach, short of the gate, then down and up
// again. The first ways down and up warm the roam; the last is counted, walking all the while.
TEST_P(WholeGameFrameAllocationTest, WalkingUpAndDownTheQuay)
{
    InputScript script;
    script.AtTime(8.0).KeyPress(KeyCode::D).AtTime(8.1).KeyRelease(KeyCode::D);
    script.AtTime(28.0).TouchBegan(0, 257, 217).AtTime(28.1).TouchMoved(0, 257, 329);
    // Up the quay for 2.5 s, down for 2.5 s, four times over. The gull on the quay holds one state more
    // now and then until its behaviour has gone round every pairing of its entries (some forty seconds
    // in); the count waits for that.
    for (double at = 31.0; at < 50.0; at += 5.0)
        script.AtTime(at).TouchMoved(0, 257, 105).AtTime(at + 2.5).TouchMoved(0, 257, 329);
    script.AtTime(51.0).TouchEnded(0);
    Boot(std::move(script));
    ASSERT_TRUE(StepUntilNode("WalkDownToTheQuay", 28 * c_fps)) << CurrentNode();
    StepTo(46 * c_fps);
    const std::vector<CountedFrame> frames = Count(c_countedFrames + 45, [] {
        const CharController* character = GameMaster::Instance() != nullptr ? GameMaster::Instance()->mainCharacter() : nullptr;
        return character != nullptr && character->IsMoving() && character->IsWalking() && CurrentNode() == "WalkDownToTheQuay";
    });
    ExpectNoAllocations(frames);
}

// The first scene's keyed sequences playing with their actors: the bus pulling away from the stop (Pell
// waving, the camera on the crane's path, the vane and the lantern keyed, the brazier's fire burning),
// then the steps (the gull, the monologue, the camera looking down). The first frames of each start its
// events and actors, and the bus's also see the level's loading end and the HUD come in: one-off work.
// The frames after, up to the next node, are counted.
TEST_P(WholeGameFrameAllocationTest, TheFirstScenesSequencesPlaying)
{
    Boot({});
    ASSERT_TRUE(StepUntilNode("BusPullsAway", 10 * c_fps)) << CurrentNode();
    StepTo(m_session->frames() + 37);
    std::vector<CountedFrame> frames = Count(23, [] { return CurrentNode() == "BusPullsAway"; });
    ASSERT_TRUE(StepUntilNode("LookDownTheSteps", 10 * c_fps)) << CurrentNode();
    StepTo(m_session->frames() + 12);
    const std::vector<CountedFrame> steps = Count(16, [] { return CurrentNode() == "LookDownTheSteps"; });
    frames.insert(frames.end(), steps.begin(), steps.end());
    ExpectNoAllocations(frames);
}

INSTANTIATE_TEST_SUITE_P(Log, WholeGameFrameAllocationTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "LogOn" : "LogOff"; });

}  // namespace
