/*
 * Gives milliseconds since 1970 from one source shared by the whole process, so replacing it also
 * changes what clocks already running report.
 */
#include "online/client/OSClock.h"

#include <chrono>
#include <utility>

namespace Kelvane {

namespace {
std::function<int64_t()>& TimeSource()
{
    // Built on first use, so a clock made during static initialisation finds it ready.
    static std::function<int64_t()> s_source;
    return s_source;
}
}  // namespace

OSClock::OSClock() : _clock(MiliSinceEpoch()) {}

int64_t OSClock::Elapsed(TimeUnit unit) const
{
    const int64_t milliseconds = MiliSinceEpoch() - _clock;
    // 1999 ms gives 1 second, and -1500 ms gives -1.
    return unit == TimeUnit::UNIT_SECOND ? milliseconds / 1000 : milliseconds;
}

int64_t OSClock::MiliSinceEpoch()
{
    if (const auto& source = TimeSource())
        return source();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void OSClock::SetTimeSource(std::function<int64_t()> source) { TimeSource() = std::move(source); }

}  // namespace Kelvane
