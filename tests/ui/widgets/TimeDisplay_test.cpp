#include <gtest/gtest.h>

#include "foundation/text/OmbrelLanguage.h"
#include "ui/widgets/TimeDisplay.h"

namespace {

class TimeDisplayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        OmbrelLanguage::ResetForTests();
        TimeDisplay::ResetForTests();
        OmbrelLanguage::LoadCriticalLocalization();  // no sheet files here: texts come from AddEntry
        const char* entries[][2] = {
            {"ui.dayHour", "{0}d {1}h"},      {"ui.day", "{0}d"},           {"ui.hourMinute", "{0}h {1}m"},
            {"ui.hour", "{0}h"},              {"ui.minuteSecond", "{0}m {1}s"}, {"ui.minute", "{0}m"},
            {"ui.second", "{0}s"},            {"ui.yesterday", "yesterday"}, {"ui.daysAgo", "{0} days ago"},
            {"ui.hourAgo", "an hour ago"},    {"ui.hoursAgo", "{0} hours ago"}, {"ui.minutesAgo", "{0} min ago"},
            {"ui.justNow", "just now"},
        };
        for (const auto& e : entries)
            OmbrelLanguage::AddEntry("global", e[0], e[1]);
    }
    void TearDown() override
    {
        OmbrelLanguage::ResetForTests();
        TimeDisplay::ResetForTests();
    }
    static TimeSpan P(int64_t d, int64_t h, int64_t m, int64_t s) { return TimeSpan::FromParts(d, h, m, s); }
};

}  // namespace

TEST_F(TimeDisplayTest, PastAndDurationTexts)
{
    struct Case
    {
        TimeSpan span;
        const char* past;
        const char* display;
    } cases[] = {
        {P(1, 3, 0, 0), "yesterday", "1d 3h"},
        {P(0, 26, 0, 0), "yesterday", "1d 2h"},
        {P(3, 0, 5, 0), "3 days ago", "3d"},
        {P(0, 1, 10, 0), "an hour ago", "1h 10m"},
        {P(0, 2, 0, 30), "2 hours ago", "2h"},
        {P(0, 0, 2, 0), "2 min ago", "2m"},
        {P(0, 0, 1, 30), "just now", "1m 30s"},
        {P(0, 0, 0, 0), "just now", ""},
        {P(0, 0, 0, -5), "just now", ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(TimeDisplay::ConvertToPastDisplay(c.span), c.past) << c.span.ticks;
        EXPECT_EQ(TimeDisplay::ConvertToDisplay(c.span, true), c.display) << c.span.ticks;
    }
    EXPECT_EQ(TimeDisplay::ConvertToDisplay(P(0, 0, 0, 0), false), "0s");
    // The three-number forms read hours, minutes and seconds.
    EXPECT_EQ(TimeDisplay::ConvertToDisplay(2, 5, 0, true), "2h 5m");
    EXPECT_EQ(TimeDisplay::ConvertToPastDisplay(30, 0, 0, true), "yesterday");
    const auto start = std::chrono::system_clock::time_point{};
    EXPECT_EQ(TimeDisplay::ConvertToDisplay(start, start + std::chrono::seconds(7)), "7s");
}

TEST_F(TimeDisplayTest, ChangeDetectingFormsChangeOnlyWithTheShownUnits)
{
    std::string text = "untouched";
    EXPECT_TRUE(TimeDisplay::ConvertToColonDisplay(P(0, 0, 5, 7), text, true));
    EXPECT_EQ(text, "05:07");
    text = "untouched";
    EXPECT_FALSE(TimeDisplay::ConvertToColonDisplay(P(0, 0, 0, 0), text, true));
    EXPECT_FALSE(TimeDisplay::ConvertToColonDisplay(P(0, 0, 0, 0), text, false));
    EXPECT_EQ(text, "untouched");
    EXPECT_TRUE(TimeDisplay::ConvertToColonDisplay(P(0, 0, 0, 0), P(1, 2, 0, 0), text, true));
    EXPECT_EQ(text, "01:02");

    // Counting down second by second over an hour: the text changes once a minute.
    int changes = 0;
    TimeSpan previous = P(0, 1, 30, 0);
    for (int i = 1; i <= 180; ++i)
    {
        const TimeSpan next{previous.ticks - TimeSpan::c_ticksPerSecond};
        changes += TimeDisplay::ConvertToDisplay(previous, next, text, true) ? 1 : 0;
        previous = next;
    }
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(text, "1h 27m");
}

TEST_F(TimeDisplayTest, FormatTextsAreReadOnce)
{
    EXPECT_EQ(TimeDisplay::justNow(), "just now");
    OmbrelLanguage::AddEntry("global", "ui.justNow", "a l'instant");
    EXPECT_EQ(TimeDisplay::ConvertToPastDisplay(TimeSpan{}), "just now");
    // A text with stray braces is shown as it stands.
    OmbrelLanguage::AddEntry("global", "ui.minute", "{0 min");
    EXPECT_EQ(TimeDisplay::ConvertToDisplay(P(0, 0, 4, 0), true), "{0 min");
}
