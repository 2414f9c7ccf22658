/*
 * Checks what a service operation puts on the wire, when it is refused before sending, and what it
 * leaves in the log. Header tests call SetHeaders and read the rows back without sending anything;
 * the others call Execute and look at the replies, the requests the server recorded or the log
 * lines. Configuration and account are shared state that the tests change between operations, so
 * it matters what was in force when an operation's headers were made.
 */
#include "online/client/SvcOp.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>

#include "online/client/AuthenticationManager.h"
#include "online/client/OSUtils.h"
#include "online/client/URIUtils.h"
#include "tests/online/client/OnlineTestSupport.h"

using namespace Kelvane;
using namespace OnlineTest;

namespace {
using SvcOpTest = OnlineClientTest;

// A number format with a decimal comma, as a German device has.
struct CommaDecimals : std::numpunct<char>
{
    // Only the decimal point differs; the base class groups no digits, so a comma in a number can
    // come from nowhere else.
    char do_decimal_point() const override { return ','; }
};
}  // namespace

TEST_F(SvcOpTest, QueryParametersAreJoinedAndPercentEncoded)
{
    auto op = std::make_shared<SvcOp>("CreateUserProfile", nullptr);
    // With no parameter added yet the delimiter is the question mark; later parameters are joined
    // with an ampersand, as the strings below show.
    EXPECT_EQ(op->GetParameterDelimiter(), "?");
    op->AddParameter("s_uid", "a b&c");
    EXPECT_EQ(op->QueryString(), "?s_uid=a%20b%26c");
    op->AddParameter("i16_episode", "2");
    // "ü" is the two UTF-8 bytes C3 BC, so it becomes %C3%BC, while the four characters after it
    // need no escaping in a URI and pass unchanged.
    op->AddParameter("s_name", "ü~-._");
    EXPECT_EQ(op->QueryString(), "?s_uid=a%20b%26c&i16_episode=2&s_name=%C3%BC~-._");

    // The slash that ends the base and the one that starts the operation merge into one, and an
    // empty query adds no question mark.
    EXPECT_EQ(URIUtils::URICreator::Create("https://h.test/mobile/", "/os_Ping", ""), "https://h.test/mobile/os_Ping");
    EXPECT_EQ(URIUtils::URICreator::Create("https://h.test/mobile/", "A", "x=1"), "https://h.test/mobile/A?x=1");
    // A base that is no valid address gives no result instead of a malformed request.
    EXPECT_EQ(URIUtils::URICreator::Create("not an address/", "A", ""), std::nullopt);
    EXPECT_EQ(URIUtils::HeadersUtils::GetValidHeader("Hafen"), "Hafen");
    // Text beyond ASCII is sent as Base64 of its UTF-8 bytes behind a marker: "Kü" is 4B C3 BC, in
    // groups of six bits 18, 60, 14, 60, which gives "S8O8". Plain ASCII such as "Hafen" stays
    // readable.
    EXPECT_EQ(URIUtils::HeadersUtils::GetValidHeader("Kü"), "OS-UTF8_S8O8");
}

TEST_F(SvcOpTest, OperationsCarryTheirQueryAndHeadersToTheServer)
{
    UseServer();
    config.zone = "Hafenstraße ü";
    ASSERT_TRUE(StartUp());
    EXPECT_TRUE(suite().AddCustomHeader("content-type", "application/json"));

    // One collector per operation, so it is clear whose reply has arrived.
    Results none, with;
    std::make_shared<SvcOp>("os_Ping", none.Callback())->Execute();
    auto profile = std::make_shared<SvcOp>("CreateUserProfile", with.Callback());
    profile->AddParameter("s_uid", "a b&c");
    profile->AddParameter("i16_episode", "1");
    profile->Execute();
    ASSERT_TRUE(FramesUntil([&] { return none.responses.size() == 1 && with.responses.size() == 1; }));
    EXPECT_EQ(with.responses[0]->StatusCode, 200u);
    ASSERT_NE(with.responses[0]->Body(), nullptr);

    auto requests = server->Requests();
    ASSERT_EQ(requests.size(), 3u);
    // Both operations are under way together and may reach the server in either order, so they are
    // told apart by path, not by position.
    const auto& ping = requests[1].path == "/mobile/os_Ping" ? requests[1] : requests[2];
    const auto& create = requests[1].path == "/mobile/os_Ping" ? requests[2] : requests[1];
    EXPECT_EQ(ping.query, "");
    EXPECT_EQ(create.path, "/mobile/CreateUserProfile");
    EXPECT_EQ(create.query, "?s_uid=a%20b%26c&i16_episode=1");
    EXPECT_EQ(create.Header("OS-Zone"), URIUtils::HeadersUtils::EncodeHeader("Hafenstraße ü"));
    EXPECT_EQ(create.Header("OS-Zone").substr(0, 8), "OS-UTF8_");
    // The first three parts match the test configuration: the language "en", the locale "en-GB" in
    // lower case, and its region.
    EXPECT_EQ(create.Header("OS-Locale"), "en,en-gb,GB,Hollowmere");
    // The game's own header comes last; a public operation carries no authentication rows, one that
    // needs authentication and has no ticket carries the public code only.
    EXPECT_EQ(create.headers.back().first, "content-type");
    EXPECT_EQ(ping.Header("OS-AuthCode"), "");
    EXPECT_EQ(ping.Header("OS-AuthTicketData"), "");
    EXPECT_EQ(create.Header("OS-AuthCode"), "***");
    EXPECT_EQ(create.Header("OS-AuthTicketData"), "");
    EXPECT_EQ(create.Header("OS-AuthProvider"), "");
    EXPECT_EQ(create.Header("OS-Age"), "30");
    EXPECT_EQ(create.Header("OS-GamerTag"), "none");
}

TEST_F(SvcOpTest, ZonesTicketsAndNumbersInTheHeaders)
{
    ASSERT_TRUE(StartUp());
    // Builds a new operation for each call, because an operation keeps the headers it made first
    // and would not notice a later change of zone or account.
    auto headersOf = [&](const char* name) {
        auto op = std::make_shared<SvcOp>(name, nullptr);
        op->SetHeaders();
        return op->Headers();
    };
    auto value = [](const HeaderMap& headers, std::string_view name) {
        const std::string* found = FindHeader(headers, name);
        return found ? *found : std::string("<none>");
    };

    // An empty zone still sends a row, with a placeholder in place of the name.
    config.zone = "";
    EXPECT_EQ(value(headersOf("os_Ping"), "OS-Zone"), "xx");
    config.zone = "Kü";
    EXPECT_EQ(value(headersOf("os_Ping"), "OS-Zone"), "OS-UTF8_S8O8");

    // With a ticket: the three ticket rows, no public code; a public operation carries none of them.
    AuthenticationManager::Instance().SetPlayerAccount(std::make_shared<TicketAccount>("T0KEN-abc"));
    HeaderMap create = headersOf("CreateUserProfile");
    EXPECT_EQ(value(create, "OS-AuthTicketData"), "T0KEN-abc");
    // The nine characters of "T0KEN-abc".
    EXPECT_EQ(value(create, "OS-AuthTicketSize"), "9");
    EXPECT_EQ(value(create, "OS-AuthProvider"), "6");
    EXPECT_EQ(value(create, "OS-AuthCode"), "<none>");
    EXPECT_EQ(value(create, "OS-Platform"), "mobile");
    EXPECT_EQ(value(create, "OS-UID"), "device-7");
    EXPECT_EQ(value(create, "OS-GamerTag"), "<none>");
    HeaderMap ping = headersOf("os_Ping");
    for (const char* row : {"OS-AuthTicketData", "OS-AuthTicketSize", "OS-AuthProvider", "OS-AuthCode"})
        EXPECT_EQ(value(ping, row), "<none>") << row;
    // An account without a ticket: the public code takes the place of the three ticket rows, so
    // the two forms do not appear together.
    AuthenticationManager::Instance().SetPlayerAccount(std::make_shared<TicketAccount>(""));
    create = headersOf("CreateUserProfile");
    EXPECT_EQ(value(create, "OS-AuthCode"), config.authCode);
    EXPECT_EQ(value(create, "OS-AuthTicketData"), "<none>");

    // A device whose number format has a decimal comma still sends the invariant form.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    // The C++ and C libraries keep separate locales, and number formatting may go through either,
    // so both are changed and both are put back.
    const char* cPrevious = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because the text returned by setlocale may be overwritten by the next call to it.
    const std::string cSaved = cPrevious ? cPrevious : "C";
    // Where this locale is not installed the call changes nothing, and the check then rests on the
    // C++ locale alone.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    HeaderMap numbers = headersOf("os_Ping");
    // Restored before the expectations, so that neither they nor the rest of the test run with a
    // decimal comma.
    std::locale::global(previous);
    std::setlocale(LC_NUMERIC, cSaved.c_str());
    // 2.0 is written as "2", without a trailing zero.
    EXPECT_EQ(value(numbers, "OS-XYZ"), "1.5,2,-3.25");
    EXPECT_EQ(value(numbers, "OS-Progress"), "0.25");
    EXPECT_EQ(value(numbers, "OS-GTime"), "4200");

    // Headers are made once: executing the same object again sends its first headers.
    auto op = std::make_shared<SvcOp>("os_Ping", nullptr);
    op->SetHeaders();
    config.zone = "Elsewhere";
    op->SetHeaders();
    // Still the encoded "Kü" that was set when the first SetHeaders ran.
    EXPECT_EQ(value(op->Headers(), "OS-Zone"), "OS-UTF8_S8O8");
}

TEST_F(SvcOpTest, RefusalsBeforeAndAfterStartUp)
{
    Results ping, profile;
    // The description is left unanswered for now, which holds the client between set up and
    // initialised: the ping may already go out, an operation such as CreateUserProfile may not.
    suite().Initialize(&config, {}, {});
    std::make_shared<SvcOp>("os_Ping", ping.Callback())->Execute(HTTPMethod::GET);
    std::make_shared<SvcOp>("CreateUserProfile", profile.Callback())->Execute(HTTPMethod::GET);
    // The refusal needs only the client's update; no engine step runs here, and the ping stays
    // open.
    suite().Update();
    EXPECT_EQ(fake->started().size(), 2u) << "the description request and the ping";
    ASSERT_EQ(profile.responses.size(), 1u);
    // 4 here and 5 below are the client's own codes; HTTP statuses start at 100, so they cannot be
    // mistaken for a server's answer.
    EXPECT_EQ(profile.responses[0]->StatusCode, 4u);
    EXPECT_EQ(profile.responses[0]->StatusMessage, "CANCELED: Online Suite is not initialized.");
    EXPECT_TRUE(config.Logged("CreateUserProfile canceled. ZereroRuror is not initialized."));

    fake->Respond("*/os_GetServiceInfo", 200, FixtureBody("os_GetServiceInfo.json"));
    ASSERT_TRUE(FramesUntil([&] { return suite().IsInitialized(); }));
    Results unknown;
    auto missing = std::make_shared<SvcOp>("NoSuchOperation", unknown.Callback());
    missing->Execute();
    // An unknown name completes the operation within Execute, before any update.
    EXPECT_TRUE(missing->IsCompleted());
    suite().Update();
    ASSERT_EQ(unknown.responses.size(), 1u);
    EXPECT_EQ(unknown.responses[0]->StatusCode, 5u);
    EXPECT_EQ(unknown.responses[0]->StatusMessage, "CANCELED: Unknown service operation");
}

TEST_F(SvcOpTest, NoLogLineHoldsATicketACodeOrAQueryValue)
{
    UseServer();
    config.authCode = "c0de-secret-9876";
    ASSERT_TRUE(StartUp());
    AuthenticationManager::Instance().SetPlayerAccount(std::make_shared<TicketAccount>("ticket-secret-1234"));
    // A failing reply brings the error path's log lines into the check as well.
    server->OverrideFixture("CreateUserProfile", FixturePath("variants/proxy_500.json"));
    Results results;
    auto op = std::make_shared<SvcOp>("CreateUserProfile", results.Callback());
    op->AddParameter("s_uid", "query-secret-5555");
    op->Execute();
    // Sent with a body, so the POST path is covered along with the one without.
    auto post = std::make_shared<SvcOp>("AddMetrics", results.Callback());
    post->AddParameter("s_uid", "query-secret-5555");
    post->SetPostBody("{}");
    post->Execute();
    // The account is swapped for one without a ticket, so the last operation has only the public
    // code to offer.
    AuthenticationManager::Instance().SetPlayerAccount(std::make_shared<TicketAccount>(""));
    auto coded = std::make_shared<SvcOp>("Tyrm_Login", results.Callback());
    coded->AddParameter("s_value", "query-secret-5555");
    coded->Execute();
    ASSERT_TRUE(FramesUntil([&] { return results.responses.size() == 3; }));
    // With an empty log the loop below would pass without checking anything.
    ASSERT_FALSE(config.lines.empty());
    EXPECT_TRUE(config.Logged("Requesting URI"));
    for (const LogLine& line : config.lines)
        for (const char* secret : {"ticket-secret-1234", "c0de-secret-9876", "query-secret-5555"})
            EXPECT_EQ(line.message.find(secret), std::string::npos) << line.message;
}

TEST_F(SvcOpTest, ASessionTokenLongerThanAnyTheServiceIssuesIsRefused)
{
    // The refusal is said in a final build too.
    config.isFinal = true;
    ASSERT_TRUE(StartUp());
    auto account = std::make_shared<TicketAccount>("earlier-token");
    AuthenticationManager::Instance().SetPlayerAccount(account);
    struct Case
    {
        size_t bytes;
        bool taken;
    };
    // The order matters: both refused sizes come while "earlier-token" is still held, and the size
    // exactly at the cap comes last because it replaces that token.
    for (const Case& c : {Case{OSUtils::c_maxServerTextBytes + 1, false}, Case{60 * 1024, false},
                          Case{OSUtils::c_maxServerTextBytes, true}})
    {
        config.lines.clear();
        const std::string token(c.bytes, 't');
        Results results;
        std::make_shared<SvcOp>("os_Ping", results.Callback())->Execute();
        // The token comes in a header of an ordinary reply, here to a ping, so the length check
        // does not depend on a sign-in operation.
        fake->Respond("*/os_Ping", 200, "{\"d\":{}}", {{"OS-AuthResponse", token}});
        ASSERT_TRUE(FramesUntil([&] { return !results.responses.empty(); })) << c.bytes;
        EXPECT_EQ(account->GetAuthTicket()._token, c.taken ? token : "earlier-token") << c.bytes;
        // Compared with `!c.taken` rather than merely expected, so an accepted token must also
        // leave no refusal in the log.
        EXPECT_EQ(config.Logged("refused the session token of " + std::to_string(c.bytes) +
                                " bytes from the reply to os_Ping (at most 4096)"),
                  !c.taken)
            << c.bytes;
    }
}
