/*
 * Exercises the static Output front and the sinks behind it. A call on the front is formatted if
 * it carries arguments and then handed to the one installed sink: a capture that records calls,
 * the default sink, or a recording subclass that keeps the default sink's finished console lines.
 * The installed sink is shared by the whole process, so tests that swap it keep the previous one
 * and put it back as their last step, while CaptureOutput does the same through its scope.
 */
#include "foundation/output/Output.h"

#include "foundation/output/ConsoleOutput.h"
#include "foundation/output/DefaultOutput.h"
#include "support/AllocationCounter.h"
#include "support/CaptureOutput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using CommonTools::DefaultOutput;
using CommonTools::Output;
using BrimorTest::CaptureOutput;
using BrimorTest::CapturedMessage;
using Kind = CapturedMessage::Kind;

namespace {

// Keeps the console lines the default sink formats, by kind.
class RecordingDefaultOutput : public DefaultOutput {
public:
    struct Line {
        char level;  // 'P'lain, 'W'arning, 'E'rror
        std::string text;
        bool operator==(const Line&) const = default;
    };
    std::vector<Line> lines;
    // It stores the lines, so it keeps messages (the player build's sink keeps none).
    bool KeepsMessages() const override { return true; }

protected:
    // The view is copied into a string because the text it points to may be gone once the call
    // returns.
    void ConsoleLog(std::string_view line) override { lines.push_back({'P', std::string(line)}); }
    void ConsoleLogWarning(std::string_view line) override { lines.push_back({'W', std::string(line)}); }
    void ConsoleLogError(std::string_view line) override { lines.push_back({'E', std::string(line)}); }
};

} // namespace

TEST(Output, InstanceMakesOneDefaultSinkOnFirstUse)
{
    // SetInstance hands back the sink it replaces. Holding on to it keeps it alive until the last
    // line of the test installs it again.
    auto previous = Output::SetInstance(nullptr);
    CommonTools::IOutput& first = Output::Instance();
    EXPECT_NE(dynamic_cast<DefaultOutput*>(&first), nullptr);
    EXPECT_EQ(&first, &Output::Instance());

    // Setting none makes the next use create a fresh default sink.
    auto made = Output::SetInstance(nullptr);
    // made still owns the first sink, so comparing addresses is valid here and the fresh sink
    // created below cannot land on the same address.
    EXPECT_EQ(made.get(), &first);
    EXPECT_NE(dynamic_cast<DefaultOutput*>(&Output::Instance()), nullptr);
    Output::SetInstance(std::move(previous));
}

// The player build's sink keeps nothing, so text made only to be logged can be left unmade; the
// terminal's and a capture keep what they get.
TEST(Output, KeepsMessagesOnlyWhereTheSinkKeepsThem)
{
    auto previous = Output::SetInstance(nullptr);
    EXPECT_FALSE(Output::KeepsMessages());
    // The three null arguments are never put to use here: the test asks this sink whether it keeps
    // messages and sends it none.
    Output::SetInstance(std::make_unique<CommonTools::ConsoleOutput>(nullptr, nullptr, nullptr));
    EXPECT_TRUE(Output::KeepsMessages());
    {
        // The inner block ends the capture, which puts the console sink back, before the test
        // restores its own previous sink. Restoring in the other order would let the capture
        // overwrite it.
        CaptureOutput capture;
        EXPECT_TRUE(Output::KeepsMessages());
    }
    Output::SetInstance(std::move(previous));
}

TEST(Output, FrontPassesEachOperationToItsSinkSlot)
{
    CaptureOutput output;
    Output::ErrorMsg("e");
    Output::GreenMsg("g");
    Output::WarningMsg("w");
    Output::ErrorDialog("title", "text");
    Output::Msg("m");
    Output::FlushOutput();
    Output::StatusMsg("s");
    Output::InfoLabel("i");
    Output::ClearText();
    Output::Msg("");

    // ErrorDialog takes the title first, but a captured message lists its text before its title.
    // The message calls arrive with newLine true although the caller passes no flag; the other
    // kinds record false.
    const std::vector<CapturedMessage> expected = {
        {Kind::ErrorMsg, "e", "", true},       {Kind::GreenMsg, "g", "", true},
        {Kind::WarningMsg, "w", "", true},     {Kind::ErrorDialog, "text", "title", false},
        {Kind::Msg, "m", "", true},            {Kind::FlushOutput, "", "", false},
        {Kind::StatusMsg, "s", "", false},     {Kind::InfoLabel, "i", "", false},
        {Kind::ClearText, "", "", false},      {Kind::Msg, "", "", true},
    };
    const std::vector<CapturedMessage> got = output.Messages();
    // A differing count has to stop the test here, since the loop indexes got by the size of
    // expected.
    ASSERT_EQ(got.size(), expected.size()) << output.Dump();
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(got[i].kind, expected[i].kind) << i;
        EXPECT_EQ(got[i].text, expected[i].text) << i;
        EXPECT_EQ(got[i].title, expected[i].title) << i;
        EXPECT_EQ(got[i].newLine, expected[i].newLine) << i;
    }
}

TEST(Output, PatternsAreFormattedButPlainTextIsTakenAsItStands)
{
    CaptureOutput output;
    // Arguments are picked by position and may be of mixed type: 2 fills {0} and "bundles" fills
    // {1}.
    Output::ErrorMsg("Loader.Load: {0} of {1} failed", 2, "bundles");
    Output::WarningMsg("{0}/{1}.lsb", "EN", "global");
    // Without arguments the text is not read as a pattern, so braces that would not form a valid
    // placeholder come through unchanged.
    Output::Msg("{not a pattern}");
    EXPECT_EQ(output.Errors(), std::vector<std::string>{"Loader.Load: 2 of bundles failed"});
    EXPECT_EQ(output.Warnings(), std::vector<std::string>{"EN/global.lsb"});
    EXPECT_EQ(output.Infos(), std::vector<std::string>{"{not a pattern}"});
}

TEST(Output, BailMsgReportsThenRaisesWithTheSameText)
{
    CaptureOutput output;
    try {
        Output::BailMsg("Error with protobuf indexing");
        // Reached only if BailMsg comes back without throwing; FAIL then ends the test, so the
        // catch block cannot be skipped unnoticed.
        FAIL() << "BailMsg returned";
    } catch (const Output::BailException& e) {
        EXPECT_EQ(e.Message(), "Error with protobuf indexing");
        EXPECT_STREQ(e.what(), "Error with protobuf indexing");
    }
    EXPECT_EQ(output.Errors(), std::vector<std::string>{"Error with protobuf indexing"});
    EXPECT_THROW(Output::BailMsg("class {0} out of order", 7), Output::BailException);
    // The exception from the line above was swallowed by EXPECT_THROW, so this shows that the
    // formatted text was reported before the throw.
    EXPECT_TRUE(output.HasError("class 7 out of order"));
    EXPECT_TRUE(Output::BailException().Message().empty());
}

TEST(Output, CaptureRestoresThePreviousSink)
{
    // Instance creates a sink if there is none, so before points to a real object that the capture
    // must bring back, not to an equal copy.
    CommonTools::IOutput* before = &Output::Instance();
    {
        CaptureOutput output;
        EXPECT_NE(&Output::Instance(), before);
        // Code under test replacing the sink must not break the capture's record.
        Output::SetInstance(std::make_unique<DefaultOutput>());
        Output::Msg("lost to the default sink");
        EXPECT_EQ(output.Count(), 0u);
    }
    EXPECT_EQ(&Output::Instance(), before);
}

TEST(DefaultOutput, FormatsEachKindOfLineWithItsPrefix)
{
    // One row per operation: a captureless lambda, which converts to a plain function pointer, and
    // the lines it should produce. An empty list means that the call must print nothing.
    struct Case {
        const char* name;
        void (*send)(DefaultOutput&);
        std::vector<RecordingDefaultOutput::Line> lines;
    };
    const Case cases[] = {
        {"ErrorMsg", [](DefaultOutput& o) { o.ErrorMsg("x", true); }, {{'E', "x"}}},
        {"WarningMsg", [](DefaultOutput& o) { o.WarningMsg("x", false); }, {{'W', "x"}}},
        {"Msg", [](DefaultOutput& o) { o.Msg("x", true); }, {{'P', "x"}}},
        {"GreenMsg", [](DefaultOutput& o) { o.GreenMsg("x", true); }, {{'P', "<color=#0000f000>x</color>"}}},
        {"StatusMsg", [](DefaultOutput& o) { o.StatusMsg("x"); }, {{'P', "Status: x"}}},
        {"InfoLabel", [](DefaultOutput& o) { o.InfoLabel("x"); }, {{'P', "Info: x"}}},
        {"ErrorDialog", [](DefaultOutput& o) { o.ErrorDialog("T", "x"); }, {{'E', "Dialog: T"}, {'E', "Dialog: x"}}},
        {"StatusMsg empty", [](DefaultOutput& o) { o.StatusMsg(""); }, {{'P', "Status: "}}},
        {"GreenMsg empty", [](DefaultOutput& o) { o.GreenMsg("", true); }, {{'P', "<color=#0000f000></color>"}}},
        {"FlushOutput", [](DefaultOutput& o) { o.FlushOutput(); }, {}},
        {"ClearText", [](DefaultOutput& o) { o.ClearText(); }, {}},
    };
    for (const Case& c : cases) {
        // A new sink for each row keeps the lines of one case out of the next comparison.
        RecordingDefaultOutput sink;
        c.send(sink);
        EXPECT_EQ(sink.lines, c.lines) << c.name;
    }
}

TEST(DefaultOutput, APatternForASinkThatKeepsNothingIsNotFormatted)
{
    // The player build's sink drops every line: a pattern message costs it no text at all.
    auto previous = Output::SetInstance(std::make_unique<DefaultOutput>());
    // Forty characters exceed the inline buffer of the common std::string implementations, so
    // copying the name into a message would allocate and be counted. The string is built before
    // the counter starts, so its own allocation is left out.
    const std::string name(40, 'x');
    {
        BrimorTest::AllocationCounter counter;
        Output::Msg("Backtalk: {0} loses a point at {1}", name, 3);
        Output::WarningMsg("{0} took {1} ms", name, 12);
        EXPECT_EQ(counter.count(), 0);
    }
    Output::SetInstance(std::move(previous));
}

TEST(DefaultOutput, IsReachedThroughTheFront)
{
    auto previous = Output::SetInstance(std::make_unique<RecordingDefaultOutput>());
    // The cast relies on the sink installed one line earlier. The reference must not be used after
    // the last line, which takes that sink out again.
    auto& sink = static_cast<RecordingDefaultOutput&>(Output::Instance());
    Output::GreenMsg("load took {0} ms", 12);
    const std::vector<RecordingDefaultOutput::Line> expected = {{'P', "<color=#0000f000>load took 12 ms</color>"}};
    // The placeholder is filled first and the colour tags are put around the result. The recording
    // sink reports that it keeps messages, so the pattern is not skipped.
    EXPECT_EQ(sink.lines, expected);
    Output::SetInstance(std::move(previous));
}
