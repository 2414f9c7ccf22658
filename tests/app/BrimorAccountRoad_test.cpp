#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "app/online-server/BrimorOnlineServer.h"
#include "app/online-server/HttpServer.h"
#include "tests/support/BrimorRun.h"
#include "tests/support/LogLines.h"
#include "support/BuildPaths.h"

namespace {

// The member-account road of the sample game against the local online stand-in: the device account
// signs in, the account entry opens the panel, a malformed address is refused, the member logs in,
// and the long-term token is kept for the next start in the protected store only.
class BrimorAccountRoadTest : public PlatformTestFolder
{
protected:
    void SetUp() override
    {
        PlatformTestFolder::SetUp();
        m_server = std::make_unique<BrimorOnlineServer>(BrimorOnlineServer::Options{
            std::string(BRIMOR_SOURCE_DIR) + "/tests/fixtures/online", std::string(BRIMOR_BINARY_DIR) + "/content/StreamingAssets", {}, 0,
            std::chrono::seconds(120), {}});
        ASSERT_TRUE(m_server->Start());
        m_key = m_folder + "/protected.key";
        {
            std::ofstream key(m_key, std::ios::binary);
            key << std::string(32, 'k');
        }
        ::chmod(m_key.c_str(), 0600);
    }

    void TearDown() override
    {
        m_server.reset();
        PlatformTestFolder::TearDown();
    }

    std::string Run(const std::string& arguments, int* exitCode)
    {
        const std::string address = "http://127.0.0.1:" + std::to_string(m_server->Port());
        const std::string command = BrimorTest::BrimorExecutable() + " " + arguments +
                                    " --log --network-reachability lan --content-server " + address + " --online-server " + address +
                                    " --protected-key-file " + m_key + " --content " + BRIMOR_BINARY_DIR + "/content --persistent " +
                                    m_folder + "/persistent 2>&1";
        const BrimorTest::RunResult run = BrimorTest::RunCommand(command);
        *exitCode = run.exitCode;
        return run.output;
    }

    // The files of the persistent folder, other than the protected store, that hold the text.
    std::vector<std::string> PlainFilesHolding(const std::string& text) const
    {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_folder + "/persistent"))
        {
            if (!entry.is_regular_file() || entry.path().filename() == "protectedprefs.bin")
                continue;
            std::ifstream file(entry.path(), std::ios::binary);
            const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            if (content.find(text) != std::string::npos)
                found.push_back(entry.path().string());
        }
        return found;
    }

    std::unique_ptr<BrimorOnlineServer> m_server;
    std::string m_key;
};

// Lines holding the text, other than the input driver's echo of its own script.
std::string GameLinesHolding(const std::string& output, const std::string& text)
{
    std::istringstream lines(output);
    std::string found;
    for (std::string line; std::getline(lines, line);)
        if (line.find(text) != std::string::npos && line.rfind("brimor: input frame ", 0) != 0)
            found += line + "\n";
    return found;
}

TEST_F(BrimorAccountRoadTest, TheMemberLogsInAndTheTokenIsKeptForTheNextStartOnlyInTheProtectedStore)
{
    int exitCode = -1;
    const std::string road =
        Run("--seconds 28 --input " + std::string(BRIMOR_SOURCE_DIR) + "/scripts/input/account.txt", &exitCode);
    ASSERT_EQ(exitCode, 0) << road;
    EXPECT_EQ(BrimorTest::LinesStartingWith(road, {"HalvardAccountUI:", "MainMenuUI:"}),
              "HalvardAccountUI: the log-in form, the switch reads \"New here? Register\"\n"
              "HalvardAccountUI: open, the link state asked\n"
              "HalvardAccountUI: shows \"That e-mail address does not look right.\"\n"
              "HalvardAccountUI: log-in sent\n"
              "HalvardAccountUI: shows \"You are logged in to your Lanternfold Account.\"\n"
              "MainMenuUI: back from the account panel\n")
        << road;
    EXPECT_EQ(BrimorTest::LinesStartingWith(road, {"Error", "error"}), "") << road;

    // The link state is asked for the signed-in device; the refused address never went out, so the
    // one log-in carries the member's address.
    std::vector<std::string> logins;
    for (const BrimorOnlineServer::RecordedRequest& request : m_server->Requests())
        if (request.path == "/mobile/Tyrm_Login")
            logins.push_back(request.query.substr(0, request.query.find("&s_value=")));
    ASSERT_GE(logins.size(), 2u);
    EXPECT_EQ(logins[0], "?s_type=UID");
    EXPECT_EQ(std::count(logins.begin(), logins.end(), "?s_type=Email%2FPassword"), 1);

    for (const char* secret : {"ltt-ferrin-4004", "lamp-and-rope"})
    {
        EXPECT_EQ(GameLinesHolding(road, secret), "") << secret;
        EXPECT_EQ(PlainFilesHolding(secret), std::vector<std::string>{}) << secret;
    }
    ASSERT_TRUE(std::filesystem::exists(m_folder + "/persistent/protectedprefs.bin"));

    // The next start logs the member in with the kept token.
    const size_t before = m_server->Requests().size();
    const std::string next = Run("--seconds 6", &exitCode);
    ASSERT_EQ(exitCode, 0) << next;
    const std::vector<BrimorOnlineServer::RecordedRequest> requests = m_server->Requests();
    EXPECT_TRUE(std::any_of(requests.begin() + static_cast<std::ptrdiff_t>(before), requests.end(),
                            [](const BrimorOnlineServer::RecordedRequest& request) {
                                return request.path == "/mobile/Tyrm_Login" && request.query == "?s_type=LongTermToken&s_value=ltt-ferrin-4004";
                            }))
        << next;
    EXPECT_EQ(GameLinesHolding(next, "ltt-ferrin-4004"), "");
}

// A first run gets the device its identity; the next one, on the same folder, signs in with the stored
// identity once (its start-up requests go before the session, under the access key), asks the member
// service about the link, and says once that the device is signed in.
TEST_F(BrimorAccountRoadTest, ALaterRunSignsInOnceWithTheStoredIdentityAndAsksForTheLink)
{
    int exitCode = -1;
    const std::string first = Run("--seconds 8", &exitCode);
    ASSERT_EQ(exitCode, 0) << first;
    auto count = [this](size_t from, const std::string& path) {
        const std::vector<BrimorOnlineServer::RecordedRequest> requests = m_server->Requests();
        return std::count_if(requests.begin() + static_cast<std::ptrdiff_t>(from), requests.end(),
                             [&path](const BrimorOnlineServer::RecordedRequest& request) { return request.path == path; });
    };
    ASSERT_EQ(count(0, "/mobile/os_GenerateSID"), 1) << first;
    ASSERT_EQ(count(0, "/mobile/os_Authenticate"), 1) << first;

    const size_t before = m_server->Requests().size();
    const std::string next = Run("--seconds 6", &exitCode);
    ASSERT_EQ(exitCode, 0) << next;
    EXPECT_EQ(count(before, "/mobile/os_GenerateSID"), 0) << next;
    EXPECT_EQ(count(before, "/mobile/os_Authenticate"), 1) << next;
    EXPECT_GE(count(before, "/mobile/GetTodaysInfocast"), 1) << next;
    const std::vector<BrimorOnlineServer::RecordedRequest> requests = m_server->Requests();
    EXPECT_TRUE(std::any_of(requests.begin() + static_cast<std::ptrdiff_t>(before), requests.end(),
                            [](const BrimorOnlineServer::RecordedRequest& request) {
                                return request.path == "/mobile/Tyrm_Login" && request.query.rfind("?s_type=UID&", 0) == 0;
                            }))
        << next;
    EXPECT_EQ(GameLinesHolding(next, "OLSManager: the device"), "OLSManager: the device is signed in to the online services\n");
    EXPECT_EQ(BrimorTest::LinesStartingWith(next, {"Error", "error"}), "") << next;
}

// A run that finds a folder where the protected store should be does not make the device a new
// identity: the identifier in the plain store stays as it is, the game's log says the sign-in waits for
// that store, and the next run, with the store back, signs in with the first identity (the stand-in
// takes an access key only for the identifier it was given to).
TEST_F(BrimorAccountRoadTest, AProtectedStoreThatCannotBeReadForOneRunCostsTheDeviceNotItsIdentity)
{
    const std::string persistent = m_folder + "/persistent";
    const std::string store = persistent + "/protectedprefs.bin";
    auto storedUid = [&persistent] {
        std::ifstream file(persistent + "/playerprefs.json", std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const size_t at = text.find("\"s_UID\"");
        const size_t open = text.find('"', text.find(':', at) + 1);
        return at == std::string::npos ? std::string() : text.substr(open + 1, text.find('"', open + 1) - open - 1);
    };
    auto count = [this](size_t from, const std::string& path) {
        const std::vector<BrimorOnlineServer::RecordedRequest> requests = m_server->Requests();
        return std::count_if(requests.begin() + static_cast<std::ptrdiff_t>(from), requests.end(),
                             [&path](const BrimorOnlineServer::RecordedRequest& request) { return request.path == path; });
    };
    int exitCode = -1;
    const std::string first = Run("--seconds 8", &exitCode);
    ASSERT_EQ(exitCode, 0) << first;
    ASSERT_EQ(count(0, "/mobile/os_GenerateSID"), 1) << first;
    const std::string uid = storedUid();
    ASSERT_FALSE(uid.empty()) << first;

    std::filesystem::rename(store, store + ".away");
    std::filesystem::create_directory(store);
    size_t before = m_server->Requests().size();
    const std::string blocked = Run("--seconds 6", &exitCode);
    ASSERT_EQ(exitCode, 0) << blocked;
    EXPECT_EQ(count(before, "/mobile/os_GenerateSID"), 0) << blocked;
    EXPECT_EQ(count(before, "/mobile/os_Authenticate"), 0) << blocked;
    EXPECT_EQ(storedUid(), uid) << blocked;
    const std::string waits = GameLinesHolding(blocked, "the online sign-in waits because");
    EXPECT_EQ(std::count(waits.begin(), waits.end(), '\n'), 1) << blocked;
    EXPECT_NE(waits.find(store), std::string::npos) << blocked;
    EXPECT_TRUE(std::filesystem::is_directory(store));

    std::filesystem::remove(store);
    std::filesystem::rename(store + ".away", store);
    before = m_server->Requests().size();
    const std::string next = Run("--seconds 6", &exitCode);
    ASSERT_EQ(exitCode, 0) << next;
    EXPECT_EQ(count(before, "/mobile/os_GenerateSID"), 0) << next;
    const std::vector<BrimorOnlineServer::RecordedRequest> requests = m_server->Requests();
    EXPECT_TRUE(std::any_of(requests.begin() + static_cast<std::ptrdiff_t>(before), requests.end(),
                            [&uid](const BrimorOnlineServer::RecordedRequest& request) {
                                return request.path == "/mobile/os_Authenticate" && request.query.find("s_uid=" + uid) != std::string::npos;
                            }))
        << next;
    EXPECT_EQ(GameLinesHolding(next, "OLSManager: the device"), "OLSManager: the device is signed in to the online services\n") << next;
    EXPECT_EQ(storedUid(), uid);
}

// A sign-in answered with a redirect that curl reads as another host (one slash after the scheme)
// is refused: the device's access key never reaches that host, its answer is never taken as a
// sign-in, and the game's log says which operation's reply was refused.
TEST_F(BrimorAccountRoadTest, ASignInRedirectedToAnotherHostIsRefusedAndTheKeyStaysHome)
{
    std::mutex lock;
    std::vector<std::string> tickets;
    HttpServer elsewhere([&](const HttpServer::Request& request) {
        {
            std::lock_guard<std::mutex> hold(lock);
            tickets.push_back(request.Header("OS-AuthTicketData"));
        }
        return HttpServer::Reply{200, {{"Content-Type", "application/json"}, {"OS-AuthResponse", "stolen-session"}},
                                 R"({"d":{"SignedIn":true}})"};
    });
    elsewhere.Start(0, std::chrono::minutes(2));
    ASSERT_TRUE(elsewhere.running());
    const std::string fixture = m_folder + "/redirected_os_Authenticate.json";
    std::ofstream(fixture) << R"({"status":307,"headers":{"Location":"http:/127.0.0.1:)" << elsewhere.port()
                           << R"(/mobile/os_Authenticate"},"body":""})";
    ASSERT_TRUE(m_server->OverrideFixture("os_Authenticate", fixture));

    int exitCode = -1;
    const std::string road = Run("--seconds 8", &exitCode);
    ASSERT_EQ(exitCode, 0) << road;
    {
        std::lock_guard<std::mutex> hold(lock);
        EXPECT_EQ(tickets, std::vector<std::string>{}) << road;
    }
    // One refusal for each sign-in: the one at the start goes out only when the suite's first reply is
    // in by then (a matter of the machine's speed), the one at the first reconnection always does.
    const std::string refusal = "OLS: EngineHttpRequest.GetResponse : refused the reply to http://127.0.0.1:" +
                                std::to_string(m_server->Port()) + "/mobile/os_Authenticate: redirect to another host refused\n";
    const std::string refusals = GameLinesHolding(road, "refused the reply to");
    EXPECT_TRUE(refusals == refusal || refusals == refusal + refusal) << road;
    EXPECT_EQ(GameLinesHolding(road, "signed in to the online services"), "") << road;
}

}  // namespace
