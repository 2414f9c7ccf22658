/*
 * Runs a mode's header script and keeps one hint ambient in use across all headers. Evaluate ends
 * an earlier run, works out the priority and hands the header to the ambient manager.
 * TriggerInTraversal then settles what becomes of a step: voice lines wait for a request, ambients
 * are taken out as hints, other steps pass. The request flag lives in the game mode manager. The
 * hint is static and outlasts a single run, so a header evaluated again can carry on with the same
 * one.
 */
#include "story/ModeHeaderObject.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "story/AmbientManager.h"
#include "story/FreeroamObject.h"
#include "story/GameStateManager.h"
#include "story/GameStateModel.h"
#include "story/GraphManager.h"
#include "story/ModeHeaderVOObject.h"
#include "story/Sequence.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(ModeHeaderObject, "PlotloomData.ModeHeaderObject", EntryObject) {}

namespace {

constexpr std::string_view c_hintProgress = "HINT_PROGRESS";
constexpr std::string_view c_totalHints = "i32_Thints";

GameModeManager* Modes()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_gameModeManager.get() : nullptr;
}

FreeroamObject* CurrentFreeroamMode()
{
    const GameMaster* master = GameMaster::Instance();
    return master != nullptr && master->m_graphManager ? master->m_graphManager->GetCurrentMode<FreeroamObject>() : nullptr;
}

void AttachHint(AmbientObject* hint, FreeroamObject* mode)
{
    if (GameMaster* master = GameMaster::Instance(); master != nullptr && master->m_ambientManager)
        master->m_ambientManager->EnsureAttachedToMode(hint, mode);
}

// A new hint ambient starts its progress afresh and counts as one more hint given.
void StartHint(AmbientObject* hint, FreeroamObject* mode)
{
    const GameMaster* master = GameMaster::Instance();
    GameStateManager* state = master != nullptr ? master->m_gameStateManager.get() : nullptr;
    GameStateModel* model = state != nullptr ? state->GetCurrentModel() : nullptr;
    if (model != nullptr)
        model->SetValue(c_hintProgress, 0);
    // Without a mode the progress is still reset, but no hint is handed over or counted.
    if (mode == nullptr)
        return;
    mode->HandleEntryObject(hint, false);
    if (model != nullptr)
        ++model->m_hintsSinceLastBoundary;
    // The total is kept as a float and starts from the default 0, so the first hint makes it 1.
    if (state != nullptr)
        state->SetFloatValue(c_totalHints, state->GetFloatValue(c_totalHints, 0.0f) + 1.0f);
}

}  // namespace

bool ModeHeaderObject::TriggerInTraversal(TriggerableObject* step)
{
    if (QuorvEngine::AsRegistered<ModeHeaderVOObject>(step) != nullptr)
    {
        // This comes before the request check, so the current hint is attached to the mode even
        // when the line itself does not play.
        if (FreeroamObject* mode = CurrentFreeroamMode(); mode != nullptr && CurrentHintAmbient() != nullptr)
            AttachHint(CurrentHintAmbient(), mode);
        GameModeManager* modes = Modes();
        if (modes == nullptr || !modes->ShouldExecuteModeHeader())
            return false;
        // The line plays once per request.
        modes->SetExecuteModeHeader(false);
        return true;
    }
    auto* ambient = QuorvEngine::AsRegistered<AmbientObject>(step);
    if (ambient == nullptr)
        return true;
    // Later ambients of the same run are refused without touching the hint; Evaluate clears the
    // flag for the next run.
    if (m_foundAmbient)
        return false;
    m_foundAmbient = true;
    FreeroamObject* mode = CurrentFreeroamMode();
    AmbientObject* current = CurrentHintAmbient();
    // The same unfinished hint keeps its progress and is not counted again. With no current hint
    // the first comparison is already true, so Finished is not called on null.
    if (ambient != current || current->Finished())
    {
        if (current != nullptr)
            current->StopEntryObject();
        // Set before StartHint, so CurrentHintAmbient already gives the new hint while the mode
        // handles it.
        s_currentHintAmbient.Set(ambient);
        StartHint(ambient, mode);
    }
    if (mode != nullptr)
        AttachHint(ambient, mode);
    return false;
}

void ModeHeaderObject::Evaluate(FreeroamObject* mode)
{
    StopEntryObject();
    m_foundAmbient = false;
    bool priority = false;
    if (GameModeManager* modes = Modes(); modes != nullptr && modes->ShouldExecuteModeHeader())
    {
        // The walk only looks for a voice line and ends at the first one; without a request it is
        // left out and the priority stays false.
        StepTraversal walk = LazyTraversal(this);
        for (TriggerableObject* step = nullptr; !priority && walk.Next(step);)
            priority = QuorvEngine::AsRegistered<ModeHeaderVOObject>(step) != nullptr;
    }
    if (GameMaster* master = GameMaster::Instance(); master != nullptr && master->m_ambientManager)
        master->m_ambientManager->HandleGenericEntryObject(this, priority, mode);
}

void ModeHeaderObject::HandleAmbientForLevelReload()
{
    CallRecorder::Record("ModeHeaderObject.HandleAmbientForLevelReload");
    if (AmbientObject* hint = CurrentHintAmbient())
    {
        // Stopped before it is forgotten, because the shared pointer is what leads to it here.
        hint->StopEntryObject();
        s_currentHintAmbient.Set(nullptr);
    }
}

}  // namespace PlotloomData
