#pragma once

namespace BrimorData::GraphObjects {
class BacktalkGraphObject;
}
namespace PlotloomData {
class ChoiceObject;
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

    // The challenge's exchange is under way; set by the challenge itself, which comes with the backtalk
    // screens.
    bool BacktalkRunning() const { return m_backtalkRunning; }
    // The dialogue window laid the options out: both timers start over and the hourglass is full.
    void ChoicesShown();
    // An option was chosen: the choices-visible timer stops, keeping its time.
    void StopChoicesVisibleTimer() { m_choicesVisibleTimerRunning = false; }
    // The player's pick; recorded until the challenge answers it.
    void ChoiceMade(PlotloomData::ChoiceObject* option);

    PlotloomData::ChoiceObject* m_pickedChoice = nullptr;
    float m_choicesVisibleTime = 0.0f;
    bool m_choicesVisibleTimerRunning = false;
    float m_pointsTime = 0.0f;
    bool m_pointsTimerRunning = false;
    // The window's hourglass slider, 1 when full.
    float m_hourglassValue = 1.0f;

private:
    bool m_inBacktalk = false;
    bool m_backtalkRunning = false;
    BrimorData::GraphObjects::BacktalkGraphObject* m_currentBTNode = nullptr;
};
