// The game's options as the parser takes them: a value outside an option's list or form, and an option
// that acts only beside another, are refused with the reason; what it takes is what the run gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/brimor/BrimorOptions.h"

namespace {

struct OptionCase
{
    std::vector<std::string> args;
    // Empty: the line is taken. Otherwise the start of the reason it is refused with.
    std::string refused;
};

TEST(BrimorOptions, AValueOutsideAnOptionsListOrFormIsRefusedWithTheReason)
{
    const std::vector<OptionCase> cases = {
        // Lists of names.
        {{"--network-reachability", "wifi"}, "--network-reachability needs lan|carrier|none, not wifi"},
        {{"--network-reachability", "carrier"}, ""},
        {{"--games-service-sign-in", "maybe"}, "--games-service-sign-in needs succeed|fail, not maybe"},
        {{"--games-service-sign-in", "fail"}, ""},
        {{"--target", "tools"}, "--target needs tool|game|prototype, not tools"},
        {{"--target", "prototype"}, ""},
        // Only a whole name of the list: not the start of one, nor one with more after it.
        {{"--target", "to"}, "--target needs tool|game|prototype, not to"},
        {{"--target", "tool "}, "--target needs tool|game|prototype, not tool "},
        {{"--network-reachability", "carrier|none"}, "--network-reachability needs lan|carrier|none, not carrier|none"},
        {{"--target", "tool", "--tool-camera", "orbit"}, "--tool-camera needs workspace, not orbit"},
        {{"--network-reachability", ""}, "--network-reachability needs lan|carrier|none, not an empty value"},
        // Options that act only beside another.
        {{"--tool-camera", "workspace"}, "--tool-camera workspace needs --target tool"},
        {{"--tool-camera", "workspace", "--target", "game"}, "--tool-camera workspace needs --target tool"},
        {{"--tool-camera", "workspace", "--target", "tool"}, ""},
        {{"-playSeconds", "3"}, "-playSeconds needs -playLevel"},
        {{"-playLevel", "E1_S01_A", "-playSeconds", "3"}, ""},
        {{"-playLevel", "E1_S01_A", "-playSeconds", "0"}, ""},
        {{"-playLevel", "E1_S01_A", "-playSeconds", "abc"}, "-playSeconds needs S, not abc (a number of seconds, 0 or more)"},
        {{"-playLevel", "E1_S01_A", "-playSeconds", "-2"}, "-playSeconds needs S, not -2"},
        {{"-playLevel", "E1_S01_A", "-playSeconds", "1e39"}, "-playSeconds needs S, not 1e39"},
        // Addresses.
        {{"--content-server", "ftp://cdn.example.com"}, "--content-server needs URL, not ftp://cdn.example.com (an http or https address"},
        {{"--content-server", "cdn.example.com"}, "--content-server needs URL, not cdn.example.com"},
        {{"--content-server", "http://"}, "--content-server needs URL, not http://"},
        {{"--content-server", "http://:8080/episodes"}, "--content-server needs URL, not http://:8080/episodes"},
        {{"--content-server", "http://cdn.example.com:99999"}, "--content-server needs URL, not http://cdn.example.com:99999"},
        {{"--content-server", "http://cdn.example.com/a b"}, "--content-server needs URL, not http://cdn.example.com/a b"},
        {{"--content-server", "https://cdn.example.com/episodes/"}, ""},
        {{"--content-server", "http://127.0.0.1:8080"}, ""},
        {{"--online-server", "http://api.example.com"}, "--online-server needs URL, not http://api.example.com (an https address, or http to a loopback host)"},
        {{"--online-server", "https://:443"}, "--online-server needs URL, not https://:443"},
        {{"--online-server", "http://127.0.0.1:port"}, "--online-server needs URL, not http://127.0.0.1:port"},
        {{"--online-server", "http://me@127.0.0.1"}, "--online-server needs URL, not http://me@127.0.0.1"},
        // A user part, refused for itself: each of these is taken without it.
        {{"--online-server", "http://user@127.0.0.1:8080"}, "--online-server needs URL, not http://user@127.0.0.1:8080"},
        {{"--online-server", "https://user@api.example.com"}, "--online-server needs URL, not https://user@api.example.com"},
        {{"--content-server", "http://user@127.0.0.1:8080"}, "--content-server needs URL, not http://user@127.0.0.1:8080"},
        {{"--online-server", "http://127.0.0.1:8080"}, ""},
        // A loopback address only as the transport reads it: a part with a leading zero makes it a
        // host name to look up.
        {{"--online-server", "http://127.0.0.08:1"}, "--online-server needs URL, not http://127.0.0.08:1"},
        {{"--online-server", "http://127.000.0.1"}, "--online-server needs URL, not http://127.000.0.1"},
        {{"--online-server", "http://0127.0.0.1"}, "--online-server needs URL, not http://0127.0.0.1"},
        {{"--online-server", "http://127.0.0.8:1"}, ""},
        {{"--online-server", "http://127.0.0.0:1"}, ""},
        {{"--online-server", "https://api.example.com"}, ""},
        {{"--online-server", "http://127.0.0.1:9000/"}, ""},
        {{"--online-server", "http://[::1]:9000"}, ""},
        // Numbers.
        {{"--seconds", "abc"}, "--seconds needs S, not abc (a number of seconds that makes at least one frame"},
        {{"--seconds", "-1"}, "--seconds needs S, not -1"},
        {{"--seconds", "0"}, "--seconds needs S, not 0"},
        {{"--seconds", "0.01"}, "--seconds needs S, not 0.01"},
        {{"--seconds", "inf"}, "--seconds needs S, not inf"},
        {{"--seconds", "nan"}, "--seconds needs S, not nan"},
        {{"--seconds", "1e300"}, "--seconds needs S, not 1e300"},
        {{"--seconds", "20.5"}, ""},
        {{"--frames", "0"}, "--frames needs N, not 0 (a whole number of frames, at least 1)"},
        {{"--frames", "-3"}, "--frames needs N, not -3"},
        {{"--frames", "2.5"}, "--frames needs N, not 2.5"},
        {{"--frames", "1e3"}, "--frames needs N, not 1e3"},
        {{"--frames", "99999999999999999999"}, "--frames needs N, not 99999999999999999999"},
        {{"--frames", "3"}, ""},
        // Paths and keys that are there only in name.
        {{"--persistent", ""}, "--persistent needs DIR, not an empty value"},
        {{"--content", ""}, "--content needs DIR, not an empty value"},
        {{"--protected-key-file", ""}, "--protected-key-file needs FILE, not an empty value"},
        {{"-playLevel", ""}, "-playLevel needs KEY, not an empty value"},
        // Options given twice, or two that set the same thing: one would be passed over.
        {{"--target", "tool", "--target", "game"}, "--target is given twice (tool, then game): give it once"},
        {{"--frames", "10", "--seconds", "2"}, "--frames 10 and --seconds 2 both set the run's length: give one of them"},
        {{"--seconds", "2", "--frames", "10"}, "--seconds 2 and --frames 10 both set the run's length: give one of them"},
        {{"--frames", "10", "--frames", "10"}, "--frames is given twice (10, then 10)"},
        {{"--ui-picture", "a.png", "--tool-picture", "b.png"}, "--ui-picture a.png and --tool-picture b.png both set the picture's file"},
        {{"--persistent", "a", "--log", "--persistent", "b"}, "--persistent is given twice (a, then b)"},
        {{"--content", "a", "--content", "b"}, "--content is given twice"},
        {{"-playLevel", "E1_S01_A", "-playLevel", "E2_S01_ABC"}, "-playLevel is given twice"},
        {{"--protected-key-file", "a", "--protected-key-file", "b"}, "--protected-key-file is given twice"},
        {{"--log", "--frames", "3", "--log"}, ""},
        {{"--frames", "3", "--persistent", "a", "--content", "b", "--input", "c", "--ui-picture", "d"}, ""},
        // What the user typed is echoed with its control characters escaped.
        {{"--target", "to\x1b[2J"}, "--target needs tool|game|prototype, not to\\x1B[2J"},
        {{"--\x1b[31mframes", "3"}, "unknown option --\\x1B[31mframes"},
        {{"--content", "a\nb", "--content", "c"}, "--content is given twice (a\\nb, then c)"},
        // No value, or no option at all.
        {{"--frames"}, "--frames needs N"},
        {{"--second", "5"}, "unknown option --second"},
        {{}, ""},
    };
    for (const OptionCase& c : cases)
    {
        std::string line;
        for (const std::string& arg : c.args)
            line += " [" + arg + "]";
        SCOPED_TRACE(line);
        BrimorOptions options;
        std::string refused;
        const BrimorOptions::Parsed parsed = BrimorOptions::Parse(c.args, options, refused);
        EXPECT_EQ(parsed, c.refused.empty() ? BrimorOptions::Parsed::kRun : BrimorOptions::Parsed::kRefused) << refused;
        if (!c.refused.empty())
        {
            EXPECT_EQ(refused.rfind(c.refused, 0), 0u) << refused;
        }
    }
}

TEST(BrimorOptions, WhatIsTakenIsWhatTheRunGets)
{
    BrimorOptions options;
    std::string refused;
    ASSERT_EQ(BrimorOptions::Parse({"--seconds", "20.5", "--target", "tool", "--tool-camera", "workspace", "--log", "--tool-picture", "/tmp/a.png"},
                                   options, refused),
              BrimorOptions::Parsed::kRun)
        << refused;
    EXPECT_EQ(options.frames, 615);
    EXPECT_EQ(options.target, GameMaster::eBuildTarget::kToolViewer);
    EXPECT_TRUE(options.workspaceCamera);
    EXPECT_TRUE(options.log);
    EXPECT_TRUE(options.pictureLines);
    EXPECT_EQ(options.uiPictureFile, "/tmp/a.png");
    // The least that makes one frame, and a whole count of frames.
    ASSERT_EQ(BrimorOptions::Parse({"--seconds", "0.02"}, options, refused), BrimorOptions::Parsed::kRun) << refused;
    EXPECT_EQ(options.frames, 1);
    ASSERT_EQ(BrimorOptions::Parse({"--frames", "260"}, options, refused), BrimorOptions::Parsed::kRun) << refused;
    EXPECT_EQ(options.frames, 260);
    // --help wins over what follows it, and the usage names every option with its values.
    EXPECT_EQ(BrimorOptions::Parse({"--help", "--frames", "0"}, options, refused), BrimorOptions::Parsed::kHelp);
    EXPECT_EQ(BrimorOptions::Parse({"-h"}, options, refused), BrimorOptions::Parsed::kHelp);
    const std::string usage = BrimorOptions::Usage();
    for (const char* named : {"usage: brimor [--frames N]", "[--network-reachability lan|carrier|none]", "[--games-service-sign-in succeed|fail]",
                              "[--tool-camera workspace]", "[-playSeconds S]", "[--help]"})
        EXPECT_NE(usage.find(named), std::string::npos) << named << "\n" << usage;
}

}  // namespace
