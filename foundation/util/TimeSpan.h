#pragma once

#include <cmath>
#include <cstdint>

// A length of time in ticks of 100 ns, split into days, hours, minutes and seconds the way time texts
// need it. The parts of a negative span are negative.
struct TimeSpan {
    static constexpr int64_t c_ticksPerSecond = 10'000'000;
    static constexpr int64_t c_ticksPerMinute = c_ticksPerSecond * 60;
    static constexpr int64_t c_ticksPerHour = c_ticksPerMinute * 60;
    static constexpr int64_t c_ticksPerDay = c_ticksPerHour * 24;

    static TimeSpan FromSeconds(double seconds) { return {static_cast<int64_t>(std::llround(seconds * c_ticksPerSecond))}; }
    static constexpr TimeSpan FromParts(int64_t days, int64_t hours, int64_t minutes, int64_t seconds)
    {
        return {days * c_ticksPerDay + hours * c_ticksPerHour + minutes * c_ticksPerMinute + seconds * c_ticksPerSecond};
    }

    constexpr int32_t Days() const { return static_cast<int32_t>(ticks / c_ticksPerDay); }
    constexpr int32_t Hours() const { return static_cast<int32_t>(ticks / c_ticksPerHour % 24); }
    constexpr int32_t Minutes() const { return static_cast<int32_t>(ticks / c_ticksPerMinute % 60); }
    constexpr int32_t Seconds() const { return static_cast<int32_t>(ticks / c_ticksPerSecond % 60); }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks) / c_ticksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks) / c_ticksPerSecond; }

    int64_t ticks = 0;
};
