#pragma once

#include <string_view>

// A stopwatch on real time since start-up (not scaled, not paused), for measuring loading steps.
// A value: copy it to keep a start time.
class TimerObject {
public:
    void Start();
    float ElapsedTime() const;
    // True from the moment exactly `time` real seconds have passed.
    bool Elapsed(float time) const { return ElapsedTime() >= time; }
    // Reports "prefix: seconds" as an ordinary message.
    void PrintDuration(std::string_view prefix) const;

    float m_startTime = 0.0f;
};
