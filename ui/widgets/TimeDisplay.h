#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/util/TimeSpan.h"

// Turns a duration into a short localised text: how long ago ("yesterday"), a duration in its two
// largest units, or a two-unit clock text ("05:07"). The format texts come from the "global" sheet the
// first time each is needed and are kept for the rest of the run, so a language switch later keeps the
// texts read first.
class TimeDisplay
{
public:
    using Date = std::chrono::system_clock::time_point;

    TimeDisplay() = delete;

    static const std::string& dayHour();
    static const std::string& day();
    static const std::string& hourMinute();
    static const std::string& hour();
    static const std::string& minuteSecond();
    static const std::string& minute();
    static const std::string& second();
    static const std::string& yesterday();
    static const std::string& daysAgo();
    static const std::string& hourAgo();
    static const std::string& hoursAgo();
    static const std::string& minutesAgo();
    static const std::string& justNow();

    static std::string ConvertToPastDisplay(TimeSpan span);
    // The first number builds hours, the second minutes, the third seconds; hideAtZero is not used.
    static std::string ConvertToPastDisplay(int32_t days, int32_t mins, int32_t sec, bool hideAtZero);

    static std::string ConvertToDisplay(TimeSpan span, bool hideAtZero);
    // The first number builds hours, the second minutes, the third seconds.
    static std::string ConvertToDisplay(int32_t days, int32_t mins, int32_t sec, bool hideAtZero);
    static std::string ConvertToDisplay(Date start, Date end);
    // Sets text and answers true only when the components the new duration shows differ from the old's.
    static bool ConvertToDisplay(TimeSpan oldSpan, TimeSpan newSpan, std::string& text, bool hideAtZero);

    static bool ConvertToColonDisplay(TimeSpan oldSpan, TimeSpan newSpan, std::string& text, bool hideAtZero);
    static bool ConvertToColonDisplay(TimeSpan span, std::string& text, bool hideAtZero);
    static bool ConvertToColonDisplay(Date start, Date end, std::string& text, bool hideAtZero);

    // Forgets the texts read, for tests.
    static void ResetForTests();

private:
    static TimeSpan Between(Date start, Date end);
};
