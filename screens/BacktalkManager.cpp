/*
 * Runs a timed argument over the story graph, from SetCurrentBTNode until BacktalkEnded settles it
 * and steers the graph toward the end node. ChoiceMade keeps a pick pending, and once CanInterrupt
 * agrees, Interrupt scores it and leads the graph to the choice node that holds it. m_version
 * decides what a score means: version 1 moves a bar, version 2 ties points to a draining bar, and
 * version 3 counts points against an hourglass. Update drives the timers and the drain.
 * m_backtalkEnded closes scoring while the challenge node stays set, so Update can still finish
 * the walk to the end node.
 */
#include "screens/BacktalkManager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"
#include "game/master/GameMaster.h"
#include "online/AnalyticFunctions.h"
#include "screens/BTTutorialWindow.h"
#include "screens/DialogWindow.h"
#include "story/BacktalkEndGraphObject.h"
#include "story/BacktalkGraphObject.h"
#include "story/BacktalkObject.h"
#include "story/BacktalkValueObject.h"
#include "story/ChoiceObject.h"
#include "story/DialogChoiceGraphObject.h"
#include "story/DialogChoiceObject.h"
#include "story/GameStateManager.h"
#include "story/GameStateModel.h"
#include "story/GraphManager.h"
#include "storydata/DialogClip.h"
#include "storydata/DialogEvent.h"
#include "ui/windows/CWindowManager.h"

using PlotloomData::ChoiceObject;
using PlotloomData::GraphObjects::DialogChoiceGraphObject;

namespace {

// Opponent() returns a reference, so it needs a string that outlives the call when there is no
// data.
const std::string c_noOpponent;

// Whether the node's dialogue choice lists the option.
bool Holds(const DialogChoiceGraphObject* node, const ChoiceObject* option)
{
    const PlotloomData::DialogChoiceObject* choice = node != nullptr ? node->dialogChoice() : nullptr;
    return choice != nullptr && option != nullptr && std::find(choice->m_choices.begin(), choice->m_choices.end(), option) != choice->m_choices.end();
}

// Null when the graph stands on any other kind of node, which callers read as "no choice is being
// waited for".
DialogChoiceGraphObject* CurrentChoiceNode(GraphManager* graph)
{
    return graph != nullptr ? QuorvEngine::AsRegistered<DialogChoiceGraphObject>(graph->CurrentGraphNode()) : nullptr;
}

void Note(const std::string& line) { CommonTools::Output::Msg("Backtalk: " + line); }

// The challenge's own clock, so the log reads alike on every run.
std::string At(float durationMs) { return fmt::format(" at {:.2f} s", durationMs / 1000.0f); }

}  // namespace

BacktalkManager::BacktalkManager() { CallRecorder::Record("new BacktalkManager"); }

// ------------------------------------------------------------------------------------ lookups

DialogWindow* BacktalkManager::Window()
{
    // The lookup is repeated on every call until a window is found, so callers have to check for
    // null each time.
    if (!m_window)
        m_window = QuorvEngine::Ref<DialogWindow>(CWindowManager::Find<DialogWindow>());
    return m_window.get();
}

BTTutorialWindow* BacktalkManager::Tutorial()
{
    if (!m_tutorial)
        m_tutorial = QuorvEngine::Ref<BTTutorialWindow>(CWindowManager::Find<BTTutorialWindow>());
    return m_tutorial.get();
}

// The value getters below all read through here, which is why they give 0 instead of failing
// without a node or its data.
const BrimorData::BacktalkObject* BacktalkManager::Data() const { return m_currentBTNode != nullptr ? m_currentBTNode->backtalk() : nullptr; }

// The unit depends on the version: value lost per second in versions 1 and 2, but the length of
// the hourglass in seconds in version 3.
float BacktalkManager::DrainRate() const { return Data() != nullptr ? Data()->DrainRate : 0.0f; }
float BacktalkManager::StartValue() const { return Data() != nullptr ? Data()->StartValue : 0.0f; }
float BacktalkManager::SucceedValue() const { return Data() != nullptr ? Data()->SucceedValue : 0.0f; }
int32_t BacktalkManager::RequiredPoints() const { return Data() != nullptr ? Data()->RequiredPoints : 0; }
int32_t BacktalkManager::PointsPossible() const { return Data() != nullptr ? Data()->PointsPossible : 0; }
const std::string& BacktalkManager::Opponent() const { return Data() != nullptr ? Data()->Opponent : c_noOpponent; }

float BacktalkManager::CurrentPercent() const
{
    const float succeed = SucceedValue();
    // A fraction, not a number out of 100: 45 of 100 gives 0.45. With a goal of 0 the raw value is
    // returned, which avoids dividing by zero.
    return succeed != 0.0f ? CurrentValue() / succeed : CurrentValue();
}

bool BacktalkManager::InBacktalkTutorial()
{
    const BTTutorialWindow* tutorial = Tutorial();
    return tutorial != nullptr && tutorial->m_currentStep != BrimorData::TimelineEvents::eBTTutorialStep::kNone;
}

BrimorData::TimelineEvents::eBTTutorialStep BacktalkManager::TutorialStep()
{
    const BTTutorialWindow* tutorial = Tutorial();
    return tutorial != nullptr ? tutorial->m_currentStep : BrimorData::TimelineEvents::eBTTutorialStep::kNone;
}

float BacktalkManager::BacktalkValueOf(ChoiceObject& option)
{
    // The list is a member reused between calls. It is emptied again after reading so that no
    // pointers to story objects linger in it.
    m_valuesTempList.clear();
    option.GetChildrenOfType(m_valuesTempList);
    const float value = m_valuesTempList.empty() || m_valuesTempList.front() == nullptr ? 0.0f : m_valuesTempList.front()->BacktalkValue;
    m_valuesTempList.clear();
    return value;
}

// ------------------------------------------------------------------------------- start and end

void BacktalkManager::SetCurrentBTNode(BrimorData::GraphObjects::BacktalkGraphObject* node)
{
    // Set before either branch, because StartBacktalk reads its data through the node. On the null
    // branch the node is already gone when the window is told.
    m_currentBTNode = node;
    if (node != nullptr)
        StartBacktalk();
    else
        EndBacktalk();
}

void BacktalkManager::StartBacktalk()
{
    DialogWindow* window = Window();
    Tutorial();
    ResetChoices();
    m_version = window != nullptr ? window->m_btVersion : 1;
    // A version the window asset does not know counts as the bar, for the window as well.
    if (m_version < 1 || m_version > 3)
        m_version = 1;
    // Must be cleared before the first SetCurrentValue below, which ignores every value while the
    // last challenge still counts as ended.
    m_backtalkEnded = false;
    a_choicesMade = 0;
    a_duration = 0.0f;
    if (Data() == nullptr)
        CommonTools::Output::WarningMsg("Backtalk: the challenge node \"" + m_currentBTNode->nodeName + "\" has no backtalk data; every value reads 0");
    if (m_version >= 2 && PointsPossible() < 1)
        CommonTools::Output::WarningMsg("Backtalk: PointsPossible " + std::to_string(PointsPossible()) + " is below 1; shares are taken over 1");
    Note("challenge against \"" + Opponent() + "\" starts, version " + std::to_string(m_version) + ", " + std::to_string(RequiredPoints()) +
         " of " + std::to_string(PointsPossible()) + " points");
    if (m_version >= 2)
    {
        m_points = 0;
        m_pointsLost = 0;
        // The share of the bar that one point fills: a goal of 100 with 5 points possible gives
        // 20. The divisor is held at 1 or more, so missing data cannot divide by zero.
        m_valuePerPoint = SucceedValue() / static_cast<float>(std::max(PointsPossible(), 1));
        SetCurrentValue(0.0f);
        // Only prepared here. The timers stay at 0 until ChoicesShown restarts them, so nothing
        // drains before options are on screen.
        m_choicesVisible.Init(c_gracePeriod);
        m_choicesVisible.Reset();
        if (m_version == 3)
        {
            m_pointsTimer.Init(DrainRate());
            m_pointsTimer.Reset();
        }
    }
    else
    {
        ResetTarget();
        SetCurrentValue(StartValue());
    }
    if (window != nullptr && m_currentBTNode != nullptr)
    {
        window->SetupBacktalk();
        if (CWindowManager* windows = CWindowManager::Singleton())
            windows->OpenWindow(window, false);
    }
}

// Tells the window only. The result, the story counts and the way to the end node belong to
// BacktalkEnded, so dropping the node mid-challenge records no outcome.
void BacktalkManager::EndBacktalk()
{
    if (DialogWindow* window = Window())
        window->BacktalkEnded(true);
}

void BacktalkManager::ResetBacktalk()
{
    CallRecorder::Record("BacktalkManager.ResetBacktalk");
    DialogWindow* window = Window();
    BTTutorialWindow* tutorial = Tutorial();
    // With the node gone BacktalkRunning is false, so late calls from the window or the graph do
    // nothing. m_currentValue keeps its old number, but CurrentValue() reads 0 without a node.
    m_currentBTNode = nullptr;
    ResetChoices();
    if (window != nullptr)
    {
        window->ResetWindow();
        window->m_lastChoice = nullptr;
    }
    if (tutorial != nullptr)
        tutorial->Restart();
    m_backtalkEnded = false;
    m_canInterrupt = false;
    if (m_version >= 2)
    {
        m_points = 0;
        m_pointsLost = 0;
        if (m_version == 3)
            m_pointsTimer.Reset();
    }
    else
    {
        m_targetValue = 0.0f;
        m_targetDir = 0;
        m_stepAmount = 0.0f;
    }
}

void BacktalkManager::ResetChoices()
{
    m_choice = nullptr;
    m_choiceApplied = false;
    m_choicesVisible.Reset();
    m_pointsTimer.Reset();
    m_canInterrupt = false;
}

void BacktalkManager::ResetTarget()
{
    m_targetValue = 0.0f;
    m_targetDir = 0;
    m_stepAmount = 0.0f;
    if (DialogWindow* window = Window())
        window->SetBTTarget(0.0f);
}

// ----------------------------------------------------------------------------------- values

void BacktalkManager::SetCurrentValue(float value)
{
    // After the decision the value is frozen, so callers may go on setting it without deciding the
    // challenge twice.
    if (m_currentBTNode == nullptr || m_backtalkEnded)
        return;
    m_currentValue = std::max(value, 0.0f);
    // Version 3 has no bar to judge; its points are checked where they change.
    if (m_version == 3)
        return;
    if (m_version == 2)
    {
        // A point is lost once its whole share has drained. At 20 a point, 3 points fill 60; at 40
        // the test 40 <= 20 * 2 holds and 2 points remain, and then 40 <= 20 stops the loop. It is
        // a loop because one long frame can drain several shares.
        while (m_points > 0 && m_currentValue <= m_valuePerPoint * static_cast<float>(m_points - 1))
        {
            m_points -= 1;
            m_pointsLost += 1;
            Note("a point drained away, " + std::to_string(m_pointsLost) + " lost");
            if (DialogWindow* window = Window())
                window->UpdatePointsLost(m_pointsLost);
        }
        CheckPoints();
        return;
    }
    if (m_currentValue >= SucceedValue())
        BacktalkEnded(true);
    else if (m_currentValue <= 0.0f)
        BacktalkEnded(false);
}

void BacktalkManager::CheckPoints()
{
    if (m_backtalkEnded)
        return;
    // The second test asks whether the goal is still in reach. With 5 possible and 3 required, 2
    // lost still leaves 5 < 5 false, while the third loss makes 5 < 6 true and the challenge is
    // lost. A win is tested first, so it takes precedence.
    if (m_points >= RequiredPoints())
        BacktalkEnded(true);
    else if (PointsPossible() < RequiredPoints() + m_pointsLost)
        BacktalkEnded(false);
}

void BacktalkManager::WinPoint()
{
    m_points += 1;
    if (DialogWindow* window = Window())
        window->UpdatePoints(m_points);
}

void BacktalkManager::LosePoint()
{
    m_pointsLost += 1;
    if (DialogWindow* window = Window())
        window->UpdatePointsLost(m_pointsLost);
}

// ------------------------------------------------------------------------------------- tick

void BacktalkManager::Update()
{
    CallRecorder::Record("BacktalkManager.Update");
    GameMaster* master = GameMaster::Instance();
    if (m_currentBTNode == nullptr || (master != nullptr && master->Paused()))
        return;
    const float dt = QuorvEngine::Time::deltaTime();
    if (!m_backtalkEnded)
    {
        // Kept in milliseconds although the frame time is in seconds; At() divides by 1000 again
        // for the log.
        a_duration += dt * 1000.0f;
        if (m_version == 3)
        {
            if (m_choicesVisible.Running())
            {
                m_choicesVisible.Update(dt);
                if (m_choicesVisible.IsElapsed())
                {
                    // Only the part of the frame past the grace counts, so the hourglass starts at
                    // 0.5 s whatever the frame length.
                    m_pointsTimer.Update(std::min(dt, m_choicesVisible.TimeElapsed() - m_choicesVisible.TimeSet()));
                    if (m_pointsTimer.Running() && m_pointsTimer.IsElapsed())
                    {
                        // The time past the end of the hourglass is carried into the new grace, so
                        // slow frames do not stretch the cycle. The same options stay up and cost
                        // another point each time it runs out.
                        const float overshoot = m_pointsTimer.TimeElapsed() - m_pointsTimer.TimeSet();
                        m_choicesVisible.Restart();
                        m_choicesVisible.Update(overshoot);
                        m_pointsTimer.Restart();
                        LosePoint();
                        Note("too slow: a point is lost" + At(a_duration) + ", " + std::to_string(m_pointsLost) + " lost");
                        CheckPoints();
                    }
                }
            }
        }
        else if (m_version == 2)
        {
            m_choicesVisible.Update(dt);
            // The bar drains only while options are up and unanswered: ChoiceMade resets this
            // timer and ChoicesShown restarts it.
            if (m_choicesVisible.Running())
                SetCurrentValue(m_currentValue - DrainRate() * dt);
        }
        else if (m_targetDir != 0)
        {
            // While a target is set this movement replaces the drain. m_stepAmount carries the
            // sign, so one line serves both directions, and the test below stops it on reaching or
            // passing the target.
            SetCurrentValue(m_currentValue + m_stepAmount * dt);
            if ((m_targetDir > 0 && m_currentValue >= m_targetValue) || (m_targetDir < 0 && m_currentValue <= m_targetValue))
            {
                m_targetValue = 0.0f;
                m_targetDir = 0;
                m_stepAmount = 0.0f;
            }
        }
        else
            SetCurrentValue(m_currentValue - DrainRate() * dt);
        if (DialogWindow* window = Window())
            window->UpdateBacktalk();
        return;
    }
    // Decided while a pick was pending: once the graph has nothing queued, it goes to the end node.
    GraphManager* graph = master != nullptr ? master->m_graphManager.get() : nullptr;
    if (graph == nullptr || m_currentBTNode == nullptr)
        return;
    const BrimorData::BacktalkObject* data = Data();
    if (data == nullptr || data->BacktalkEnd == nullptr)
        return;
    // A choice node is left alone because it has its own way out through the recorded pick. The
    // last test keeps the end node from being queued again while the graph already stands on it.
    if (graph->NextNode() == nullptr && !graph->ExitQueued() && CurrentChoiceNode(graph) == nullptr &&
        graph->CurrentGraphNode() != data->BacktalkEnd)
        graph->SetNextNode(data->BacktalkEnd);
}

// ------------------------------------------------------------------------------------ picks

void BacktalkManager::ShowNextChoices()
{
    if (!BacktalkRunning())
        return;
    CallRecorder::Record("BacktalkManager.ShowNextChoices");
    ResetChoices();
    if (DialogWindow* window = Window())
        window->ShowNextChoices();
}

void BacktalkManager::ChoicesShown()
{
    // Init comes first, so Restart begins a run of the right length; the hourglass length is read
    // afresh from the current node.
    m_choicesVisible.Init(c_gracePeriod);
    m_choicesVisible.Restart();
    if (m_version == 3)
    {
        m_pointsTimer.Init(DrainRate());
        m_pointsTimer.Restart();
    }
}

void BacktalkManager::AllowInterrupt()
{
    // A pick scored just before the decision still leads out of its node when the node is entered.
    if (InBacktalk() && m_backtalkEnded && m_choice != nullptr && m_choiceApplied)
    {
        GameMaster* master = GameMaster::Instance();
        if (DialogChoiceGraphObject* current = CurrentChoiceNode(master != nullptr ? master->m_graphManager.get() : nullptr);
            current != nullptr && Holds(current, m_choice))
            current->m_choiceMade = m_choice;
        return;
    }
    if (!BacktalkRunning())
        return;
    CallRecorder::Record("BacktalkManager.AllowInterrupt");
    // Set before the attempt because CanInterrupt reads it. If no pick is pending yet the flag
    // stays up, and the next ChoiceMade goes through at once.
    m_canInterrupt = true;
    TryInterrupt();
}

void BacktalkManager::ChoiceMade(ChoiceObject* option)
{
    CallRecorder::Record("BacktalkManager.ChoiceMade");
    if (!BacktalkRunning() || option == nullptr)
        return;
    // Options appear ahead of their node, so the pick is checked against the upcoming choice node;
    // one left over from another set is dropped.
    if (!Holds(GraphManager::GetNextOfType<DialogChoiceGraphObject>(), option))
        return;
    m_choicesVisible.Reset();
    DialogWindow* window = Window();
    if (m_version == 3)
    {
        m_pointsTimer.Reset();
        if (window != nullptr)
            window->UpdateBacktalk();
    }
    else if (m_version == 2)
    {
        // Answering restores what drained from the current share: 3 points at 20 each, drained to
        // 45, go back to 60. Points already lost stay lost.
        SetCurrentValue(m_valuePerPoint * static_cast<float>(m_points));
        if (window != nullptr)
            window->UpdateBacktalk();
    }
    a_choicesMade += 1;
    // The pick is stored as not yet scored before the attempt. If interrupting is not allowed yet,
    // it waits here for AllowInterrupt.
    m_choice = option;
    m_choiceApplied = false;
    TryInterrupt();
}

bool BacktalkManager::CanInterrupt() const
{
    if (!BacktalkRunning())
        return false;
    // There are two ways in: a pending pick with permission, or a graph already standing on a
    // choice node that has its answer.
    if (m_canInterrupt && m_choice != nullptr)
        return true;
    GameMaster* master = GameMaster::Instance();
    const DialogChoiceGraphObject* current = CurrentChoiceNode(master != nullptr ? master->m_graphManager.get() : nullptr);
    return current != nullptr && current->m_choiceMade != nullptr;
}

void BacktalkManager::TryInterrupt()
{
    if (!CanInterrupt())
        return;
    Interrupt();
    // Permission is spent by the attempt, even when Interrupt found no matching node, so a later
    // pick needs a new AllowInterrupt.
    m_canInterrupt = false;
}

void BacktalkManager::Interrupt()
{
    DialogChoiceGraphObject* next = GraphManager::GetNextOfType<DialogChoiceGraphObject>();
    // CanInterrupt can be true with no pending pick. Holds rejects a null option, and that
    // protects the uses of m_choice below.
    if (next == nullptr || next->dialogChoice() == nullptr || !Holds(next, m_choice))
        return;
    GameMaster* master = GameMaster::Instance();
    GraphManager* graph = master != nullptr ? master->m_graphManager.get() : nullptr;
    // A pick that already cut the opponent short is recorded on its node when that node is entered,
    // not scored again.
    if (!m_choiceApplied)
    {
        m_choiceApplied = true;
        const float value = BacktalkValueOf(*m_choice);
        if (m_version >= 2)
        {
            // A value of exactly 0, which is also what an option without a value child gives,
            // counts as a loss here.
            if (value > 0.0f)
                WinPoint();
            else
                LosePoint();
            Note("pick \"" + m_choice->localizationKey + "\" " + (value > 0.0f ? "wins" : "loses") + " a point: " + std::to_string(m_points) +
                 " won, " + std::to_string(m_pointsLost) + " lost" + At(a_duration));
            // This may decide the challenge. The pick is still pending then, so BacktalkEnded
            // leaves the graph alone and the code below can still lead to the pick's node. The
            // SetCurrentValue that follows does nothing after a decision.
            CheckPoints();
            if (m_version == 2)
                SetCurrentValue(m_valuePerPoint * static_cast<float>(m_points));
        }
        else
        {
            // Held between 0 and the goal: at 90 of 100, a value of 20 aims for 100, not 110.
            m_targetValue = std::max(std::min(SucceedValue(), m_currentValue + value), 0.0f);
            if (DialogWindow* window = Window())
                window->SetBTTarget(value);
            m_stepAmount = 0.0f;
            m_targetDir = value < 0.0f ? -1 : (value > 0.0f ? 1 : 0);
            // A neutral option leaves no target, so Update goes back to draining the bar.
            if (m_targetDir == 0)
                m_targetValue = 0.0f;
        }
    }
    if (graph == nullptr)
        return;
    // Already on the node, the answer only has to be recorded. Otherwise the opponent is still
    // talking, and the current node is left early.
    if (next == graph->CurrentGraphNode())
        next->m_choiceMade = m_choice;
    else
    {
        Note("pick \"" + m_choice->localizationKey + "\" cuts \"" + Opponent() + "\" short" + At(a_duration));
        graph->SetNextAndExitCurrent(next);
    }
}

void BacktalkManager::SetStepAmount(const PlotloomData::DialogEvent* dialogEvent)
{
    // Only the first clip after a pick sets the speed; a non-zero step means the bar is already on
    // its way.
    if (!BacktalkRunning() || m_version != 1 || m_targetDir == 0 || m_stepAmount != 0.0f)
        return;
    const PlotloomData::DialogClip* clip = dialogEvent != nullptr ? dialogEvent->wav() : nullptr;
    if (clip == nullptr)
        return;
    // A clip with no length gives no speed to divide by, so the target is dropped and the bar
    // stays where it is.
    if (clip->duration == 0.0f)
    {
        m_targetValue = 0.0f;
        m_targetDir = 0;
        return;
    }
    // From 40 to 55 over a 3 s clip gives 5 a second; a falling target gives a negative step.
    m_stepAmount = (m_targetValue - m_currentValue) / clip->duration;
}

// --------------------------------------------------------------------------------- decision

void BacktalkManager::BacktalkEnded(bool succeeded)
{
    if (m_backtalkEnded)
        return;
    const std::string& opponent = Opponent();
    GameStateManager* state = GameMaster::States();
    float count = 0.0f;
    if (state != nullptr)
    {
        // The opponent's name is the key of a story value that counts decided challenges, won or
        // lost. Without a state manager the count is logged as 0.
        count = state->GetFloatValue(opponent, 0.0f) + 1.0f;
        state->SetFloatValue(opponent, count);
    }
    AnalyticFunctions::LogBacktalk(opponent, static_cast<int32_t>(count), a_choicesMade, succeeded, static_cast<int32_t>(a_duration));
    if (state != nullptr)
    {
        if (GameStateModel* model = state->GetCurrentModel())
            model->m_backtalkSinceLastBoundary += 1;
        state->SetFloatValue("i32_Tbacktalk", state->GetFloatValue("i32_Tbacktalk", 0.0f) + 1.0f);
    }
    // From here BacktalkRunning is false, so further picks and value changes are ignored.
    m_backtalkEnded = true;
    Note(std::string("challenge against \"") + opponent + "\" " + (succeeded ? "won" : "lost") + At(a_duration) + " with " + std::to_string(m_points) + " won and " +
         std::to_string(m_pointsLost) + " lost");
    DialogWindow* window = Window();
    if (window != nullptr)
        window->BacktalkEnded(true);
    BrimorData::GraphObjects::BacktalkEndGraphObject* end = Data() != nullptr ? Data()->BacktalkEnd : nullptr;
    if (end == nullptr)
        return;
    end->m_succeeded = succeeded;
    // A pending pick still has to lead the graph through its own choice node. Update queues the
    // end node once that is done.
    if (m_choice != nullptr)
        return;
    GameMaster* master = GameMaster::Instance();
    GraphManager* graph = master != nullptr ? master->m_graphManager.get() : nullptr;
    if (graph == nullptr)
        return;
    // On a choice node the graph would wait for an answer, so it is made to leave. Elsewhere the
    // end node is queued and the current node is not cut off.
    if (CurrentChoiceNode(graph) != nullptr)
        graph->SetNextAndExitCurrent(end);
    else
        graph->SetNextNode(end);
}
