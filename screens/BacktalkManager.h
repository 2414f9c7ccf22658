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
};
