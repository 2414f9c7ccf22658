#include "online/StandaloneNetworkManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/online-server/BrimorOnlineServer.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Platform.h"
#include "support/AllocationCounter.h"
#include "support/CaptureOutput.h"
#include "support/BuildPaths.h"

using QuorvEngine::Application;
using QuorvEngine::NetworkReachability;
using State = NetworkManager::NetworkState;

namespace {

constexpr float c_frame = 1.0f / 30.0f;
constexpr const char* c_change = "RespondToOnlineStateChanged() - network state changed to ";

class StandaloneNetworkManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QuorvEngine::Platform::ResetForTests();
        engine = std::make_unique<QuorvEngine::Engine>();
        watcher.Init();
    }
    void TearDown() override
    {
        engine.reset();
        QuorvEngine::Platform::ResetForTests();
    }

    // One game frame: the game master steps the watcher twice.
    void Frame()
    {
        engine->Step(c_frame);
        watcher.Update();
        watcher.Update();
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }

    BrimorTest::CaptureOutput output;
    std::unique_ptr<QuorvEngine::Engine> engine;
    StandaloneNetworkManager watcher;
};

}  // namespace

TEST_F(StandaloneNetworkManagerTest, TheFirstCheckComesAtFrame150AndReportsTheStateFound)
{
    Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    std::vector<State> told;
    watcher.AddConnectionStateChangedDelegate(this, [&](State state) { told.push_back(state); });
    EXPECT_EQ(told, std::vector<State>{State::None});
    int firstChange = 0;
    for (int frame = 1; frame <= 300 && firstChange == 0; ++frame)
    {
        Frame();
        if (output.HasMsg(c_change))
            firstChange = frame;
    }
    EXPECT_EQ(firstChange, 150);
    EXPECT_EQ(output.Infos(), std::vector<std::string>{std::string(c_change) + "Online"});
    EXPECT_EQ(told, (std::vector<State>{State::None, State::Online}));
}

TEST_F(StandaloneNetworkManagerTest, EdgeCasesOfTheWatcher)
{
    struct Step
    {
        const char* name;
        NetworkReachability reachability;
        State state;
        size_t handlerCalls;  // of the handler registered twice, in all
    };
    std::vector<State> told;
    int signIn = 0;
    watcher.AddConnectionStateChangedDelegate(this, [&](State state) { told.push_back(state); });
    watcher.AddConnectionStateChangedDelegate(this, [&](State state) { told.push_back(state); });
    watcher.AddConnectionStateChangedDelegate(&told, {});  // none given: nothing
    watcher.AddSignInStateChangedDelegate(this, [&](State state) {
        ++signIn;
        EXPECT_EQ(state, State::Unknown);
    });
    EXPECT_EQ(told.size(), 2u);  // once for each registration, at once
    told.clear();
    const Step steps[] = {
        {"first check", NetworkReachability::ReachableViaLocalAreaNetwork, State::Online, 1},
        {"same again", NetworkReachability::ReachableViaLocalAreaNetwork, State::Online, 1},
        {"to the carrier", NetworkReachability::ReachableViaCarrierDataNetwork, State::OnlineMobileCarrier, 2},
        {"lost", NetworkReachability::NotReachable, State::Offline, 3},
    };
    for (const Step& step : steps)
    {
        Application::SetInternetReachability(step.reachability);
        Frames(150);
        EXPECT_EQ(watcher.CurrentNetworkState(), step.state) << step.name;
        EXPECT_EQ(told.size(), step.handlerCalls) << step.name;
        EXPECT_EQ(told.back(), step.state) << step.name;
    }
    EXPECT_EQ(output.Count(BrimorTest::CapturedMessage::Kind::Msg), 3u);
    EXPECT_EQ(signIn, 1);
    EXPECT_EQ(watcher.CurrentSignInState(), State::Unknown);

    // While game time stands still, no check runs.
    QuorvEngine::Time::SetTimeScale(0.0f);
    Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    Frames(600);
    EXPECT_EQ(watcher.CurrentNetworkState(), State::Offline);
    QuorvEngine::Time::SetTimeScale(1.0f);

    // A warm frame of the watcher allocates nothing.
    BrimorTest::AllocationCounter counter;
    Frames(10);
    EXPECT_EQ(counter.count(), 0);
}

TEST_F(StandaloneNetworkManagerTest, ThePageProbe)
{
    EXPECT_EQ(StandaloneNetworkManager::ConvertToNetworkState(""), State::Offline);
    EXPECT_EQ(StandaloneNetworkManager::ConvertToNetworkState("<html itemtype=\"http://schema.org/WebPage\">"), State::Online);
    EXPECT_EQ(StandaloneNetworkManager::ConvertToNetworkState("<html>captive portal</html>"), State::Offline);

    BrimorOnlineServer server(BrimorOnlineServer::Options{std::string(BRIMOR_SOURCE_DIR) + "/tests/fixtures/online", {}, {}, 0,
                                                          std::chrono::seconds(60), {}});
    ASSERT_TRUE(server.Start());
    ::setenv("no_proxy", "127.0.0.1", 1);
    ::setenv("NO_PROXY", "127.0.0.1", 1);
    const std::string page = StandaloneNetworkManager::GetHtmlFromUri(server.Url() + "/probe");
    ASSERT_EQ(page.size(), 80u);
    const size_t end = page.find('\0');
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(page.find_first_not_of('\0', end), std::string::npos);  // NULs after the body
    EXPECT_EQ(StandaloneNetworkManager::ConvertToNetworkState(page), State::Online);

    server.Override("os_Ping", 500, "<html itemtype=\"http://schema.org/WebPage\"></html>");
    EXPECT_EQ(StandaloneNetworkManager::GetHtmlFromUri(server.Url() + "/mobile/os_Ping"), "");
    EXPECT_EQ(StandaloneNetworkManager::GetHtmlFromUri("http://127.0.0.1:9/probe"), "");  // nothing listens there
    // Only http and https are spoken: a local file is never read.
    EXPECT_EQ(StandaloneNetworkManager::GetHtmlFromUri("file:///etc/hostname"), "");
    // A long page gives its first 80 characters.
    server.Override("os_Ping", 200, std::string(200, 'a'));
    EXPECT_EQ(StandaloneNetworkManager::GetHtmlFromUri(server.Url() + "/mobile/os_Ping"), std::string(80, 'a'));
}
