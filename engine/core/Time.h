#pragma once

#include <cstdint>
#include <functional>

namespace QuorvEngine {

// Frame time of the running engine. Written only by Engine::Step; everything else reads it.
class Time
{
public:
    static float deltaTime() { return static_cast<float>(s_deltaTime); }
    static float unscaledDeltaTime() { return static_cast<float>(s_unscaledDeltaTime); }
    static float time() { return static_cast<float>(s_time); }
    static float unscaledTime() { return static_cast<float>(s_unscaledTime); }
    static float realtimeSinceStartup() { return static_cast<float>(RealTime()); }
    static int32_t frameCount() { return s_frameCount; }
    static float timeScale() { return static_cast<float>(s_timeScale); }
    static void SetTimeScale(float scale);
    static float fixedDeltaTime() { return static_cast<float>(s_fixedDeltaTime); }
    static void SetFixedDeltaTime(float step);

    // Double-precision clocks for waits that must not drift over a long run.
    static double timeAsDouble() { return s_time; }
    static double unscaledTimeAsDouble() { return s_unscaledTime; }
    static double RealTime();

    // Real time comes from this clock (seconds). Without one, real time follows the simulated frame
    // time given to Engine::Step, which keeps headless runs and tests deterministic.
    static void SetClock(std::function<double()> clock);

private:
    friend class Engine;
    static void Reset();
    static void Advance(double unscaledDelta);

    static double s_deltaTime;
    static double s_unscaledDeltaTime;
    static double s_time;
    static double s_unscaledTime;
    static double s_simulatedRealTime;
    static double s_timeScale;
    static double s_fixedDeltaTime;
    static int32_t s_frameCount;
    static std::function<double()> s_clock;
};

}  // namespace QuorvEngine
