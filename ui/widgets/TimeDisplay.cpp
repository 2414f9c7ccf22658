/*
 * Formats durations as localised phrases or clock texts, picking the form by the largest unit that
 * is not zero. ChooseDisplay picks the case and its numbers, Render fills in the translation, and
 * Text reads each translation on first use into the shared s_texts. The overloads that take an old
 * and a new duration leave the caller's text alone when they return false, so a label need not be
 * rebuilt each frame. No lock guards s_texts.
 */
#include "ui/widgets/TimeDisplay.h"

#include <array>

#include <fmt/format.h>

#include "foundation/text/OmbrelLanguage.h"

namespace {

enum Format : size_t
{
    kDayHour,
    kDay,
    kHourMinute,
    kHour,
    kMinuteSecond,
    kMinute,
    kSecond,
    kYesterday,
    kDaysAgo,
    kHourAgo,
    kHoursAgo,
    kMinutesAgo,
    kJustNow,
    kFormatCount,
};

// Indexed by Format, so the keys must stand in the same order as the enumerators.
constexpr std::array<const char*, kFormatCount> c_keys = {
    "ui.dayHour",  "ui.day",       "ui.hourMinute", "ui.hour",     "ui.minuteSecond", "ui.minute", "ui.second",
    "ui.yesterday", "ui.daysAgo", "ui.hourAgo",    "ui.hoursAgo", "ui.minutesAgo",   "ui.justNow",
};

std::array<std::optional<std::string>, kFormatCount> s_texts;

// The reference points into s_texts, so ResetForTests ends its life.
const std::string& Text(Format f)
{
    std::optional<std::string>& slot = s_texts[f];
    if (!slot)
        slot = OmbrelLanguage::Get(c_keys[f]);
    return *slot;
}

// A translation with stray braces is shown as it stands.
template <class... Args>
std::string Apply(const std::string& format, Args... args)
{
    // The format is known only at run time, so a bad one throws here instead of failing to
    // compile. An argument the translation does not use is no error.
    try
    {
        return fmt::format(fmt::runtime(format), args...);
    }
    catch (const fmt::format_error&)
    {
        return format;
    }
}

// Which case of the duration form a span falls in, with the two numbers it shows.
struct Shown
{
    Format format;
    int32_t a;
    int32_t b;
    bool empty;
};

// The second unit is dropped when it is zero, and smaller ones are not looked at: 1 day 0 h 30 min
// gives kDay with 1, while 2 h 5 min 9 s gives kHourMinute with 2 and 5.
Shown ChooseDisplay(TimeSpan s, bool hideAtZero)
{
    if (s.Days() >= 1)
        return {s.Hours() >= 1 ? kDayHour : kDay, s.Days(), s.Hours(), false};
    if (s.Hours() >= 1)
        return {s.Minutes() >= 1 ? kHourMinute : kHour, s.Hours(), s.Minutes(), false};
    if (s.Minutes() >= 1)
        return {s.Seconds() >= 1 ? kMinuteSecond : kMinute, s.Minutes(), s.Seconds(), false};
    // With hideAtZero a count of 0 seconds is empty; without it, 0 is shown and only a negative
    // count is empty.
    return {kSecond, s.Seconds(), 0, s.Seconds() < (hideAtZero ? 1 : 0)};
}

std::string Render(const Shown& shown)
{
    if (shown.empty)
        return {};
    switch (shown.format)
    {
    case kDayHour:
    case kHourMinute:
    case kMinuteSecond:
        return Apply(Text(shown.format), shown.a, shown.b);
    default:
        return Apply(Text(shown.format), shown.a);
    }
}

// Two digits are a minimum, not a limit: 5 and 7 give "05:07", 120 and 3 give "120:03".
std::string Colon(int32_t a, int32_t b) { return fmt::format("{0:02}:{1:02}", a, b); }

}  // namespace

// Defines one public accessor for each format text, which the past forms below also use.
#define TIME_DISPLAY_TEXT(name, f) \
    const std::string& TimeDisplay::name() { return Text(f); }
TIME_DISPLAY_TEXT(dayHour, kDayHour)
TIME_DISPLAY_TEXT(day, kDay)
TIME_DISPLAY_TEXT(hourMinute, kHourMinute)
TIME_DISPLAY_TEXT(hour, kHour)
TIME_DISPLAY_TEXT(minuteSecond, kMinuteSecond)
TIME_DISPLAY_TEXT(minute, kMinute)
TIME_DISPLAY_TEXT(second, kSecond)
TIME_DISPLAY_TEXT(yesterday, kYesterday)
TIME_DISPLAY_TEXT(daysAgo, kDaysAgo)
TIME_DISPLAY_TEXT(hourAgo, kHourAgo)
TIME_DISPLAY_TEXT(hoursAgo, kHoursAgo)
TIME_DISPLAY_TEXT(minutesAgo, kMinutesAgo)
TIME_DISPLAY_TEXT(justNow, kJustNow)
#undef TIME_DISPLAY_TEXT

void TimeDisplay::ResetForTests() { s_texts = {}; }

// Counts ticks of a ten-millionth of a second, so one second is 10,000,000; any finer remainder is
// cut toward zero.
TimeSpan TimeDisplay::Between(Date start, Date end)
{
    return {std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(end - start).count()};
}

// Tests run from the largest unit down and the rest is dropped: 1 day 23 h is still "yesterday",
// and 1 min 59 s is still "just now".
std::string TimeDisplay::ConvertToPastDisplay(TimeSpan s)
{
    if (s.Days() >= 2)
        return Apply(daysAgo(), s.Days());
    if (s.Days() == 1)
        return Apply(yesterday(), 1);
    if (s.Hours() >= 2)
        return Apply(hoursAgo(), s.Hours());
    if (s.Hours() == 1)
        return Apply(hourAgo(), 1);
    if (s.Minutes() >= 2)
        return Apply(minutesAgo(), s.Minutes());
    return justNow();
}

std::string TimeDisplay::ConvertToPastDisplay(int32_t days, int32_t mins, int32_t sec, bool /*hideAtZero*/)
{
    return ConvertToPastDisplay(TimeSpan::FromParts(0, days, mins, sec));
}

std::string TimeDisplay::ConvertToDisplay(TimeSpan span, bool hideAtZero) { return Render(ChooseDisplay(span, hideAtZero)); }

std::string TimeDisplay::ConvertToDisplay(int32_t days, int32_t mins, int32_t sec, bool hideAtZero)
{
    return ConvertToDisplay(TimeSpan::FromParts(0, days, mins, sec), hideAtZero);
}

// Zero is hidden here, so two equal dates give an empty text.
std::string TimeDisplay::ConvertToDisplay(Date start, Date end) { return ConvertToDisplay(Between(start, end), true); }

bool TimeDisplay::ConvertToDisplay(TimeSpan oldSpan, TimeSpan newSpan, std::string& text, bool hideAtZero)
{
    const Shown now = ChooseDisplay(newSpan, hideAtZero);
    // The pair compared is the one the new case shows, read from both durations.
    bool same = false;
    switch (now.format)
    {
    // kDay compares the hours too, because going from 1 day 1 h to 1 day 0 h changes the text
    // though the day stays.
    case kDayHour:
    case kDay:
        same = oldSpan.Days() == newSpan.Days() && oldSpan.Hours() == newSpan.Hours();
        break;
    case kHourMinute:
    case kHour:
        same = oldSpan.Hours() == newSpan.Hours() && oldSpan.Minutes() == newSpan.Minutes();
        break;
    case kMinuteSecond:
    case kMinute:
        same = oldSpan.Minutes() == newSpan.Minutes() && oldSpan.Seconds() == newSpan.Seconds();
        break;
    default:
        same = oldSpan.Seconds() == newSpan.Seconds();
        break;
    }
    if (same)
        return false;
    text = Render(now);
    return true;
}

// The new duration alone picks the pair, and the text does not tell which pair it is: 5 h 7 min
// and 5 min 7 s both read "05:07".
bool TimeDisplay::ConvertToColonDisplay(TimeSpan o, TimeSpan n, std::string& text, bool hideAtZero)
{
    if (n.Days() >= 1)
    {
        if (o.Days() == n.Days() && o.Hours() == n.Hours())
            return false;
        text = Colon(n.Days(), n.Hours());
        return true;
    }
    if (n.Hours() >= 1)
    {
        if (o.Hours() == n.Hours() && o.Minutes() == n.Minutes())
            return false;
        text = Colon(n.Hours(), n.Minutes());
        return true;
    }
    // Reached only below one hour. Without hideAtZero a zero duration goes past this branch and
    // reads "00:00".
    if (n.Minutes() <= 0 && n.Seconds() < (hideAtZero ? 1 : 0))
    {
        if (o.Seconds() == n.Seconds())
            return false;
        text.clear();
        return true;
    }
    if (o.Minutes() == n.Minutes() && o.Seconds() == n.Seconds())
        return false;
    text = Colon(n.Minutes(), n.Seconds());
    return true;
}

bool TimeDisplay::ConvertToColonDisplay(TimeSpan span, std::string& text, bool hideAtZero)
{
    // The old value is a zero duration, so a zero span returns false and leaves the text as the
    // caller passed it.
    return ConvertToColonDisplay(TimeSpan{}, span, text, hideAtZero);
}

bool TimeDisplay::ConvertToColonDisplay(Date start, Date end, std::string& text, bool hideAtZero)
{
    return ConvertToColonDisplay(Between(start, end), text, hideAtZero);
}
