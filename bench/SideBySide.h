#pragma once

#include <algorithm>
#include <chrono>

#include <benchmark/benchmark.h>

namespace BrimorBench {

// Ours against theirs on the same input: one run of each back to back in every iteration, so that a
// shared machine's changing load falls on both alike. Ratios come from the fastest time of each, the
// least disturbed; the time the benchmark shows is ours (register it with UseManualTime).
class SideBySide
{
public:
    template <class Theirs, class Ours>
    void Run(benchmark::State& state, Theirs&& theirs, Ours&& ours)
    {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point start = Clock::now();
        theirs();
        const Clock::time_point between = Clock::now();
        ours();
        const Clock::time_point end = Clock::now();
        const double theirSeconds = std::chrono::duration<double>(between - start).count();
        const double ourSeconds = std::chrono::duration<double>(end - between).count();
        m_fastestTheirs = std::min(m_fastestTheirs, theirSeconds);
        m_fastestOurs = std::min(m_fastestOurs, ourSeconds);
        state.SetIterationTime(ourSeconds);
    }

    double fastestOurs() const { return m_fastestOurs; }
    double fastestTheirs() const { return m_fastestTheirs; }

private:
    double m_fastestOurs = 1e9;
    double m_fastestTheirs = 1e9;
};

}  // namespace BrimorBench
