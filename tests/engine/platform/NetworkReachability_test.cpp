/*
 * Checks that platform facts taken from the host can be overridden and read back. Reachability
 * goes in through Platform::ApplyCommandLine and comes out of Application, while the country is
 * derived from the culture name set just before. The overrides are state shared across calls, so
 * each expectation depends on the calls made before it.
 */
#include "engine/platform/NetworkReachability.h"

#include "engine/platform/Application.h"
#include "engine/platform/CurrentCulture.h"
#include "engine/platform/Environment.h"
#include "engine/platform/Platform.h"
#include "support/PlatformTestFolder.h"

using namespace QuorvEngine;

namespace {
class NetworkReachabilityTest : public PlatformTestFolder {};
}  // namespace

TEST_F(NetworkReachabilityTest, TheCommandLineFixesTheReachabilityAndResetReadsTheMachineAgain) {
    // Read before any override, so the value after Reset has something to be compared with.
    const NetworkReachability machine = Application::internetReachability();
    EXPECT_NE(machine, NetworkReachability::ReachableViaCarrierDataNetwork);  // a host has no carrier modem
    struct Case {
        const char* value;
        NetworkReachability expected;
    };
    // "none" has to stay last: the rejected values below must leave NotReachable in force.
    const Case cases[] = {
        {"lan", NetworkReachability::ReachableViaLocalAreaNetwork},
        {"carrier", NetworkReachability::ReachableViaCarrierDataNetwork},
        {"none", NetworkReachability::NotReachable},
    };
    for (const Case& c : cases) {
        Platform::ApplyCommandLine(std::vector<std::string>{"brimor", "--network-reachability", c.value});
        EXPECT_EQ(Application::internetReachability(), c.expected) << c.value;
    }
    // A value it does not know is reported and leaves the setting as it was.
    Platform::ApplyCommandLine(std::vector<std::string>{"brimor", "--network-reachability", "wifi"});
    Platform::ApplyCommandLine(std::vector<std::string>{"brimor", "--network-reachability"});
    // One error for "wifi" and one for the option without a value.
    EXPECT_EQ(CountErrors(), 2);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    Application::Reset();
    EXPECT_EQ(Application::internetReachability(), machine);
}

TEST_F(NetworkReachabilityTest, CountryCodeOfTheCultureAndTheMachineName) {
    struct Case {
        const char* culture;
        const char* country;  // nullptr: none
    };
    // The region may follow a script, as in zh-Hans-CN, and comes back in upper case; a script
    // alone or the numeric region 419 gives no country.
    const Case cases[] = {
        {"es-MX", "MX"}, {"en-gb", "GB"}, {"zh-Hans-CN", "CN"}, {"zh-Hans", nullptr}, {"fr", nullptr}, {"", nullptr},
        {"es-419", nullptr},
    };
    for (const Case& c : cases) {
        CurrentCulture::SetName(c.culture);
        std::optional<std::string> country = CurrentCulture::countryCode();
        if (c.country == nullptr)
            EXPECT_FALSE(country.has_value()) << c.culture;
        else
            EXPECT_EQ(country.value_or("none"), c.country) << c.culture;
    }
    CurrentCulture::Reset();

    EXPECT_FALSE(Environment::MachineName().empty());
    Environment::SetMachineName("harbour-phone");
    EXPECT_EQ(Environment::MachineName(), "harbour-phone");
}
