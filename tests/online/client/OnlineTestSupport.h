/*
 * Gives the online client's tests a controllable environment: a configuration that a test edits
 * directly, an account that may hold a ticket, a collector for replies, and a fixture that
 * rebuilds client, engine and transport around each test. Requests go to FakeTransport and are
 * answered by hand, unless UseServer switches to real HTTP against a local server. The order is
 * UseServer if wanted, then StartUp, then operations, with Frame or FramesUntil run until their
 * callbacks have fired. The pointer `fake` tells the two modes apart: it is null once the server
 * is in use.
 */
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <simdjson.h>

#include "app/online-server/BrimorOnlineServer.h"
#include "engine/core/Engine.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/FakeTransport.h"
#include "engine/net/WebRequestPoller.h"
#include "online/client/IGameConfig.h"
#include "online/client/IPlayerAccount.h"
#include "online/client/OSClock.h"
#include "online/client/ZereroRuror.h"
#include "support/BuildPaths.h"

namespace OnlineTest {

// The name is appended as it stands, so an empty name gives the fixture directory itself with its
// trailing slash, which is what UseServer passes to the server.
inline std::string FixturePath(const std::string& name) { return std::string(BRIMOR_SOURCE_DIR) + "/tests/fixtures/online/" + name; }

// The body of a fixture file as the server sends it.
inline std::string FixtureBody(const std::string& name)
{
    // The parser owns the document that `body` points into, so it has to live until the text has
    // been written out.
    simdjson::dom::parser parser;
    simdjson::dom::element body;
    // Errors travel along the chain: a file that cannot be read, broken JSON and a missing "body"
    // member all end here and give an empty string.
    if (parser.load(FixturePath(name))["body"].get(body) != simdjson::SUCCESS)
        return {};
    return simdjson::minify(body);
}

struct LogLine
{
    std::string component;
    std::string message;
    Kelvane::OSLogger::LogType level;
};

// The game's configuration as a test sets it; every log line of the client is kept.
class TestConfig : public Kelvane::IGameConfig
{
public:
    // The redirect test expects this address in a log line, so changing it means changing that
    // text too.
    std::string serverUrl = "http://127.0.0.1:9";
    std::string zone = "Harbour";
    std::string authCode = "c0de0000-1111-2222-3333-444455556666";
    std::string locale = "en-GB";
    std::string serverDest;
    // These values have an exact binary form, so their decimal text is short and predictable: the
    // header test expects "1.5,2,-3.25" and "0.25".
    float x = 1.5f, y = 2.0f, z = -3.25f, progress = 0.25f;
    bool isFinal = false;
    bool logging = true;
    std::vector<LogLine> lines;

    std::string BuildId() const override { return "brimor-test"; }
    std::string Product() const override { return "Brimor"; }
    std::string Version() const override { return "1.0"; }
    std::string DBTarget() const override { return {}; }
    std::string ServerURL() const override { return serverUrl; }
    std::string ServerDest() const override { return serverDest; }
    std::string DefaultServlet() const override { return "/mobile/"; }
    std::string GetSystem() const override { return "Android"; }
    std::string MacAddress() const override { return "00:11:22:33:44:55"; }
    std::string AssignedZereroRurorPublicAuthToken() const override { return authCode; }
    float PlayerPositionX() const override { return x; }
    float PlayerPositionY() const override { return y; }
    float PlayerPositionZ() const override { return z; }
    std::string Zone() const override { return zone; }
    float Progress() const override { return progress; }
    int32_t GameTime() const override { return 4200; }
    std::string LanguageString() const override { return "en"; }
    std::string Locale() const override { return locale; }
    int32_t Age() const override { return 30; }
    std::string MachineName() const override { return "test-host"; }
    int32_t HttpRequestTimeout() const override { return 0; }
    bool IsFinal() const override { return isFinal; }
    bool LoggingEnabled() const override { return logging; }
    void LogMessage(std::string_view component, std::string_view message, Kelvane::OSLogger::LogType level) override
    {
        // The views need not outlive the call, so both texts are copied before they are kept.
        lines.push_back({std::string(component), std::string(message), level});
    }
    Kelvane::MetricConfig metrics{0x8000};
    Kelvane::MetricConfig MetricConfiguration() const override { return metrics; }
    std::string PS4ClientId() const override { return {}; }

    // Plain, case-sensitive substring search over the messages; the component and the level are
    // not looked at.
    bool Logged(std::string_view fragment) const
    {
        for (const LogLine& line : lines)
            if (line.message.find(fragment) != std::string::npos)
                return true;
        return false;
    }
    // Counts lines, not occurrences: a line that holds the fragment twice adds one.
    size_t CountLogged(std::string_view fragment) const
    {
        size_t count = 0;
        for (const LogLine& line : lines)
            count += line.message.find(fragment) != std::string::npos ? 1 : 0;
        return count;
    }
};

// An account that holds a ticket, for the headers that carry one.
class TicketAccount : public Kelvane::IPlayerAccount
{
public:
    // With an empty token no authentication data is set at all, which gives tests an account that
    // has an identity but no ticket.
    explicit TicketAccount(std::string token, std::string uid = "device-7")
        : m_uid(std::move(uid))
    {
        if (!token.empty())
            SetAuthenticationData(Kelvane::AuthenticationProvider::AUTH_PROVIDER_KELVANE, std::move(token));
    }
    std::string GetUID() const override { return m_uid; }
    std::string GetServiceName() const override { return "Mobile"; }
    // Only counts the calls, so a test can see that the client asked for a new sign-in without one
    // taking place.
    void ForceAuthenticationUpdate() override { ++forcedUpdates; }
    void Authenticate() override {}
    int forcedUpdates = 0;

private:
    std::string m_uid;
};

// What reached one operation's callback.
struct Results
{
    std::vector<Kelvane::ResponseContextPtr> responses;
    // The callback keeps a plain pointer to this object, so the Results must stay alive and in
    // place until its last reply has been delivered. Several operations may share one object;
    // their replies then stand in order of arrival.
    Kelvane::ResponseCallback Callback()
    {
        return [this](const Kelvane::ResponseContextPtr& response) { responses.push_back(response); };
    }
};

// A fresh client, engine and transport per test; FakeTransport unless the test starts the stand-in.
class OnlineClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Kelvane::ZereroRuror::ResetForTests();
        engine = std::make_unique<QuorvEngine::Engine>();
        auto transport = std::make_unique<QuorvEngine::FakeTransport>();
        // The address is taken before ownership moves to the poller, so it is good only while that
        // transport stays installed.
        fake = transport.get();
        QuorvEngine::WebRequestPoller::SetTransport(std::move(transport));
    }
    void TearDown() override
    {
        // The client goes first, then the transport, then the engine, and the server last, so
        // nothing that could still send a request outlives what it would talk to.
        Kelvane::ZereroRuror::ResetForTests();
        QuorvEngine::WebRequestPoller::SetTransport(nullptr);
        engine.reset();
        server.reset();
    }

    Kelvane::ZereroRuror& suite() { return Kelvane::ZereroRuror::Instance(); }

    // Runs the real transport against the local stand-in of the services.
    void UseServer()
    {
        server = std::make_unique<BrimorOnlineServer>(BrimorOnlineServer::Options{FixturePath(""), {}, {}, 0, std::chrono::seconds(120), {}});
        // A failed assertion leaves only this helper, not the calling test, and the fake transport
        // then stays in place.
        ASSERT_TRUE(server->Start());
        ::setenv("no_proxy", "127.0.0.1", 1);
        ::setenv("NO_PROXY", "127.0.0.1", 1);
        // Cleared before the fake is replaced, so no dangling pointer remains; Frame and StartUp
        // read null as real traffic.
        fake = nullptr;
        QuorvEngine::WebRequestPoller::SetTransport(std::make_unique<QuorvEngine::CurlTransport>());
        // StartUp sends its first request to this address, so UseServer has to come before it.
        config.serverUrl = server->Url();
    }

    // One frame: the engine's step (the network phase finishes requests), then the client's update.
    void Frame(float dt = 0.05f)
    {
        // Real replies need time to arrive, so the frame waits for activity first; with the fake
        // transport the frames run without waiting.
        if (!fake)
            QuorvEngine::WebRequestPoller::WaitForActivity(20);
        engine->Step(dt);
        suite().Update();
    }
    // Frames until the predicate holds, at most cap of them.
    template <class Done>
    bool FramesUntil(Done done, int cap = 400)
    {
        // The predicate is tested before each frame, so none runs if it already holds, and once
        // more after the loop, so a success in the last permitted frame still counts.
        for (int i = 0; i < cap && !done(); ++i)
            Frame();
        return done();
    }

    // Initialises the client from the description fixture; true when it ended initialised.
    bool StartUp()
    {
        bool finished = false;
        // Both callbacks set the same flag, so a failed initialisation ends the wait as well; the
        // result is then read from IsInitialized.
        suite().Initialize(&config, [&](const Kelvane::ResponseContextPtr&) { finished = true; },
                           [&](const Kelvane::ResponseContextPtr&) { finished = true; });
        if (fake)
            fake->Respond("*/mobile/os_GetServiceInfo", 200, FixtureBody("os_GetServiceInfo.json"));
        FramesUntil([&] { return finished; });
        return suite().IsInitialized();
    }

    std::unique_ptr<QuorvEngine::Engine> engine;
    QuorvEngine::FakeTransport* fake = nullptr;
    std::unique_ptr<BrimorOnlineServer> server;
    TestConfig config;
};

}  // namespace OnlineTest
