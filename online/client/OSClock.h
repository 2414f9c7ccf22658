#pragma once

#include <cstdint>
#include <functional>

namespace Kelvane {

// A millisecond clock on the Unix epoch: the session clock, the "OS-STime" header and metric flush
// intervals. Real time comes from the system unless a test gives its own source.
class OSClock
{
public:
    enum class TimeUnit : int32_t
    {
        UNIT_SECOND = 0,
        UNIT_MILI = 1,
    };

    // Starts now.
    OSClock();
    explicit OSClock(int64_t start) : _clock(start) {}

    int64_t GetClockStart() const { return _clock; }
    // Milliseconds from the start to now, or whole seconds (cut toward zero).
    int64_t Elapsed(TimeUnit unit) const;

    // The current UTC time in whole milliseconds since 1970-01-01.
    static int64_t MiliSinceEpoch();
    // Replaces the time source; an empty one puts the system clock back.
    static void SetTimeSource(std::function<int64_t()> source);

private:
    int64_t _clock;
};

}  // namespace Kelvane
