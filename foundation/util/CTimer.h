#pragma once

// A count-up timer that reads no clock: its owner advances it once a frame with the frame time, so it
// follows pauses and time scale exactly as the owner does. Elapsed time may run past the duration, and
// may start below zero after Restart with a long minimum.
class CTimer {
public:
    void Init(float timeToSetInSec) { m_time = timeToSetInSec; }
    void Start() { m_running = true; }
    void Stop() { m_running = false; }
    void Reset()
    {
        m_running = false;
        m_timeElapsed = 0.0f;
    }
    void Restart()
    {
        m_running = true;
        m_timeElapsed = 0.0f;
    }
    // Runs on, but guarantees at least minRemainingTime before the timer is elapsed.
    void Restart(float minRemainingTime);
    void Update(float timeElapsed)
    {
        if (m_running) {
            m_timeElapsed += timeElapsed;
        }
    }
    void SetToEnd() { m_timeElapsed = m_time; }
    // Keeps the overshoot of a running, elapsed timer so that repeating intervals do not drift.
    void Lap();

    float TimeSet() const { return m_time; }
    float TimeElapsed() const { return m_timeElapsed; }
    bool Running() const { return m_running; }
    bool IsElapsed() const { return m_time <= m_timeElapsed; }
    // Not clamped: above 1 once the duration has passed.
    float Percent() const { return m_timeElapsed / m_time; }
    // Not clamped: negative once the duration has passed.
    float TimeRemaining() const { return m_time - m_timeElapsed; }

    // Owners set the duration and read the running flag directly.
    float m_time = 0.0f;
    float m_timeElapsed = 0.0f;
    bool m_running = false;
};
