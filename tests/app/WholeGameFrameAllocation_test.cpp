// The whole game's steady frames allocate nothing: the harbour's first scene hosted in-process exactly as
// the executable runs it (the built content, a fresh save folder, scripted input), brought to a state,
// warmed up, then stepped under the allocation counter. Each subsystem's own test proves its warm frame
// alone; this one catches what only the assembled game does every frame (a late step resizing buffers,
// a poll building a text, an animation cloning a state). The counter sees operator new, malloc and its
// kin and the physics and navigation libraries' allocators, on the main thread (under AddressSanitizer
// not malloc: support/AllocationCounter.h says why). With BRIMOR_ALLOCATION_BACKTRACE=1 each counted
// allocation prints its call stack.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "story/Sequence.h"
#include "story/SequenceGraphObject.h"
#include "support/AllocationCounter.h"
#include "support/BuildPaths.h"
#include "support/ResetGameStatics.h"
#include "save/NotificationManager.h"
#include "timeline/Timeline.h"
#include "timeline/TimelineManager.h"
#include "ui/hub/BrimorUI.h"

using namespace QuorvEngine;

namespace {

constexpr int32_t c_fps = 30;
// The game's start-up work runs on a clock of its own from the first frame: the notification channels
// registered, the old reminders cleared, the new ones scheduled last.
constexpr int64_t c_startUpWorkFrames = static_cast<int64_t>(NotificationManager::c_scheduleAfterSeconds * c_fps) + 1;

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

class WholeGameFrameAllocationFixture : public ::testing::Test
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

    bool logOn() const { return m_logOn; }

    // The harbour's first scene played from the command line, as `brimor -playLevel E1_S01_A` starts it,
    // with the log on or off as m_logOn says.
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

    // The sequence the current node plays, or none.
    static PlotloomData::Sequence* CurrentSequence()
    {
        GameMaster* master = GameMaster::Instance();
        if (master == nullptr || !master->m_graphManager)
            return nullptr;
        auto* node = QuorvEngine::AsRegistered<PlotloomData::GraphObjects::SequenceGraphObject>(master->m_graphManager->CurrentGraphNode());
        return node != nullptr ? node->sequence() : nullptr;
    }

    // The timeline playing the sequence (its own, or the main one), or none while it is not playing.
    static Timeline* PlayingTimeline(PlotloomData::Sequence* sequence)
    {
        Timeline* timeline = sequence != nullptr ? TimelineManager::GetTimeline(sequence) : nullptr;
        return timeline != nullptr && timeline->Playing() ? timeline : nullptr;
    }

    // The second half of the sequence that node `name` plays, one frame at a time under the counter,
    // up to the sequence's end. Its first half starts its events and actors (and, at its start, the
    // level's loading may still be ending): one-off work. A frame in which one of its events starts
    // does that event's one-off work too (a window shown, a sound started) and is left out; so is the
    // frame that ends the sequence, which starts the next node. The halves and the events' starts are
    // the sequence's own, read from the story data.
    std::vector<CountedFrame> CountSecondHalfOf(std::string_view name)
    {
        std::vector<CountedFrame> frames;
        if (!StepUntilNode(name, m_session->frames() + 20 * c_fps))
        {
            ADD_FAILURE() << "the node " << name << " did not come; at " << CurrentNode();
            return frames;
        }
        PlotloomData::Sequence* sequence = CurrentSequence();
        if (sequence == nullptr)
        {
            ADD_FAILURE() << name << " plays no sequence";
            return frames;
        }
        const float half = (sequence->sequenceStartTime + sequence->sequenceEndTime) / 2.0f;
        std::vector<float> starts;
        for (const auto& [owner, events] : sequence->timelineEventsPerSceneObject)
            for (const auto& event : events)
                if (event)
                    starts.push_back(event->activeStartTime());
        const int64_t limit = m_session->frames() + 20 * c_fps;
        Timeline* timeline = nullptr;
        while (CurrentNode() == name && m_session->frames() < limit &&
               ((timeline = PlayingTimeline(sequence)) == nullptr || timeline->CurrentTime() < half))
            m_session->Step();
        if (timeline == nullptr || CurrentNode() != name)
        {
            ADD_FAILURE() << name << " ended or never played before the middle of its sequence, at " << half << " s";
            return frames;
        }
        frames.reserve(static_cast<size_t>(c_fps * (sequence->sequenceEndTime - half)) + 1);
        static const bool traced = std::getenv("BRIMOR_ALLOCATION_BACKTRACE") != nullptr;
        while (m_session->frames() < limit)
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
            if (CurrentNode() != name || PlayingTimeline(sequence) != timeline)
                break;
            // The clock's sum of frame steps lands a hair either side of a start that lies on a frame
            // (the events allow for that); a start that near the frame's ends counts as this frame's.
            constexpr float c_slack = 0.001f;
            const float before = timeline->PreviousTime();
            const float now = timeline->CurrentTime();
            if (std::none_of(starts.begin(), starts.end(), [&](float start) { return start > before - c_slack && start <= now + c_slack; }))
                frames.push_back(frame);
        }
        return frames;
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
    // is made when it is written, and only then); a frame that writes one may allocate for it, and is
    // not held to anything. Either way a count says something only when at least `needed` frames are
    // held to nothing.
    void ExpectNoAllocations(const std::vector<CountedFrame>& frames, int64_t needed)
    {
        int64_t allocations = 0;
        int64_t held = 0;
        for (const CountedFrame& frame : frames)
            if (!logOn() || frame.lines == 0)
            {
                allocations += frame.allocations;
                ++held;
            }
        EXPECT_EQ(allocations, 0) << DescribeAllocatingFrames(frames);
        EXPECT_GE(held, needed) << "of " << frames.size() << " counted frames only " << held << " wrote no log line";
        if (logOn())
        {
            EXPECT_GT(m_lines, 0) << "the log is on, yet the game wrote no line";
        }
    }

    bool m_logOn = false;
    std::string m_folder;
    std::unique_ptr<BrimorSession> m_session;
    int64_t m_lines = 0;
};

// The waiting and walking states, with the log off and on.
class WholeGameFrameAllocationTest : public WholeGameFrameAllocationFixture, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        m_logOn = GetParam();
        WholeGameFrameAllocationFixture::SetUp();
    }
};

// The sequences, with the log off only: with it on, every frame of a sequence writes a line (its events'
// debug traces among them), so none would be held to anything.
class WholeGameSequenceFrameAllocationTest : public WholeGameFrameAllocationFixture
{
};

// No input: the two options of the harbour choice stay up at the foot of the steps. Counted from the
// first frame after the choice is up and the start-up work is done, for half a minute: the gull's
// behaviour goes round its entries many times over, in whatever order it draws them.
TEST_P(WholeGameFrameAllocationTest, WaitingAtTheHarbourChoice)
{
    Boot({});
    ASSERT_TRUE(StepUntilNode("AskAboutTheFerry", 10 * c_fps)) << CurrentNode();
    StepTo(std::max(m_session->frames() + 1, c_startUpWorkFrames));
    const std::vector<CountedFrame> frames = Count(30 * c_fps, [] { return CurrentNode() == "AskAboutTheFerry"; });
    ExpectNoAllocations(frames, 20 * c_fps);
}

// The quay's free roam after the choice: the touch HUD's move stick walks her up the quay past its
// emitters, into its room of sounds and the mooring post's reach, short of the gate, then down and up
// again. The first way up and down warms the roam; the three after it are counted, walking all the
// while.
TEST_P(WholeGameFrameAllocationTest, WalkingUpAndDownTheQuay)
{
    constexpr double c_firstWayUp = 31.0;
    constexpr double c_wayUpAndDown = 5.0;
    constexpr int32_t c_ways = 4;
    InputScript script;
    script.AtTime(8.0).KeyPress(KeyCode::D).AtTime(8.1).KeyRelease(KeyCode::D);
    script.AtTime(28.0).TouchBegan(0, 257, 217).AtTime(28.1).TouchMoved(0, 257, 329);
    // Up the quay for 2.5 s, down for 2.5 s, four times over.
    for (int32_t way = 0; way < c_ways; ++way)
    {
        const double at = c_firstWayUp + way * c_wayUpAndDown;
        script.AtTime(at).TouchMoved(0, 257, 105).AtTime(at + c_wayUpAndDown / 2).TouchMoved(0, 257, 329);
    }
    const double end = c_firstWayUp + c_ways * c_wayUpAndDown;
    script.AtTime(end).TouchEnded(0);
    Boot(std::move(script));
    ASSERT_TRUE(StepUntilNode("WalkDownToTheQuay", 28 * c_fps)) << CurrentNode();
    StepTo(static_cast<int64_t>((c_firstWayUp + c_wayUpAndDown) * c_fps));
    // Up to the frame before the stick lets go.
    const int32_t counted = static_cast<int32_t>((c_ways - 1) * c_wayUpAndDown * c_fps) - 1;
    const std::vector<CountedFrame> frames = Count(counted, [] {
        const CharController* character = GameMaster::Instance() != nullptr ? GameMaster::Instance()->mainCharacter() : nullptr;
        return character != nullptr && character->IsMoving() && character->IsWalking() && CurrentNode() == "WalkDownToTheQuay";
    });
    ExpectNoAllocations(frames, 5 * c_fps);
}

// The first scene's keyed sequences playing with their actors: the bus pulling away from the stop (Pell
// pacing, the camera on the crane's path, the vane and the lantern keyed), then the steps (the gull, the
// monologue, Pell stepping to the ramp, the brazier's fire burning). The second half of each is counted.
TEST_F(WholeGameSequenceFrameAllocationTest, TheFirstScenesSequencesPlaying)
{
    Boot({});
    const std::vector<CountedFrame> bus = CountSecondHalfOf("BusPullsAway");
    ExpectNoAllocations(bus, 10);
    const std::vector<CountedFrame> steps = CountSecondHalfOf("LookDownTheSteps");
    ExpectNoAllocations(steps, 10);
}

INSTANTIATE_TEST_SUITE_P(Log, WholeGameFrameAllocationTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "LogOn" : "LogOff"; });

}  // namespace
