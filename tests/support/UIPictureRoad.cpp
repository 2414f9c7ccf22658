/*
 * Plays the game as a separate process, by road script and command line, and hands back the
 * picture it saved of its last frame. An optional loopback server is started first and its address
 * goes into the command. An optional full playthrough then fills the save folder that the pictured
 * run reads. Extra input is merged with the road into a new script in the test's folder, so the
 * road on disk stays as it is.
 */
#include "support/UIPictureRoad.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <vector>

#include "app/online-server/BrimorOnlineServer.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/ImageConversion.h"
#include "support/BrimorRun.h"
#include "support/BuildPaths.h"

namespace BrimorTest {

namespace {

// The time of a road's line in seconds ("12.5s"), or of a frame ("1"), at 30 frames a second.
double LineTime(const std::string& line)
{
    const double value = std::strtod(line.c_str(), nullptr);
    // Only an s straight after the number means seconds: "45s" gives 45, while "45" or "45 ..."
    // counts frames and gives 45 / 30 = 1.5.
    const size_t end = line.find_first_not_of("0123456789.");
    return end != std::string::npos && line[end] == 's' ? value : value / 30.0;
}

}  // namespace

std::string WithLines(const std::string& road, const std::string& lines)
{
    std::vector<std::string> added;
    std::istringstream more(lines);
    for (std::string line; std::getline(more, line);)
        added.push_back(line);
    std::string out;
    size_t next = 0;
    std::istringstream in(road);
    for (std::string line; std::getline(in, line);)
    {
        const bool timed = !line.empty() && line[0] >= '0' && line[0] <= '9';
        // Only the next added line is compared, so the added lines must be in time order
        // themselves. On equal times the road's own line comes first: an added "2s" lands after
        // the road's "60" and before its "3s".
        while (timed && next < added.size() && LineTime(added[next]) < LineTime(line))
            out += added[next++] + "\n";
        out += line + "\n";
    }
    while (next < added.size())
        out += added[next++] + "\n";
    return out;
}

void TakeUIPicture(const UIPictureRoad& road, const std::string& folder, QuorvEngine::Texture2D& picture)
{
    std::string server;
    // Declared out here so that the server outlives the block that starts it and still answers
    // during both runs below.
    std::unique_ptr<BrimorOnlineServer> content;
    if (road.serve)
    {
        content = std::make_unique<BrimorOnlineServer>(BrimorOnlineServer::Options{
            std::string(BRIMOR_SOURCE_DIR) + "/tests/fixtures/online", std::string(BRIMOR_BINARY_DIR) + "/content/StreamingAssets", {}, 0,
            std::chrono::seconds(120), {}});
        ASSERT_TRUE(content->Start());
        const std::string address = "http://127.0.0.1:" + std::to_string(content->Port());
        server = " --content-server " + address + (road.online ? " --online-server " + address : std::string());
    }
    const std::string game =
        BrimorExecutable() + server + " --content " + BRIMOR_BINARY_DIR + "/content --persistent " + folder + "/persistent ";
    if (road.afterTheWholeRoad)
    {
        const RunResult whole = RunCommand(game + "--seconds 86 --network-reachability lan --input " + RoadScript("whole-road.txt") + " 2>&1");
        ASSERT_EQ(whole.exitCode, 0) << whole.output;
    }
    std::string input;
    if (!road.road.empty())
        input = RoadScript(road.road);
    if (!road.moreInput.empty())
    {
        std::vector<uint8_t> bytes;
        if (!input.empty())
        {
            ASSERT_TRUE(QuorvEngine::FileSystem::ReadAllBytes(input, bytes));
        }
        // Without a road the bytes are empty, and the merged script is the extra input alone.
        input = folder + "/road.txt";
        ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllText(input, WithLines(std::string(bytes.begin(), bytes.end()), road.moreInput)));
    }
    const std::string path = folder + "/screen.png";
    const RunResult run =
        RunCommand(game + road.arguments + (input.empty() ? std::string() : " --input " + input) + " --ui-picture " + path + " 2>&1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(QuorvEngine::FileSystem::ReadAllBytes(path, bytes));
    ASSERT_TRUE(QuorvEngine::ImageConversion::LoadPNG(picture, bytes, "screen.png"));
    ASSERT_EQ(picture.width, 1920);
    ASSERT_EQ(picture.height, 1080);
}

}  // namespace BrimorTest
