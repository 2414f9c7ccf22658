/*
 * Keeps the frame clocks as static state: Advance moves them all by one frame, and Reset puts them
 * back to their starting values. Scaled and unscaled time advance side by side, and real time is
 * read from an installed clock or else from the summed frame deltas.
 */
#include "engine/core/Time.h"

#include <cmath>

namespace QuorvEngine {

double Time::s_deltaTime = 0;
double Time::s_unscaledDeltaTime = 0;
double Time::s_time = 0;
double Time::s_unscaledTime = 0;
double Time::s_simulatedRealTime = 0;
double Time::s_timeScale = 1;
double Time::s_fixedDeltaTime = 0.02;
int32_t Time::s_frameCount = 0;
std::function<double()> Time::s_clock;

void Time::SetTimeScale(float scale)
{
    if (!std::isfinite(scale) || scale < 0)
        scale = 0;
    s_timeScale = scale;
}

void Time::SetFixedDeltaTime(float step)
{
    // A bad step is ignored and the old one kept, unlike a bad time scale, which becomes 0.
    if (std::isfinite(step) && step > 0)
        s_fixedDeltaTime = step;
}

double Time::RealTime() { return s_clock ? s_clock() : s_simulatedRealTime; }

void Time::SetClock(std::function<double()> clock) { s_clock = std::move(clock); }

void Time::Reset()
{
    s_deltaTime = s_unscaledDeltaTime = s_time = s_unscaledTime = s_simulatedRealTime = 0;
    s_timeScale = 1;
    s_fixedDeltaTime = 0.02;
    s_frameCount = 0;
    // The clock is dropped too, so one installed before a Reset has to be set again.
    s_clock = nullptr;
}

void Time::Advance(double unscaledDelta)
{
    if (!std::isfinite(unscaledDelta) || unscaledDelta < 0)
        unscaledDelta = 0;
    s_unscaledDeltaTime = unscaledDelta;
    // With a scale of 0.5, a 0.02 s frame adds 0.01 to scaled time and 0.02 to unscaled time.
    s_deltaTime = unscaledDelta * s_timeScale;
    s_unscaledTime += unscaledDelta;
    s_time += s_deltaTime;
    s_simulatedRealTime += unscaledDelta;
    ++s_frameCount;
}

}  // namespace QuorvEngine
