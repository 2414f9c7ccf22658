/*
 * Runs a dialogue choice as a story-graph node, from showing the options to following the chosen
 * one. OnEnter hands the node to the UI, the dialogue window or backtalk manager then writes
 * m_choiceMade or m_useFallbackExit, and ShouldExit turns true once either is usable. GetNext
 * translates that result into the next node and OnExit clears the pick, so GetNext has to be asked
 * first. The sequence of the previous node and the major-choice effect are started on entry and
 * stopped on exit.
 */
#include "story/DialogChoiceGraphObject.h"

#include <algorithm>

#include "effects/MajorChoiceImageEffect.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "screens/BacktalkManager.h"
#include "screens/DialogWindow.h"
#include "story/GameStateManager.h"
#include "story/SequenceGraphObject.h"
#include "timeline/TimelineManager.h"
#include "ui/hub/BrimorUI.h"

namespace PlotloomData::GraphObjects {

QUORV_REGISTER_TYPE(DialogChoiceGraphObject, "PlotloomData.GraphObjects.DialogChoiceGraphObject", DataEditor::Graph::EditableDataObjectGraphed) {}

namespace {

// Null also when a manager exists but no backtalk is running, so callers need only one check.
BacktalkManager* RunningBacktalk()
{
    GameMaster* master = GameMaster::Instance();
    BacktalkManager* backtalk = master != nullptr ? master->m_backtalkManager.get() : nullptr;
    return backtalk != nullptr && backtalk->InBacktalk() ? backtalk : nullptr;
}

ZaltAudioManager::ZaltPlayParams MajorChoiceCue()
{
    return ZaltAudioManager::ZaltPlayParams("MajorChoice", "Global", nullptr, ZaltAudioManager::ePriorityLevel::High, 1.0f, 0, 1.0f, false, "", 0.0f,
                                            "", "", nullptr);
}

// The sequence of the node entered before, when that node plays one.
Sequence* PreviousSequence(DataEditor::Graph::EditableDataObjectGraphed& node)
{
    auto* previous = QuorvEngine::AsRegistered<SequenceGraphObject>(node.GetPrevious());
    return previous != nullptr ? previous->sequence() : nullptr;
}

}  // namespace

ChoiceObject* DialogChoiceGraphObject::PickedChoice() const
{
    const DialogChoiceObject* choice = dialogChoice();
    if (choice == nullptr || m_choiceMade == nullptr)
        return nullptr;
    // The stored pointer is only compared with the current options, never followed, so a pick that
    // belongs to another choice counts as no pick.
    return std::find(choice->m_choices.begin(), choice->m_choices.end(), m_choiceMade) != choice->m_choices.end() ? m_choiceMade : nullptr;
}

bool DialogChoiceGraphObject::HasFallback() const
{
    const DialogChoiceObject* choice = dialogChoice();
    return choice != nullptr && choice->fallbackGraphObject != nullptr;
}

void DialogChoiceGraphObject::Unload()
{
    // The window must drop its pointer while the node is still whole, hence before the base class
    // unloads it.
    DialogWindow::NodeUnloading(this);
    DataEditor::Graph::EditableDataObjectGraphed::Unload();
}

bool DialogChoiceGraphObject::OnEnter()
{
    // Cleared before the ShouldExit call below, so a fallback request from an earlier visit cannot
    // end this one at once.
    m_useFallbackExit = false;
    // During a backtalk the option already picked stays.
    if (BacktalkManager* backtalk = RunningBacktalk())
        backtalk->AllowInterrupt();
    else
        m_choiceMade = nullptr;
    GameMaster* master = GameMaster::Instance();
    if (master != nullptr && master->m_gameModeManager)
        master->m_gameModeManager->SetMode(eGameMode::kDialog);
    if (master != nullptr && master->m_brimorUI)
        master->m_brimorUI->SetDialogChoices(this);
    // An option kept from a backtalk, or a result set while the UI took the choices, already
    // settles the node. It returns before the timeline and the major-choice effect are started.
    if (ShouldExit())
        return false;
    // A continuous sequence resumes from its sequenceContinuousEndTime, so the scene keeps moving
    // while the player decides.
    if (Sequence* sequence = PreviousSequence(*this); sequence != nullptr && sequence->isContinuous())
        TimelineManager::StartTimelineFor(sequence, sequence->sequenceContinuousEndTime, false, true, false);
    if (dialogChoice() != nullptr && dialogChoice()->isMajorChoice)
        if (MajorChoiceImageEffect* effect = MajorChoiceImageEffect::OnMainCamera())
            effect->StartEffect(MajorChoiceCue());
    return true;
}

bool DialogChoiceGraphObject::ShouldExit()
{
    // A fallback request counts only when the choice has a fallback node; otherwise the node keeps
    // waiting for a valid pick.
    if (m_useFallbackExit && HasFallback())
        return true;
    return PickedChoice() != nullptr;
}

void DialogChoiceGraphObject::OnExit()
{
    // From here PickedChoice finds nothing. m_useFallbackExit is left alone and is reset by the
    // next OnEnter.
    m_choiceMade = nullptr;
    if (BacktalkManager* backtalk = RunningBacktalk())
        backtalk->ResetChoices();
    if (dialogChoice() != nullptr && dialogChoice()->isMajorChoice)
        if (MajorChoiceImageEffect* effect = MajorChoiceImageEffect::OnMainCamera())
            effect->StopEffect();
    if (Sequence* sequence = PreviousSequence(*this))
        sequence->EndContinuous();
    TimelineManager::SetContinuousTimeline(nullptr);
}

DataEditor::Graph::EditableDataObjectGraphed* DialogChoiceGraphObject::GetNext(bool consume)
{
    // Uses the same test as ShouldExit and comes first, so a fallback wins over an option picked
    // as well.
    if (m_useFallbackExit && HasFallback())
        return dialogChoice()->fallbackGraphObject;
    if (ChoiceObject* picked = PickedChoice(); picked != nullptr && picked->graphObject != nullptr)
    {
        // Side effects belong to the real exit only: a look-ahead returns the same node without
        // reporting a minor choice or consuming the condition.
        if (consume)
        {
            GameMaster* master = GameMaster::Instance();
            if (picked->isMinorChoice && master != nullptr && master->m_brimorUI)
                master->m_brimorUI->MinorChoiceMade();
            if (master != nullptr && master->m_gameStateManager)
                master->m_gameStateManager->ConsumeConditional(picked->conditional.get());
        }
        return picked->graphObject;
    }
    // Reached without a valid pick, and also when the picked option leads to no node, although
    // ShouldExit accepts such a pick.
    CommonTools::Output::ErrorMsg("Error in DialogChoiceGraphObject.GetNext() - invalid choice or output connection when leaving a dialog choice.");
    return DataEditor::Graph::EditableDataObjectGraphed::GetNext(consume);
}

}  // namespace PlotloomData::GraphObjects
