#include "online/client/TyrmAccount.h"

#include <gtest/gtest.h>

#include "online/client/AuthenticationManager.h"
#include "online/client/OSUtils.h"
#include "online/client/ResponseContext.h"
#include "tests/online/client/OnlineTestSupport.h"

using namespace Kelvane;
using namespace OnlineTest;

namespace {

using State = TyrmAccount::TyrmState;
using TyrmTest = OnlineClientTest;

size_t StartedFor(const QuorvEngine::FakeTransport& fake, std::string_view fragment)
{
    size_t count = 0;
    for (const auto& request : fake.started())
        count += request->url().find(fragment) != std::string::npos ? 1 : 0;
    return count;
}

}  // namespace

TEST_F(TyrmTest, TheStaticOperationsAgainstTheStandIn)
{
    UseServer();
    ASSERT_TRUE(StartUp());
    using Send = std::function<void(ResponseCallback)>;
    struct Case
    {
        const char* name;
        Send send;
        bool submit;  // read as an e-mail submission, else as a login
        const char* query;
        State state;
        const char* tyrmID;
        const char* message;
    };
    const Case cases[] = {
        {"linked device", [](ResponseCallback c) { TyrmAccount::LinkUser("linked-device", c); }, false,
         "?s_type=UID&s_value=linked-device", State::TYRM_OK, "T-1001", ""},
        {"unlinked device", [](ResponseCallback c) { TyrmAccount::LinkUser("drift-device", c); }, false,
         "?s_type=UID&s_value=drift-device", State::TYRM_NOT_FOUND, "", "Not found"},
        {"e-mail login", [](ResponseCallback c) { TyrmAccount::LoginUserWithEmail("wren@example.org", "tide-and-lantern", c); },
         false, "?s_type=Email%2FPassword&s_value=***", State::TYRM_OK, "T-1001", ""},
        {"unconfirmed record", [](ResponseCallback c) { TyrmAccount::LoginUserWithEmail("moss@example.org", "reed-boat", c); },
         false, "?s_type=Email%2FPassword&s_value=***", State::TYRM_UNCONFIRMED_EMAIL, "T-2002", ""},
        {"wrong password", [](ResponseCallback c) { TyrmAccount::LoginUserWithEmail("wren@example.org", "low-tide", c); }, false,
         "?s_type=Email%2FPassword&s_value=***", State::TYRM_INCORRECT_CREDENTIALS, "", "Incorrect credentials"},
        {"social token", [](ResponseCallback c) { TyrmAccount::LoginFacebook("fb-token-1", c); }, false,
         "?s_type=FacebookToken&s_value=fb-token-1", State::TYRM_INCORRECT_CREDENTIALS, "", "Incorrect credentials"},
        {"new e-mail", [](ResponseCallback c) { TyrmAccount::SubmitEmail("new@example.org", c); }, true,
         "?s_type=Email&s_value=new%40example.org", State::TYRM_UNCONFIRMED_EMAIL, "T-3003", ""},
        {"registered e-mail", [](ResponseCallback c) { TyrmAccount::SubmitEmail("wren@example.org", c); }, true,
         "?s_type=Email&s_value=wren%40example.org", State::TYRM_EMAIL_ALREADY_REGISTERED, "", "E-mail already registered"},
        {"e-mail to a device", [](ResponseCallback c) { TyrmAccount::SubmitEmail("dev-9", "new@example.org", c); }, true,
         "?s_type=Email%2FUID&s_value=new%40example.org%2Fdev-9", State::TYRM_UNCONFIRMED_EMAIL, "T-3003", ""},
        {"e-mail to a social token",
         [](ResponseCallback c) { TyrmAccount::SubmitEmailWithFacebookToken("fb-token-1", "new@example.org", c); }, true,
         "?s_type=Email%2FFacebookToken&s_value=new%40example.org%2Ffb-token-1", State::TYRM_UNCONFIRMED_EMAIL, "T-3003", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Results results;
        c.send(results.Callback());
        ASSERT_TRUE(FramesUntil([&] { return !results.responses.empty(); }));
        ASSERT_EQ(results.responses.size(), 1u);
        TyrmAccount::TyrmData data;
        data.tyrmID = "stale";
        const TyrmAccount::TyrmResult result = c.submit ? TyrmAccount::ProcessSubmitEmailResult(results.responses[0], data)
                                                        : TyrmAccount::ProcessLinkUserResult(results.responses[0], data);
        EXPECT_EQ(result.state, c.state);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(data.tyrmID, c.tyrmID);
        EXPECT_EQ(server->Requests().back().query, c.query);
    }
    // The unconfirmed record's members were named in another letter case.
    Results moss;
    TyrmAccount::LoginUserWithEmail("moss@example.org", "reed-boat", moss.Callback());
    ASSERT_TRUE(FramesUntil([&] { return !moss.responses.empty(); }));
    TyrmAccount::TyrmData data;
    TyrmAccount::ProcessLinkUserResult(moss.responses[0], data);
    EXPECT_EQ(data.email, "moss@example.org");
    EXPECT_EQ(data.longTermToken, "ltt-moss-2002");
    EXPECT_FALSE(data.confirmed);

    // Neither the game's log nor the stand-in's record holds a password.
    for (const LogLine& line : config.lines)
        for (const char* password : {"tide-and-lantern", "reed-boat", "low-tide"})
            EXPECT_EQ(line.message.find(password), std::string::npos) << line.message;
    for (const auto& request : server->Requests())
        for (const char* password : {"tide-and-lantern", "reed-boat", "low-tide"})
        {
            EXPECT_EQ(request.query.find(password), std::string::npos);
            EXPECT_EQ(request.body.find(password), std::string::npos);
        }
}

TEST_F(TyrmTest, EdgeCasesOfTheMemberAccount)
{
    ASSERT_TRUE(StartUp());
    auto account = std::make_shared<TyrmAccount>();
    EXPECT_EQ(account->GetUID(), "0");
    EXPECT_EQ(account->GetServiceName(), "tyrm");
    EXPECT_EQ(account->GetLastResult().state, State::TYRM_NOT_INITIALIZED);
    EXPECT_FALSE(account->IsSignedIn());

    // Refused before anything is sent: logged, never called back.
    struct Refusal
    {
        std::function<void(ResponseCallback)> send;
        const char* logged;
    };
    const Refusal refusals[] = {
        {[](ResponseCallback c) { TyrmAccount::LinkUser("", c); }, "Invalid parameters values."},
        {[](ResponseCallback c) { TyrmAccount::LoginUserWithEmail("wren@example.org", "", c); }, "Invalid parameters values."},
        {[](ResponseCallback c) { TyrmAccount::SubmitEmail("", "new@example.org", c); }, "Invalid parameters values."},
        {[&](ResponseCallback c) { account->LoginUserWithLongTermToken("", c); }, "Long term token is empty or null."},
        {[&](ResponseCallback c) { account->CreateAccount("", c); }, "email is empty or null."},
        {[&](ResponseCallback c) { account->LoginUser("", "pw", c); }, "Invalid parameters values."},
    };
    Results never;
    for (const Refusal& refusal : refusals)
    {
        config.lines.clear();
        refusal.send(never.Callback());
        EXPECT_TRUE(config.Logged(refusal.logged)) << refusal.logged;
    }
    Frame();
    EXPECT_TRUE(never.responses.empty());
    EXPECT_EQ(fake->started().size(), 1u);  // the description request only

    // One instance operation at a time; the static ones are not held back.
    int told = 0;
    ResponseContextPtr received = std::make_shared<ResponseContext>();
    account->LoginUserWithLongTermToken("ltt-wren-1001", [&](const ResponseContextPtr& response) {
        ++told;
        received = response;
    });
    config.lines.clear();
    account->LoginUserWithLongTermToken("ltt-wren-1001", {});
    EXPECT_TRUE(config.Logged("Another Tyrm operation is already in progress."));
    Results linked;
    TyrmAccount::LinkUser("linked-device", linked.Callback());
    EXPECT_EQ(StartedFor(*fake, "Tyrm_Login"), 2u);
    fake->Respond("*/mobile/Tyrm_Login*", 200,
                  R"({"d":{"Tyrm_Login":{"tyrmID":"T-1001","email":"wren@example.org","longTermToken":"ltt-wren-1001","confirmed":true}}})");
    fake->Respond("*/mobile/Tyrm_Login*", 404, "no such page");
    Frame();
    Frame();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(received, nullptr);  // the instance's caller reads the account, not the reply
    EXPECT_EQ(account->GetLastResult().state, State::TYRM_OK);
    EXPECT_TRUE(account->IsSignedIn());
    EXPECT_EQ(account->GetUID(), "T-1001");
    ASSERT_EQ(linked.responses.size(), 1u);
    TyrmAccount::TyrmData data;
    const TyrmAccount::TyrmResult unreachable = TyrmAccount::ProcessLinkUserResult(linked.responses[0], data);
    EXPECT_EQ(unreachable.state, State::TYRM_ERROR);
    EXPECT_EQ(unreachable.message, "Impossible to reach server.");
    EXPECT_EQ(unreachable.details, "Response body was null.");

    // Replies read by the instance: what each leaves as the last result and the record.
    struct Reply
    {
        const char* name;
        int64_t status;
        const char* body;
        State state;
        const char* tyrmID;
        bool confirmed;
    };
    const Reply replies[] = {
        {"unconfirmed", 200, R"({"d":{"Tyrm_Login":{"tyrmID":"T-2002","confirmed":false}}})", State::TYRM_UNCONFIRMED_EMAIL, "T-2002", false},
        {"code 419", 503, R"({"s_ErrorsCodes":"419;420","s_ErrorsMessages":"Incorrect credentials;x","s_ErrorsDetails":"d1;d2"})",
         State::TYRM_INCORRECT_CREDENTIALS, "T-2002", false},
        {"503 without errors", 503, "", State::TYRM_NOT_INITIALIZED, "T-2002", false},
        {"500", 500, "{}", State::TYRM_NOT_INITIALIZED, "T-2002", false},
        {"no member", 200, R"({"d":{"Other":{}}})", State::TYRM_SERVER_ERROR, "T-2002", false},
        {"member not a record", 200, R"({"d":{"Tyrm_Login":"T-5"}})", State::TYRM_SERVER_ERROR, "T-2002", false},
        {"not JSON", 200, "<html>", State::TYRM_SERVER_ERROR, "T-2002", false},
        {"wrong-typed fields", 200, R"({"d":{"Tyrm_Login":{"tyrmID":5,"confirmed":"yes","EMAIL":"e@example.org"}}})",
         State::TYRM_UNCONFIRMED_EMAIL, "", false},
    };
    for (const Reply& reply : replies)
    {
        SCOPED_TRACE(reply.name);
        bool done = false;
        account->LoginUser("moss@example.org", "reed-boat", [&](const ResponseContextPtr&) { done = true; });
        fake->Respond("*/mobile/Tyrm_Login*", reply.status, reply.body);
        Frame();
        Frame();
        ASSERT_TRUE(done);
        const TyrmAccount::TyrmResult result = account->GetLastResult();
        EXPECT_EQ(result.state, reply.state);
        EXPECT_EQ(account->GetTyrmData().tyrmID, reply.tyrmID);
        EXPECT_EQ(account->GetTyrmData().confirmed, reply.confirmed);
        if (reply.state == State::TYRM_INCORRECT_CREDENTIALS)
        {
            EXPECT_EQ(result.message, "Incorrect credentials");
            EXPECT_EQ(result.details, "d1");
        }
    }
    EXPECT_EQ(account->GetTyrmData().email, "e@example.org");
    for (const LogLine& line : config.lines)
        EXPECT_EQ(line.message.find("reed-boat"), std::string::npos) << line.message;

    // A forced update drops the ticket and logs in once with the long-term token; the next is ignored.
    account->CreateAccount("new@example.org", {});
    fake->Respond("*/mobile/Tyrm_SubmitEmail*", 200,
                  R"({"d":{"Tyrm_SubmitEmail":{"tyrmID":"T-7","longTermToken":"ltt-7","confirmed":true}}})");
    Frame();
    Frame();
    EXPECT_EQ(account->GetLastResult().state, State::TYRM_OK);
    account->SetAuthenticationData(AuthenticationProvider::AUTH_PROVIDER_KELVANE, "session-7");
    const size_t logins = StartedFor(*fake, "Tyrm_Login");
    account->ForceAuthenticationUpdate();
    EXPECT_EQ(account->GetLastResult().state, State::TYRM_AUTHENTICATION_TIMEOUT);
    EXPECT_EQ(account->GetAuthTicket()._authProvider, AuthenticationProvider::AUTH_PROVIDER_INVALID);
    EXPECT_EQ(account->GetAuthTicket()._tokenSize, 0);
    EXPECT_EQ(StartedFor(*fake, "Tyrm_Login"), logins + 1);
    EXPECT_NE(fake->started().back()->url().find("?s_type=LongTermToken&s_value=ltt-7"), std::string::npos);
    fake->Respond("*/mobile/Tyrm_Login*", 503, "");
    Frame();
    Frame();
    account->ForceAuthenticationUpdate();
    EXPECT_EQ(StartedFor(*fake, "Tyrm_Login"), logins + 1);
    EXPECT_EQ(account->GetLastResult().state, State::TYRM_NOT_INITIALIZED);

    // The member service has no sign-in step of its own.
    config.lines.clear();
    account->Authenticate();
    EXPECT_EQ(config.lines.size(), 1u);
    EXPECT_EQ(config.lines[0].level, OSLogger::LogType::LOG_ERROR);

    suite().UnInitialize();
    suite().Setup(&config);
    config.lines.clear();
    TyrmAccount::LinkUser("linked-device", never.Callback());
    EXPECT_TRUE(config.Logged("ZereroRuror is not initialized"));
}

TEST(TyrmRecordTest, ATextLongerThanAnyTokenIsNotKept)
{
    const std::string huge(OSUtils::c_maxServerTextBytes + 1, 't');
    auto response = std::make_shared<ResponseContext>();
    response->StatusCode = 200;
    response->SetBodyRaw(R"({"d":{"Tyrm_Login":{"tyrmID":"T-1","email":"e@example.org","longTermToken":")" + huge +
                         R"(","confirmed":true}}})");
    TyrmAccount::TyrmData data;
    TyrmAccount::ProcessLinkUserResult(response, data);
    EXPECT_EQ(data.tyrmID, "T-1");
    EXPECT_EQ(data.longTermToken, "");

    const std::string longest(OSUtils::c_maxServerTextBytes, 't');
    response->SetBodyRaw(R"({"d":{"Tyrm_Login":{"tyrmID":"T-1","longTermToken":")" + longest + R"("}}})");
    TyrmAccount::ProcessLinkUserResult(response, data);
    EXPECT_EQ(data.longTermToken, longest);
}
