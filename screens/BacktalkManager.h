#pragma once

// Backtalk: the timed quick replies during dialogue. A plain object owned by the game master.
class BacktalkManager
{
public:
    BacktalkManager();
    // The backtalk step; does nothing while the game is paused.
    void Update();
    // Re-initialises backtalk, forgets the current node and restarts the backtalk tutorial.
    void ResetBacktalk();
    // A backtalk challenge runs; the challenges come with the backtalk nodes.
    bool InBacktalk() const { return m_inBacktalk; }
    // Lets a pending choice interrupt the running challenge; recorded until challenges exist.
    void AllowInterrupt();
    // Forgets the picked option and its timers; recorded until challenges exist.
    void ResetChoices();

private:
    bool m_inBacktalk = false;
};
