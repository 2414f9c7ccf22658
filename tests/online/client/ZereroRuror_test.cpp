#include "online/client/ZereroRuror.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "online/client/AuthenticationManager.h"
#include "online/client/HttpManager.h"
#include "online/client/OSUtils.h"
#include "online/client/SvcOp.h"
#include "online/client/TransportProtocolClient.h"
#include "support/AllocationCounter.h"
#include "tests/online/client/OnlineTestSupport.h"

using namespace Kelvane;
using namespace OnlineTest;

namespace {
using ZereroRurorTest = OnlineClientTest;
}

TEST_F(ZereroRurorTest, StartUpSendsOneDescriptionRequestWithTheFirstSeventeenRowsInOrder)
{
    UseServer();
    config.isFinal = true;  // rows 23 to 25 are for builds that are not final
    bool succeeded = false;
    suite().Initialize(&config, [&](const ResponseContextPtr& response) { succeeded = response && response->IsSuccessful(); }, {});
    ASSERT_TRUE(FramesUntil([&] { return succeeded; }));
    EXPECT_TRUE(suite().IsInitialized());
    EXPECT_EQ(suite().MetaInformation().Country, "GB");
    EXPECT_EQ(suite().MetaInformation().OperationCount(), 14u);
    EXPECT_TRUE(suite().MetaInformation().AcceptsGzip);
    EXPECT_GE(suite().GetServerTime(), 1767225600000);  // the reply may come within the same millisecond
    EXPECT_EQ(suite().MetricAppender()->PruneNames(), (std::vector<std::string>{"Heartbeat", "DebugTrace"}));

    auto requests = server->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/mobile/os_GetServiceInfo");
    EXPECT_EQ(requests[0].query, "");
    const std::vector<std::string> rows = {"Accept", "Cache-Control", "OS-Platform", "OS-System", "OS-OSVersion", "OS-Build",
                                           "OS-PID", "DataServiceVersion", "MaxDataServiceVersion", "OS-Progress", "OS-XYZ",
                                           "OS-Zone", "OS-STime", "OS-UID", "OS-SID", "OS-Locale", "OS-GTime"};
    std::vector<std::string> sent;
    for (const auto& [name, value] : requests[0].headers)
        if (name.compare(0, 3, "OS-") == 0 || name == "Accept" || name == "Cache-Control" || name.find("DataServiceVersion") != std::string::npos)
            sent.push_back(name);
    ASSERT_GE(sent.size(), rows.size());
    EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 17), rows);
    EXPECT_EQ(requests[0].Header("OS-Platform"), "none");
    EXPECT_EQ(requests[0].Header("OS-System"), "android");
    EXPECT_EQ(requests[0].Header("OS-OSVersion"), "5.1.24.153387");
    EXPECT_EQ(requests[0].Header("OS-PID"), "Brimor-1.0");
    EXPECT_EQ(requests[0].Header("OS-UID"), "0");
    EXPECT_EQ(requests[0].Header("OS-SID"), suite().SessionId());
    EXPECT_EQ(requests[0].Header("OS-Locale"), "en,en-gb,XX,XX");
    EXPECT_EQ(requests[0].Header("OS-Age"), "");
    EXPECT_EQ(suite().SessionId().size(), 36u);
    // A final build writes no log line, however logging is set.
    EXPECT_TRUE(config.lines.empty());
}

TEST_F(ZereroRurorTest, TheSuccessCallbackRunsAtTheEndOfTheUpdateThatReadTheReply)
{
    int delivered = 0;
    suite().Initialize(&config, [&](const ResponseContextPtr&) { ++delivered; }, {});
    ASSERT_EQ(fake->started().size(), 1u);
    fake->Respond("*/mobile/os_GetServiceInfo", 200, FixtureBody("os_GetServiceInfo.json"));
    engine->Step(0.05f);  // the web request is done, but the client has not looked yet
    EXPECT_EQ(delivered, 0);
    EXPECT_FALSE(suite().IsInitialized());
    suite().Update();
    EXPECT_EQ(delivered, 1);
    EXPECT_TRUE(suite().IsInitialized());
    EXPECT_TRUE(config.Logged("initialization SUCCESSFULL"));
    // Each line names the file and method it came from.
    EXPECT_EQ(config.lines.front().component, "SvcOp.Execute");
    EXPECT_EQ(config.lines.back().component, "ZereroRuror.ServiceInfoResponse");
}

TEST_F(ZereroRurorTest, StartUpOutcomes)
{
    struct Case
    {
        const char* name;
        const char* serverUrl;
        int64_t status;  // -1: no request is expected
        std::string body;
        bool success, initialised;
        const char* logged;
    };
    const Case cases[] = {
        {"204 empty", "http://127.0.0.1:9", 204, "", false, false, "Handling initialization. 204"},
        {"200 without d", "http://127.0.0.1:9", 200, "{\"Host\":\"x\"}", true, false, "initialization FAILED"},
        {"500", "http://127.0.0.1:9", 500, "{}", false, false, "Server error. Status code: 500"},
        {"no address", "", -1, "", false, false, "server address must be https"},
        {"plain http elsewhere", "http://online.example.com", -1, "", false, false, "server address must be https"},
        {"user part", "http://127.0.0.1@online.example.com", -1, "", false, false, "server address must be https"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Kelvane::ZereroRuror::ResetForTests();
        fake = nullptr;
        auto transport = std::make_unique<QuorvEngine::FakeTransport>();
        fake = transport.get();
        QuorvEngine::WebRequestPoller::SetTransport(std::move(transport));
        config.lines.clear();
        config.serverUrl = c.serverUrl;
        Results ok, failed;
        suite().Initialize(&config, ok.Callback(), failed.Callback());
        if (c.status < 0)
        {
            EXPECT_TRUE(fake->started().empty());
            EXPECT_EQ(config.lines.size(), 1u);
        }
        else
            fake->Respond("*/os_GetServiceInfo", c.status, c.body);
        Frame();
        Frame();
        EXPECT_EQ(ok.responses.size(), c.success ? 1u : 0u);
        EXPECT_EQ(failed.responses.size(), c.success ? 0u : 1u);
        if (c.status < 0 && !failed.responses.empty())
        {
            EXPECT_EQ(failed.responses[0], nullptr);
        }
        EXPECT_EQ(suite().IsInitialized(), c.initialised);
        EXPECT_FALSE(suite().IsInitializing());
        EXPECT_TRUE(config.Logged(c.logged));
        // After a failed start-up the game may try again: a new request goes out.
        config.serverUrl = "http://127.0.0.1:9";
        size_t before = fake->started().size();
        suite().Initialize(&config, {}, {});
        EXPECT_EQ(fake->started().size(), before + (c.initialised ? 0u : 1u));
    }
}

TEST_F(ZereroRurorTest, ASecondInitializeWhileStartingLogsOnceAndSendsNothing)
{
    Results first, second;
    suite().Initialize(&config, first.Callback(), {});
    suite().Initialize(&config, second.Callback(), {});
    EXPECT_EQ(fake->started().size(), 1u);
    EXPECT_EQ(config.CountLogged("already initialized or initializing.  Will not re-initialize."), 1u);
    fake->Respond("*/os_GetServiceInfo", 200, FixtureBody("os_GetServiceInfo.json"));
    Frame();
    Frame();
    EXPECT_EQ(first.responses.size(), 1u);
    EXPECT_TRUE(second.responses.empty());
}

TEST_F(ZereroRurorTest, LoggingNeedsItsFlagAndABuildThatIsNotFinal)
{
    for (auto [logging, isFinal, expectLines] : {std::tuple{true, false, true}, {false, false, false}, {true, true, false}})
    {
        Kelvane::ZereroRuror::ResetForTests();
        config.lines.clear();
        config.logging = logging;
        config.isFinal = isFinal;
        suite().Initialize(&config, {}, {});
        EXPECT_EQ(!config.lines.empty(), expectLines) << logging << isFinal;
    }
}

TEST_F(ZereroRurorTest, SequenceNumbersCallbackOrderCustomHeadersAndConnectionEvents)
{
    suite().Initialize(&config, {}, {});
    EXPECT_EQ(suite().GetServerTime(), 0);
    EXPECT_EQ(suite().GetSequenceNumber(), 1);
    EXPECT_EQ(suite().GetSequenceNumber(), 2);
    EXPECT_EQ(suite().GetSequenceNumber(), 3);
    const std::string session = suite().SessionId();
    suite().ResetSession();
    EXPECT_EQ(suite().GetSequenceNumber(), 1);
    EXPECT_NE(suite().SessionId(), session);

    // In queue order, both in one update; a failing callback is reported and the rest still delivered.
    std::vector<std::string> order;
    suite().AddClientCallback([&](const ResponseContextPtr&) { order.push_back("first"); }, nullptr);
    suite().AddClientCallback([&](const ResponseContextPtr&) { throw std::runtime_error("boom"); }, nullptr);
    suite().AddClientCallback({}, nullptr);
    suite().AddClientCallback([&](const ResponseContextPtr&) {
        order.push_back("second");
        suite().AddClientCallback([&](const ResponseContextPtr&) { order.push_back("next delivery"); }, nullptr);
    }, nullptr);
    suite().Update();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(config.Logged("a result callback failed: boom"));
    suite().Update();
    EXPECT_EQ(order.back(), "next delivery");

    EXPECT_FALSE(suite().AddCustomHeader("OS-UID", "x"));
    EXPECT_TRUE(config.Logged("OS-UID is a reserved header"));
    EXPECT_FALSE(suite().AddCustomHeader("", "x"));
    EXPECT_FALSE(suite().AddCustomHeader("X-Test", ""));
    EXPECT_TRUE(suite().AddCustomHeader("X-Test", "1"));
    EXPECT_FALSE(suite().AddCustomHeader("X-Test", "2"));
    suite().RemoveCustomHeader("X-Test");
    EXPECT_TRUE(suite().AddCustomHeader("X-Test", "3"));

    int changes = 0;
    suite().OnConnectionStatusChange.Subscribe([&](ZereroRuror*) { ++changes; });
    suite().SetConnectionStatus(ConnectionState::ON);
    EXPECT_EQ(changes, 0);
    suite().SetConnectionStatus(ConnectionState::OFF);
    EXPECT_EQ(changes, 1);
}

TEST_F(ZereroRurorTest, AnIdleUpdateAllocatesNothing)
{
    ASSERT_TRUE(StartUp());
    suite().Update();
    suite().Update();
    BrimorTest::AllocationCounter count;
    for (int i = 0; i < 5; ++i)
        suite().Update();
    EXPECT_EQ(count.count(), 0);
}

TEST_F(ZereroRurorTest, UnInitializeCancelsWhatRunsAndForgetsTheDescription)
{
    ASSERT_TRUE(StartUp());
    Results ping;
    std::make_shared<SvcOp>("os_Ping", ping.Callback())->Execute();
    EXPECT_EQ(TransportProtocolClient::RunningRequests(), 1);
    suite().UnInitialize();
    EXPECT_FALSE(suite().IsInitialized());
    EXPECT_EQ(suite().MetaInformation().OperationCount(), 0u);
    EXPECT_EQ(TransportProtocolClient::RunningRequests(), 0);
    EXPECT_EQ(suite().GameConfig(), nullptr);
    suite().PerformClientCallbacks();
    ASSERT_EQ(ping.responses.size(), 1u);
    EXPECT_EQ(ping.responses[0]->StatusCode, 0u);
    EXPECT_EQ(ping.responses[0]->StatusMessage, "Operation canceled");
}
