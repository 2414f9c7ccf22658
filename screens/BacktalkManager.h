#pragma once

namespace BrimorData::GraphObjects {
class BacktalkGraphObject;
}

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
    // Forgets the picked option and its timers; recorded until challenges exist.
    void ResetChoices();

    BrimorData::GraphObjects::BacktalkGraphObject* CurrentBTNode() const { return m_currentBTNode; }
    // A node starts its challenge; none ends the running one.
    void SetCurrentBTNode(BrimorData::GraphObjects::BacktalkGraphObject* node);

    // While a challenge runs: the pending choice and its timers start over and the dialogue window
    // shows the next set of choices. The choices come with the backtalk screens; until then the
    // request is recorded.
    void ShowNextChoices();
    // While a challenge runs: the pending choice may interrupt the opponent, and the interrupt is tried
    // at once. Recorded until the backtalk screens come.
    void AllowInterrupt();

private:
    bool m_inBacktalk = false;
    BrimorData::GraphObjects::BacktalkGraphObject* m_currentBTNode = nullptr;
};
