#include "online/client/Metadata.h"

#include <gtest/gtest.h>

#include <simdjson.h>

#include "online/client/AuthenticationManager.h"
#include "online/client/OSClock.h"
#include "online/client/OSLogger.h"
#include "online/client/OSUtils.h"
#include "tests/online/client/OnlineTestSupport.h"

using namespace Kelvane;

namespace {
bool ParseText(Metadata& metadata, const std::string& text)
{
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (parser.parse(text).get(root) != simdjson::SUCCESS)
        return metadata.Parse(nullptr);
    return metadata.Parse(&root);
}

std::string Imports(const std::string& first, const std::string& second = "")
{
    std::string containers = R"({"FunctionImports":[)" + first + "]}";
    if (!second.empty())
        containers += R"(,{"FunctionImports":[)" + second + "]}";
    return R"({"d":{"Metadata":{"Schemas":[{"EntityContainers":[)" + containers + "]}]}}}";
}
}  // namespace

TEST(MetadataTest, TheDescriptionsEdgeCases)
{
    Metadata fresh;
    EXPECT_EQ(fresh.Country, "XX");
    EXPECT_EQ(fresh.ProvState, "XX");
    EXPECT_EQ(fresh.City, "XX");
    EXPECT_FALSE(fresh.ServiceOperationExists("os_Ping"));
    EXPECT_FALSE(fresh.RequiresAuthentication("os_Ping"));
    EXPECT_EQ(fresh.GetHttpMethod("os_Ping"), HTTPMethod::GET);

    struct Case
    {
        const char* name;
        std::string body;
        bool result;
        const char* operation;
        bool exists;
        HTTPMethod verb;
        AuthenticationPolicy policy;
        bool gzip;
    };
    const Case cases[] = {
        {"lower-case post", Imports(R"({"Name":"A","HttpMethod":"post","AuthPolicy":"Policy.PUBLIC"})"), true, "A", true,
         HTTPMethod::GET, AuthenticationPolicy::AUTHPOLICY_PUBLIC, false},
        {"no policy", Imports(R"({"Name":"A","HttpMethod":"POST"})"), true, "A", true, HTTPMethod::POST,
         AuthenticationPolicy::AUTHPOLICY_GAME, false},
        {"policy case", Imports(R"({"name":"A","authpolicy":"policy.PUBLIC"})"), true, "A", true, HTTPMethod::GET,
         AuthenticationPolicy::AUTHPOLICY_GAME, false},
        {"the later container wins",
         Imports(R"({"Name":"os_Ping","HttpMethod":"GET","AuthPolicy":"Policy.PUBLIC"})",
                 R"({"Name":"os_Ping","HttpMethod":"POST","AuthPolicy":"Policy.BLOCKED"})"),
         true, "os_Ping", true, HTTPMethod::POST, AuthenticationPolicy::AUTHPOLICY_BLOCKED, false},
        {"gzip first", R"({"d":{"AcceptEncoding":"gzip, deflate"}})", true, "A", false, HTTPMethod::GET,
         AuthenticationPolicy::AUTHPOLICY_GAME, true},
        {"gzip after a blank", R"({"d":{"AcceptEncoding":"deflate, gzip"}})", true, "A", false, HTTPMethod::GET,
         AuthenticationPolicy::AUTHPOLICY_GAME, false},
        {"gzip with a weight", R"({"d":{"AcceptEncoding":"gzip;q=1.0"}})", true, "A", false, HTTPMethod::GET,
         AuthenticationPolicy::AUTHPOLICY_GAME, true},
        {"no d", R"({"Host":"x"})", false, "A", false, HTTPMethod::GET, AuthenticationPolicy::AUTHPOLICY_GAME, false},
        {"d null", R"({"d":null})", true, "A", false, HTTPMethod::GET, AuthenticationPolicy::AUTHPOLICY_GAME, false},
        {"d not an object", R"({"d":[1,2]})", false, "A", false, HTTPMethod::GET, AuthenticationPolicy::AUTHPOLICY_GAME, false},
        {"not JSON", "{{", false, "A", false, HTTPMethod::GET, AuthenticationPolicy::AUTHPOLICY_GAME, false},
        {"wrong kinds", R"({"d":{"Metadata":{"Schemas":[{"EntityContainers":[{"FunctionImports":[{"Name":5},7]}]}]},"ServerTime":"x"}})",
         true, "", true, HTTPMethod::GET, AuthenticationPolicy::AUTHPOLICY_GAME, false},
    };
    for (const Case& c : cases)
    {
        Metadata metadata;
        EXPECT_EQ(ParseText(metadata, c.body), c.result) << c.name;
        EXPECT_EQ(metadata.ServiceOperationExists(c.operation), c.exists) << c.name;
        if (const ServiceOperationInfo* info = metadata.Find(c.operation))
        {
            EXPECT_EQ(info->HttpMethod, c.verb) << c.name;
            EXPECT_EQ(info->AuthPolicy, c.policy) << c.name;
        }
        EXPECT_EQ(metadata.AcceptsGzip, c.gzip) << c.name;
        EXPECT_EQ(metadata.Country, "XX") << c.name;
    }

    // A description without operations leaves a table that refuses everything, the two start-up
    // operations included.
    Metadata empty;
    ASSERT_TRUE(ParseText(empty, R"({"d":{"ClientCountryCode":"FR","ClientCityName":"Lyon","ServerTime":5}})"));
    EXPECT_FALSE(empty.ServiceOperationExists("os_Ping"));
    EXPECT_EQ(empty.OperationCount(), 0u);
    EXPECT_EQ(empty.Country, "FR");
    EXPECT_EQ(empty.City, "Lyon");
    EXPECT_EQ(empty.ProvState, "XX");
    EXPECT_EQ(empty.ServerTime, 5);
    // Gzip is never reset by a later parse.
    Metadata gzip;
    ParseText(gzip, R"({"d":{"AcceptEncoding":"gzip"}})");
    ParseText(gzip, R"({"d":{"AcceptEncoding":"deflate"}})");
    EXPECT_TRUE(gzip.AcceptsGzip);

    for (auto [text, policy] : {std::pair{"Policy.PUBLIC", AuthenticationPolicy::AUTHPOLICY_PUBLIC},
                                {"Policy.GAMEHXE", AuthenticationPolicy::AUTHPOLICY_GAMEHXE},
                                {"Policy.HXE", AuthenticationPolicy::AUTHPOLICY_HXE},
                                {"Policy.OS", AuthenticationPolicy::AUTHPOLICY_OS},
                                {"Policy.BLOCKED", AuthenticationPolicy::AUTHPOLICY_BLOCKED},
                                {"Policy.GAME", AuthenticationPolicy::AUTHPOLICY_GAME},
                                {"", AuthenticationPolicy::AUTHPOLICY_GAME}})
        EXPECT_EQ(AuthenticationManager::AuthenticationPolicyFromString(std::string_view(text)), policy) << text;
    EXPECT_EQ(AuthenticationManager::AuthenticationPolicyFromString(std::nullopt), AuthenticationPolicy::AUTHPOLICY_GAME);
}

TEST(OSClockTest, ElapsedLocaleAndComponents)
{
    int64_t now = 1'000'000;
    OSClock::SetTimeSource([&] { return now; });
    OSClock clock;
    now += 1999;
    EXPECT_EQ(clock.Elapsed(OSClock::TimeUnit::UNIT_SECOND), 1);
    EXPECT_EQ(clock.Elapsed(OSClock::TimeUnit::UNIT_MILI), 1999);
    EXPECT_EQ(OSClock(5).GetClockStart(), 5);
    OSClock::SetTimeSource(nullptr);
    EXPECT_GT(OSClock::MiliSinceEpoch(), 1'600'000'000'000);

    ZereroRuror::ResetForTests();
    EXPECT_EQ(OSUtils::GetLocale(), "xx");
    OnlineTest::TestConfig config;
    config.locale = "FR";
    ZereroRuror::Instance().Setup(&config);
    EXPECT_EQ(OSUtils::GetLocale(), "xx") << "the first answer is kept";
    ZereroRuror::ResetForTests();
    ZereroRuror::Instance().Setup(&config);
    EXPECT_EQ(OSUtils::GetLocale(), "fr");
    config.locale = "DE";
    EXPECT_EQ(OSUtils::GetLocale(), "fr");
    ZereroRuror::ResetForTests();

    EXPECT_EQ(OSLogger::ComponentOf(CallSite::Current()), "Metadata_test.TestBody");
    EXPECT_EQ(OSLogger::ComponentOf(CallSite()), "Kelvane");
}
