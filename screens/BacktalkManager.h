#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "foundation/util/CTimer.h"
#include "storydata/BacktalkTutorialEvent.h"

class DialogWindow;
class BTTutorialWindow;

namespace BrimorData {
class BacktalkObject;
class BacktalkValueObject;
}
namespace BrimorData::GraphObjects {
class BacktalkGraphObject;
}
namespace PlotloomData {
class ChoiceObject;
class DialogEvent;
}

// Backtalk: a timed argument inside a cutscene. The opponent's lines show sets of options ahead of the
// dialogue-choice nodes they belong to; a pick scores or costs by the option's backtalk value and may
// cut the opponent short. A plain object owned by the game master, ticked after the story graph.
class BacktalkManager
{
public:
    // The grace after options appear before the hourglass starts (version 3).
    static constexpr float c_gracePeriod = 0.5f;

    BacktalkManager();

    // The tick; nothing while the game is paused or no challenge runs.
    void Update();
    // Abandons any challenge: node forgotten, window widgets reset, tutorial restarted.
    void ResetBacktalk();
    // The pending pick is forgotten, both timers stop at 0 and no interrupt is allowed.
    void ResetChoices();

    BrimorData::GraphObjects::BacktalkGraphObject* CurrentBTNode() const { return m_currentBTNode; }
    // A node starts its challenge; none ends the running one.
    void SetCurrentBTNode(BrimorData::GraphObjects::BacktalkGraphObject* node);

    // While running: the pending pick is forgotten and the dialogue window shows the next options.
    void ShowNextChoices();
    // While running: the pending pick may now cut the opponent short; tried at once.
    void AllowInterrupt();
    // The dialogue window laid the options out: both timers start over.
    void ChoicesShown();
    // An option was chosen on screen: the choices-visible timer stops, keeping its time.
    void StopChoicesVisibleTimer() { m_choicesVisible.Stop(); }
    // The player's pick; scored when it may interrupt.
    void ChoiceMade(PlotloomData::ChoiceObject* option);
    // A voiced line sets the version 1 bar's speed; nothing in the game calls it.
    void SetStepAmount(const PlotloomData::DialogEvent* dialogEvent);
    void ResetTarget();

    bool InBacktalk() const { return m_currentBTNode != nullptr; }
    bool BacktalkRunning() const { return m_currentBTNode != nullptr && !m_backtalkEnded; }
    bool CanInterrupt() const;

    float DrainRate() const;
    float StartValue() const;
    float SucceedValue() const;
    int32_t RequiredPoints() const;
    int32_t PointsPossible() const;
    const std::string& Opponent() const;
    float CurrentValue() const { return m_currentBTNode != nullptr ? m_currentValue : 0.0f; }
    // Runs the value rules of the version in use.
    void SetCurrentValue(float value);
    float CurrentPercent() const;
    bool InBacktalkTutorial();
    BrimorData::TimelineEvents::eBTTutorialStep TutorialStep();
    int32_t Version() const { return m_version; }

    // The option's backtalk value: its first backtalk value child, 0 without one.
    float BacktalkValueOf(PlotloomData::ChoiceObject& option);

    int32_t m_version = 1;
    float m_currentValue = 0.0f;
    float m_targetValue = 0.0f;
    int32_t m_targetDir = 0;
    float m_stepAmount = 0.0f;
    float m_valuePerPoint = 0.0f;
    int32_t m_points = 0;
    int32_t m_pointsLost = 0;
    CTimer m_choicesVisible;
    CTimer m_pointsTimer;
    PlotloomData::ChoiceObject* m_choice = nullptr;
    bool m_canInterrupt = false;
    bool m_backtalkEnded = false;
    int32_t a_choicesMade = 0;
    float a_duration = 0.0f;

private:
    void StartBacktalk();
    void EndBacktalk();
    void BacktalkEnded(bool succeeded);
    void CheckPoints();
    void TryInterrupt();
    void Interrupt();
    void LosePoint();
    void WinPoint();
    DialogWindow* Window();
    BTTutorialWindow* Tutorial();
    const BrimorData::BacktalkObject* Data() const;

    BrimorData::GraphObjects::BacktalkGraphObject* m_currentBTNode = nullptr;
    QuorvEngine::Ref<DialogWindow> m_window;
    QuorvEngine::Ref<BTTutorialWindow> m_tutorial;
    std::vector<BrimorData::BacktalkValueObject*> m_valuesTempList;
    // The pending pick has been scored; the dialogue-choice node's entry then only records it.
    bool m_choiceApplied = false;
};
