/*
 * Follows SidAccount from a bare device to a signed-in session: RequestSID leads to
 * "os_GenerateSID" and a ticket made of the access key, and "os_Authenticate" then exchanges that
 * for a session token. One test walks the path against the local server; the others use
 * FakeTransport to reach malformed and refused replies, throttled attempts, a blocked ticket lock
 * and an idle update. Except for the throttle test, each starts the client first and then installs
 * a new account in the AuthenticationManager. Where waiting times matter, the injected clock
 * stands still until the test moves it.
 */
#include "online/client/SidAccount.h"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>

#include "engine/core/Time.h"
#include "online/client/AuthenticationManager.h"
#include "online/client/OSUtils.h"
#include "online/client/SvcOp.h"
#include "online/client/TransportProtocolClient.h"
#include "support/AllocationCounter.h"
#include "tests/online/client/OnlineTestSupport.h"

using namespace Kelvane;
using namespace OnlineTest;

namespace {

using Provider = AuthenticationProvider;
using State = SidAccount::SidState;

// Lets a test hold the ticket's write lock from another thread.
class LockableSidAccount : public SidAccount
{
public:
    // Returns the account's own mutex, not a copy; while a caller holds it exclusively, reading
    // and setting the ticket both time out.
    std::shared_timed_mutex& TicketLock() { return _rwlAuthData; }
};

class SidAccountTest : public OnlineClientTest
{
protected:
    void TearDown() override
    {
        // The injected clock reads a member of this fixture object, so it has to be removed before
        // the object is destroyed.
        QuorvEngine::Time::SetClock(nullptr);
        OnlineClientTest::TearDown();
    }

    std::shared_ptr<LockableSidAccount> Install()
    {
        auto account = std::make_shared<LockableSidAccount>();
        // Takes the place of the account installed before it, whose requests may still be under
        // way.
        AuthenticationManager::Instance().SetPlayerAccount(account);
        return account;
    }

    std::vector<std::string> Paths() const
    {
        std::vector<std::string> paths;
        // Keeps what follows the last slash: "/mobile/os_Ping" becomes "os_Ping". Without a slash,
        // npos + 1 wraps to 0 and the whole path is kept.
        for (const auto& request : server->Requests())
            paths.push_back(request.path.substr(request.path.rfind('/') + 1));
        return paths;
    }

    // Counts over the whole life of the fake transport, so tests compare with a value taken
    // earlier. It works only while `fake` is set, that is, without UseServer.
    size_t Started(std::string_view operation) const
    {
        size_t count = 0;
        for (const auto& request : fake->started())
            count += request->url().find(operation) != std::string::npos ? 1 : 0;
        return count;
    }
    // Unlike Started, this falls again as requests are answered, which lets a test find out how
    // many replies it still owes.
    size_t Pending(std::string_view operation) const
    {
        size_t count = 0;
        for (const auto& request : fake->pending())
            count += request->url().find(operation) != std::string::npos ? 1 : 0;
        return count;
    }

    // Seconds; the value moves only when a test assigns it.
    double now = 0;
    void UseInjectedClock()
    {
        QuorvEngine::Time::SetClock([this] { return now; });
    }
};

}  // namespace

TEST_F(SidAccountTest, DeviceSignInAgainstTheStandIn)
{
    UseServer();
    ASSERT_TRUE(StartUp());
    auto account = Install();
    int told = 0;
    account->RequestSID([&](const ResponseContextPtr& response) {
        ++told;
        EXPECT_TRUE(response && response->IsSuccessful());
    });
    // The state changes inside the call although no request has left yet; the one request recorded
    // so far is the description fetched by StartUp.
    EXPECT_EQ(account->State(), State::SID_STATE_SID_REQUESTED);
    EXPECT_EQ(server->Requests().size(), 1u);  // nothing is sent before the next Update

    // Stops at the frame in which the callback fires. The account has its identity by then but no
    // session yet, so the ticket still holds the access key.
    ASSERT_TRUE(FramesUntil([&] { return told > 0; }));
    EXPECT_EQ(account->State(), State::SID_STATE_HAS_SID);
    AuthenticationTicket ticket = account->GetAuthTicket();
    EXPECT_EQ(ticket._authProvider, Provider::AUTH_PROVIDER_SID);
    EXPECT_EQ(ticket._token, account->GetAccessKey());
    EXPECT_EQ(ticket._tokenSize, static_cast<int32_t>(account->GetAccessKey().size()));
    EXPECT_FALSE(account->GetUID().empty());

    ASSERT_TRUE(FramesUntil([&] { return account->IsSignedIn(); }));
    // The callback reports the identity, not the session, so the completed sign-in does not call
    // it again.
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(account->IsAuthenticating());
    EXPECT_FALSE(account->IsOSAuthenticating());
    ticket = account->GetAuthTicket();
    EXPECT_EQ(ticket._authProvider, Provider::AUTH_PROVIDER_KELVANE);
    EXPECT_EQ(ticket._token.rfind("session-", 0), 0u);
    auto requests = server->Requests();
    // The description, the identity and the sign-in, in that order; the indices below depend on
    // it.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(requests[2].query, "?s_uid=" + account->GetUID());
    EXPECT_EQ(requests[2].Header("OS-AuthTicketData"), "***");  // the stand-in masks what it records
    // The recorded ticket itself is masked, so its length is what shows that the access key was
    // sent.
    EXPECT_EQ(requests[2].Header("OS-AuthTicketSize"), std::to_string(account->GetAccessKey().size()));
    // 16 goes with the access key and 6, further down, with the session token, so this header
    // tells which of the two tickets a request carried.
    EXPECT_EQ(requests[2].Header("OS-AuthProvider"), "16");
    EXPECT_EQ(requests[2].Header("OS-UID"), account->GetUID());
    EXPECT_EQ(requests[2].Header("OS-Platform"), "mobile");

    // The next operation that needs authentication carries the session token, which the stand-in admits.
    Results profile;
    std::make_shared<SvcOp>("CreateUserProfile", profile.Callback())->Execute();
    ASSERT_TRUE(FramesUntil([&] { return !profile.responses.empty(); }));
    EXPECT_EQ(profile.responses[0]->StatusCode, 200u);
    EXPECT_EQ(server->Requests().back().Header("OS-AuthProvider"), "6");
    EXPECT_EQ(server->Requests().back().Header("OS-AuthTicketSize"), std::to_string(ticket._token.size()));

    // A 403 naming server error 502 signs the account in again with the access key.
    server->Override("CreateUserProfile", 403,
                     R"({"s_ErrorsCodes":"502","s_ErrorsMessages":"Invalid ticket","s_ErrorsDetails":"expired"})");
    Results refused;
    std::make_shared<SvcOp>("CreateUserProfile", refused.Callback())->Execute();
    ASSERT_TRUE(FramesUntil([&] { return !refused.responses.empty(); }));
    // In the frame that delivers the refusal, the session token has already given way to the
    // stored access key. The identity survives, which is why "os_GenerateSID" appears only once in
    // the list of paths below.
    EXPECT_FALSE(account->IsSignedIn());
    EXPECT_EQ(account->GetAuthTicket()._authProvider, Provider::AUTH_PROVIDER_SID);
    ASSERT_TRUE(FramesUntil([&] { return account->IsSignedIn(); }));
    // CreateUserProfile stands here twice because the test executed it twice; the refused one is
    // not sent again after the new sign-in.
    EXPECT_EQ(Paths(), (std::vector<std::string>{"os_GetServiceInfo", "os_GenerateSID", "os_Authenticate", "CreateUserProfile",
                                                 "CreateUserProfile", "os_Authenticate"}));
    EXPECT_EQ(server->Requests().back().Header("OS-AuthProvider"), "16");
    EXPECT_EQ(server->Requests().back().query, "?s_uid=" + account->GetUID());
    EXPECT_EQ(told, 1);
    EXPECT_EQ(account->GetAuthTicket()._authProvider, Provider::AUTH_PROVIDER_KELVANE);
}

TEST_F(SidAccountTest, TheThrottleSpacesAttemptsOnTheRealClock)
{
    UseInjectedClock();
    IPlayerAccount::AuthThrottler throttle;
    struct Step
    {
        double at;
        bool allowed;
    };
    // Attempts 2 to 6 follow 5 s apart; from the seventh on, 30 s apart.
    const Step steps[] = {{0, true},   {4, false}, {5, true},  {10, true}, {15, true},  {20, true},
                          {25, true},  {30, false}, {54.9, false}, {55, true}, {84, false}, {85, true}};
    // A refused call does not restart the wait: 30 and 54.9 are refused, yet 55 is allowed,
    // because it is measured from the last allowed attempt at 25.
    for (const Step& step : steps)
    {
        now = step.at;
        EXPECT_EQ(throttle.isTime(), step.allowed) << "at " << step.at;
    }
    // Only allowed attempts count: 0, 5, 10, 15, 20, 25, 55 and 85 make eight.
    EXPECT_EQ(throttle.Tries(), 8);
    throttle.Reset();
    // Half a second after the attempt at 85, which the 30 s spacing would refuse had Reset not
    // cleared it.
    now = 85.5;
    EXPECT_TRUE(throttle.isTime());
    // The second constructor's own numbers: one short try, then 2 s.
    IPlayerAccount::AuthThrottler custom(1, 1, 2);
    now = 100;
    EXPECT_TRUE(custom.isTime());
    // 1.5 s after the first attempt is too early, since the 2 s spacing already applies; 102 is
    // exactly two seconds on and is allowed, so the limit itself counts as passed.
    now = 101.5;
    EXPECT_FALSE(custom.isTime());
    now = 102;
    EXPECT_TRUE(custom.isTime());
}

TEST_F(SidAccountTest, EdgeCasesOfTheDeviceAccount)
{
    UseInjectedClock();
    ASSERT_TRUE(StartUp());
    struct Case
    {
        const char* name;
        int64_t status;
        std::string body;
        const char* logged;
    };
    // Replies to "os_GenerateSID" that carry no usable identity: each puts the request back and the
    // next attempt waits for the throttle.
    const std::string huge(Kelvane::OSUtils::c_maxServerTextBytes + 1, 'm');
    // The two cases past the cap are one byte over c_maxServerTextBytes while their other field is
    // valid, so each length check is tested by itself. A 500 is turned down for its status, hence
    // the different log text.
    const std::vector<Case> cases = {
        {"mid past the cap", 200, R"({"d":{"accessKey":"k","mid":")" + huge + "\"}}", "Invalid response body"},
        {"access key past the cap", 200, R"({"d":{"mid":"m","accessKey":")" + huge + "\"}}", "Invalid response body"},
        {"no mid", 200, R"({"d":{"accessKey":"k"}})", "Invalid response body"},
        {"mid not a text", 200, R"({"d":{"mid":7,"accessKey":"k"}})", "Invalid response body"},
        {"no d", 200, R"({"mid":"m","accessKey":"k"})", "Invalid response body"},
        {"not JSON", 200, "<html>", "Invalid response body"},
        {"server error", 500, "{}", "Invalid response."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Longer than both throttle spacings, so a case does not begin inside the wait left by the
        // one before.
        now += 100;
        config.lines.clear();
        auto account = Install();
        int told = 0;
        account->RequestSID([&](const ResponseContextPtr&) { ++told; });
        const size_t before = Started("os_GenerateSID");
        // The reply is laid ready before the request exists, because RequestSID leaves the sending
        // to the next update.
        fake->Respond("*/mobile/os_GenerateSID", c.status, c.body);
        // Two frames are needed: the update at the end of the first sends the request, and the
        // engine step of the second delivers the reply.
        Frame();
        Frame();
        EXPECT_TRUE(config.Logged(c.logged));
        EXPECT_EQ(account->State(), State::SID_STATE_SID_REQUESTED);
        EXPECT_EQ(account->GetAuthTicket()._authProvider, Provider::AUTH_PROVIDER_INVALID);
        EXPECT_EQ(Started("os_GenerateSID"), before + 1);
        // Four seconds fall short of the 5 s spacing; the one second added further down reaches it
        // exactly.
        now += 4;
        Frame();
        EXPECT_EQ(Started("os_GenerateSID"), before + 1);  // the throttle holds the next attempt back
        now += 1;
        fake->Respond("*/mobile/os_GenerateSID", 200, R"({"d":{"mid":"m-1","accessKey":"key-1"}})");
        Frame();
        Frame();
        EXPECT_EQ(Started("os_GenerateSID"), before + 2);
        EXPECT_EQ(account->State(), State::SID_STATE_HAS_SID);
        // One more frame after success, to show that the callback is not called a second time.
        Frame();
        EXPECT_EQ(told, 1);
    }

    // Asking for an identity while holding one logs the state and only drops the ticket.
    auto account = Install();
    // Hands over a known identity directly, so the ticket is there at once and no "os_GenerateSID"
    // is needed.
    account->AuthenticateWithUserInfo("m-2", "key-2");
    EXPECT_EQ(account->GetAuthTicket()._authProvider, Provider::AUTH_PROVIDER_SID);
    config.lines.clear();
    account->RequestSID({});
    EXPECT_TRUE(config.Logged("SIDAccount - Cannot request new SID, SID Status is: SID_STATE_HAS_SID."));
    EXPECT_EQ(account->GetAuthTicket()._authProvider, Provider::AUTH_PROVIDER_INVALID);
    EXPECT_EQ(account->State(), State::SID_STATE_HAS_SID);

    // An "os_Authenticate" refused before it is sent clears its flag, so a later frame can try again.
    account->AuthenticateWithUserInfo("m-2", "key-2");  // still authenticating: only the stored identity changes
    account->SetAuthenticationData(Provider::AUTH_PROVIDER_SID, "key-2");
    // Fills the count of running requests by hand up to its limit, so the next operation is
    // refused without reaching the transport.
    for (int i = 0; i < TransportProtocolClient::MAX_SIMULATANEOUS_REQUESTS; ++i)
        TransportProtocolClient::IncrementRunningRequests();
    account->AuthenticationOnServlet();
    EXPECT_FALSE(account->IsOSAuthenticating());
    // Without this the count would stay at its limit and the operations that follow would be
    // refused too.
    TransportProtocolClient::ResetRunningRequests();

    // A refused "os_Authenticate" drops the ticket and leaves the account waiting for a new one.
    now += 100;
    const size_t before = Started("os_Authenticate");
    account->SetAuthenticationData(Provider::AUTH_PROVIDER_SID, "key-2");
    Frame();
    EXPECT_EQ(Started("os_Authenticate"), before + 1);
    // The earlier accounts' sign-ins are still on their way: every one is refused.
    for (size_t i = Pending("os_Authenticate"); i > 0; --i)
        fake->Respond("*/mobile/os_Authenticate*", 403,
                      R"({"s_ErrorsCodes":"502","s_ErrorsMessages":"Invalid ticket","s_ErrorsDetails":"unknown"})");
    Frame();
    // The provider turns invalid while the size still counts the five characters of "key-2", so
    // the provider, not the size, tells whether a ticket is held.
    EXPECT_EQ(account->GetAuthTicket()._authProvider, Provider::AUTH_PROVIDER_INVALID);
    EXPECT_EQ(account->GetAuthTicket()._tokenSize, 5);  // the size keeps its old value
    EXPECT_TRUE(account->IsAuthenticating());
    EXPECT_FALSE(account->IsSignedIn());
    // The clock moves past any throttle wait, so the unchanged count shows that the account has
    // nothing to sign in with, not that it is being held back.
    now += 100;
    Frame();
    Frame();
    EXPECT_EQ(Started("os_Authenticate"), before + 1);

    // Outside a started client nothing is asked for.
    suite().UnInitialize();
    // Setup gives the client its configuration again without starting it, so the refusal can be
    // logged while the client remains uninitialised.
    suite().Setup(&config);
    config.lines.clear();
    Install()->RequestSID({});
    EXPECT_TRUE(config.Logged("ZereroRuror is not initialized"));
}

TEST_F(SidAccountTest, AWriterHoldingTheTicketMakesReadersTimeOut)
{
    ASSERT_TRUE(StartUp());
    auto account = Install();
    account->SetAuthenticationData(Provider::AUTH_PROVIDER_SID, "held-key");
    std::promise<void> taken, done;
    // The wait inside is bounded, so the join below cannot hang for good. With a lock time-out of
    // 500 ms it lasts up to 600 + 2 * 500 = 1600 ms, longer than the two time-outs that follow
    // each other on the test's thread.
    std::thread writer([&] {
        std::unique_lock lock(account->TicketLock());
        // Signalled only once the lock is held; otherwise the test's thread could read the ticket
        // first and no time-out would occur.
        taken.set_value();
        // Held past the readers' 500 ms, until the test has seen both time-outs.
        done.get_future().wait_for(std::chrono::milliseconds(600 + 2 * IPlayerAccount::c_lockTimeoutMs));
    });
    taken.get_future().wait();
    config.lines.clear();
    const AuthenticationTicket ticket = account->GetAuthTicket();
    account->SetAuthenticationData(Provider::AUTH_PROVIDER_KELVANE, "other");
    done.set_value();
    writer.join();
    EXPECT_TRUE(config.Logged("timed out while trying to acquire read lock"));
    EXPECT_TRUE(config.Logged("timed out while trying to acquire write lock"));
    // A reader that times out gets an empty ticket rather than the last known one, so callers must
    // be ready for a ticket without a provider.
    EXPECT_EQ(ticket._authProvider, Provider::AUTH_PROVIDER_INVALID);
    EXPECT_TRUE(ticket._token.empty());
    EXPECT_EQ(ticket._tokenSize, 0);
    // The writer that timed out changed nothing.
    EXPECT_EQ(account->GetAuthTicket()._token, "held-key");
}

TEST_F(SidAccountTest, AnIdleAccountsUpdateAllocatesNothing)
{
    ASSERT_TRUE(StartUp());
    auto account = Install();
    // One update runs before counting starts, so anything allocated only the first time is left
    // out.
    account->Update();
    BrimorTest::AllocationCounter counter;
    for (int i = 0; i < 10; ++i)
        account->Update();
    EXPECT_EQ(counter.count(), 0);
}
