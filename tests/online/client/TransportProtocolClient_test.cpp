/*
 * Checks how the transport client turns whatever becomes of a request into one reply for its
 * operation: success, server error, time-out, broken connection, cancellation, oversized body or
 * refused redirect. Requests start in Execute, the engine step finishes them, and the client's
 * update hands the reply to the callback. The count of running requests is shared by all
 * operations, so the tests check that it returns to zero however a request ends. FakeTransport
 * supplies the replies, except for the large one, which comes from the local server.
 */
#include "online/client/TransportProtocolClient.h"

#include <gtest/gtest.h>

#include "online/client/AuthenticationManager.h"
#include "online/client/HttpManager.h"
#include "online/client/SvcOp.h"
#include "tests/online/client/OnlineTestSupport.h"

using namespace Kelvane;
using namespace OnlineTest;

namespace {
using TransportTest = OnlineClientTest;
}

TEST_F(TransportTest, TheEleventhRunningRequestIsRefusedAtOnceAndTheCountReturnsToZero)
{
    ASSERT_TRUE(StartUp());
    Results results;
    // The operations are kept so that the refused one, ops[10], can be asked for its state
    // afterwards.
    std::vector<std::shared_ptr<SvcOp>> ops;
    for (int i = 0; i < 11; ++i)
    {
        ops.push_back(std::make_shared<SvcOp>("os_Ping", results.Callback()));
        ops.back()->Execute();
    }
    // Requests are counted in Execute itself, as no frame has run yet, and the refused eleventh is
    // not included.
    EXPECT_EQ(TransportProtocolClient::RunningRequests(), 10);
    suite().Update();
    // The ten accepted requests are still unanswered, so the only reply belongs to the refused
    // one.
    ASSERT_EQ(results.responses.size(), 1u);
    EXPECT_EQ(results.responses[0]->StatusCode, StatusCode::ERR_UNKONWN);
    EXPECT_NE(results.responses[0]->StatusMessage.find("10 requests are already running"), std::string::npos);
    EXPECT_TRUE(ops[10]->IsCompleted());
    // Completing the refused operation must not lower the count, since it never took a place;
    // otherwise the ten replies would end below zero.
    EXPECT_EQ(TransportProtocolClient::RunningRequests(), 10);

    for (int i = 0; i < 10; ++i)
        fake->Respond("*/os_Ping", 200, "{\"d\":1}");
    FramesUntil([&] { return results.responses.size() == 11; });
    EXPECT_EQ(results.responses.size(), 11u);
    EXPECT_EQ(TransportProtocolClient::RunningRequests(), 0);
}

TEST_F(TransportTest, RepliesSortedIntoResultErrorAndCancellation)
{
    ASSERT_TRUE(StartUp());
    int serverErrors = 0, signals = 0;
    suite().OnServerError.Subscribe([&](bool isServerError) {
        ++signals;
        serverErrors += isServerError ? 1 : 0;
    });
    struct Case
    {
        const char* name;
        int64_t code;
        std::string body;
        uint32_t status;
        bool hasBody;
        size_t osErrors;
        std::string message;
    };
    // A body is there only for a successful reply that parses as JSON: the 204 has one, while
    // "<html>" with status 200 stays a 200 without body or message. The 403 is valid JSON too, but
    // its content ends up in OSErrors instead.
    const Case cases[] = {
        {"200 empty", 200, "", 200, false, 0, ""},
        {"204 with JSON", 204, "{\"d\":{\"a\":1}}", 204, true, 0, ""},
        {"200 not JSON", 200, "<html>", 200, false, 0, ""},
        {"500 HTML page", 500, "<html><body>proxy</body></html>", 500, false, 0, "HTTP/1.1 500"},
        {"403 with errors", 403, R"({"s_ErrorsCodes":"501","s_ErrorsMessages":"expired","s_ErrorsDetails":"again"})", 403, false, 1,
         "HTTP/1.1 403"},
    };
    auto account = std::make_shared<TicketAccount>("token");
    AuthenticationManager::Instance().SetPlayerAccount(account);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Results results;
        auto op = std::make_shared<SvcOp>("os_Ping", results.Callback());
        op->Execute();
        fake->Respond("*/os_Ping", c.code, c.body);
        FramesUntil([&] { return !results.responses.empty(); });
        // A further frame, so that a reply delivered twice would show in the count that follows.
        Frame();
        ASSERT_EQ(results.responses.size(), 1u);
        const ResponseContextPtr& response = results.responses[0];
        EXPECT_EQ(response->StatusCode, c.status);
        EXPECT_EQ(response->Body() != nullptr, c.hasBody);
        EXPECT_EQ(response->OSErrors.size(), c.osErrors);
        EXPECT_EQ(response->StatusMessage, c.message);
        EXPECT_TRUE(op->IsCompleted());
        EXPECT_EQ(TransportProtocolClient::RunningRequests(), 0);
    }
    // One signal for each of the five replies, and `true` for the 500 alone; a 403 is not treated
    // as a server error.
    EXPECT_EQ(signals, 5);
    EXPECT_EQ(serverErrors, 1);
    // Comes from the 403, whose body names error 501; the 500 page does not ask for a new sign-in.
    EXPECT_EQ(account->forcedUpdates, 1);
}

TEST_F(TransportTest, FailuresWithoutAReplyEndAsStatusZeroOnce)
{
    ASSERT_TRUE(StartUp());
    Results stalled, reset, cancelled;
    // Never answered: up to four frames of 10 s each cover 40 s, enough to pass the 30 s limit,
    // and the loop stops at the first reply.
    std::make_shared<SvcOp>("os_Ping", stalled.Callback())->Execute();
    // Past the time-out setting (30 s of real time, which follows the frames here).
    for (int i = 0; i < 4 && stalled.responses.empty(); ++i)
        Frame(10.0f);
    ASSERT_EQ(stalled.responses.size(), 1u);
    EXPECT_EQ(stalled.responses[0]->StatusCode, 0u);
    EXPECT_EQ(stalled.responses[0]->StatusMessage, "Request timeout");

    std::make_shared<SvcOp>("os_Ping", reset.Callback())->Execute();
    fake->Fail("*/os_Ping", "Connection reset by peer");
    FramesUntil([&] { return !reset.responses.empty(); });
    // Runs on after the failure to show that it is reported once and not repeated.
    Frame();
    ASSERT_EQ(reset.responses.size(), 1u);
    EXPECT_EQ(reset.responses[0]->StatusCode, 0u);
    EXPECT_EQ(reset.responses[0]->Body(), nullptr);

    std::make_shared<SvcOp>("os_Ping", cancelled.Callback())->Execute();
    suite().HttpManager()->Terminate();
    // After Terminate no engine step is needed; the client's update alone delivers the
    // cancellation.
    suite().Update();
    ASSERT_EQ(cancelled.responses.size(), 1u);
    EXPECT_EQ(cancelled.responses[0]->StatusCode, 0u);
    EXPECT_EQ(cancelled.responses[0]->StatusMessage, "Operation canceled");
    EXPECT_EQ(TransportProtocolClient::RunningRequests(), 0);
}

TEST_F(TransportTest, ALargeReplyEndsAsANetworkFailureUnread)
{
    UseServer();
    ASSERT_TRUE(StartUp());
    // 5 MiB are 5242880 bytes, above the limit of 4194304 (4 MiB) named in the expected message.
    server->OverrideBytes("GetTodaysInfocast", 200, 5 * 1024 * 1024);
    server->OverrideFixture("CreateUserProfile", FixturePath("variants/proxy_500.json"));
    Results big, html;
    std::make_shared<SvcOp>("GetTodaysInfocast", big.Callback())->Execute();
    // Runs beside the large reply, to show that dropping one request leaves the other untouched.
    std::make_shared<SvcOp>("CreateUserProfile", html.Callback())->Execute();
    ASSERT_TRUE(FramesUntil([&] { return big.responses.size() == 1 && html.responses.size() == 1; }));
    Frame();
    ASSERT_EQ(big.responses.size(), 1u);
    EXPECT_EQ(big.responses[0]->StatusCode, 0u);
    EXPECT_EQ(big.responses[0]->StatusMessage, "reply larger than 4194304 bytes");
    // Nothing of the large reply is handed on, not even the part received before the limit was
    // reached.
    EXPECT_TRUE(big.responses[0]->BodyRaw().empty());
    ASSERT_EQ(html.responses.size(), 1u);
    EXPECT_EQ(html.responses[0]->StatusCode, 500u);
    EXPECT_TRUE(html.responses[0]->OSErrors.empty());
    EXPECT_EQ(TransportProtocolClient::RunningRequests(), 0);
}

TEST_F(TransportTest, ErrorBodies)
{
    // Setup alone is enough here: parsing is a static call that needs no started client, only a
    // configuration to log through.
    suite().Setup(&config);
    struct Case
    {
        const char* body;
        std::vector<int32_t> codes;
        const char* logged;
    };
    // The three texts are split at semicolons and matched by position. "418;x" keeps 418 and logs
    // the piece that is no number; "418;419" with the single message "a" yields one error, because
    // the second code has no message. Missing or empty details leave nothing to match, so no error
    // results.
    const Case cases[] = {
        {R"({"s_ErrorsCodes":"418;x","s_ErrorsMessages":"a;b","s_ErrorsDetails":"c;d"})", {418}, "failed to convert x to integer"},
        {R"({"s_ErrorsCodes":"418;419","s_ErrorsMessages":"a","s_ErrorsDetails":"c;d"})", {418}, nullptr},
        {R"({"s_ErrorsCodes":"418","s_ErrorsMessages":"a"})", {}, nullptr},
        {R"({"s_ErrorsCodes":"418","s_ErrorsMessages":"a","s_ErrorsDetails":""})", {}, nullptr},
        {R"(["not", "an object"])", {}, nullptr},
        {"<html>", {}, nullptr},
    };
    for (const Case& c : cases)
    {
        config.lines.clear();
        std::vector<OSError> errors;
        TransportProtocolClient::ParseErrorBody(c.body, errors);
        std::vector<int32_t> codes;
        for (const OSError& error : errors)
            codes.push_back(error._errorId);
        EXPECT_EQ(codes, c.codes) << c.body;
        // A null `logged` makes no statement about the log; it does not demand silence.
        if (c.logged)
        {
            EXPECT_TRUE(config.Logged(c.logged)) << c.body;
        }
    }
    std::vector<OSError> errors;
    TransportProtocolClient::ParseErrorBody(cases[0].body, errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]._errorMessage, "a");
    EXPECT_EQ(errors[0]._errorDetails, "c");
}

TEST_F(TransportTest, ARedirectToAnotherHostIsNotFollowedWithTheTicket)
{
    // A final build logs nothing of the client's own but this refusal, which says why an answer is missing.
    config.isFinal = true;
    ASSERT_TRUE(StartUp());
    AuthenticationManager::Instance().SetPlayerAccount(std::make_shared<TicketAccount>("token"));
    // The second address has a single slash after its scheme and must be refused just like the
    // first.
    for (const char* location : {"https://collector.test/os_Ping", "http:/collector.test/os_Ping"})
    {
        config.lines.clear();
        // Taken anew in each round, because the fake's list also holds the requests of the rounds
        // before.
        const size_t started = fake->started().size();
        Results moved;
        auto op = std::make_shared<SvcOp>("os_Ping", moved.Callback());
        op->AddParameter("s_uid", "device-7");
        op->Execute();
        // The pattern ends in an asterisk because the address carries a query after the
        // operation's name.
        fake->Respond("*/os_Ping*", 307, "", {{"Location", location}});
        FramesUntil([&] { return !moved.responses.empty(); });
        ASSERT_EQ(moved.responses.size(), 1u) << location;
        EXPECT_EQ(moved.responses[0]->StatusCode, 0u) << location;
        EXPECT_EQ(moved.responses[0]->StatusMessage, "redirect to another host refused") << location;
        ASSERT_EQ(config.lines.size(), 1u) << location;
        // The address is logged without "?s_uid=device-7", so even this line gives away no query
        // value.
        EXPECT_EQ(config.lines[0].message,
                  "refused the reply to http://127.0.0.1:9/mobile/os_Ping: redirect to another host refused")
            << location;
        // Only the original request was started; a followed redirect would have added a second.
        EXPECT_EQ(fake->started().size(), started + 1) << location;
    }
}

TEST_F(TransportTest, ADeepReplyIsDeliveredWithoutABodyAndNothingWalksIt)
{
    ASSERT_TRUE(StartUp());
    Results deep;
    std::make_shared<SvcOp>("os_Ping", deep.Callback())->Execute();
    // Every bracket is closed, so depth is the only thing wrong with this reply; at 400000 bytes
    // it is also far below the size limit.
    fake->Respond("*/os_Ping", 200, std::string(200000, '[') + std::string(200000, ']'));
    ASSERT_TRUE(FramesUntil([&] { return !deep.responses.empty(); }));
    ASSERT_EQ(deep.responses.size(), 1u);
    // The status still reaches the callback as a success, so callers have to check the body for
    // null even on a 200.
    EXPECT_EQ(deep.responses[0]->StatusCode, 200u);
    EXPECT_EQ(deep.responses[0]->Body(), nullptr);
    EXPECT_TRUE(config.Logged("too deep")) << (config.lines.empty() ? "" : config.lines.back().message);
    EXPECT_EQ(TransportProtocolClient::RunningRequests(), 0);
}
