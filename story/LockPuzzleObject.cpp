/*
 * Keeps the lock puzzle's progress in story variables on the current game-state model and tells
 * the graph node when to move on. The node is not stored: each result looks up the current graph
 * node and sets its m_playNext, which the node's ShouldExit reports.
 */
#include "story/LockPuzzleObject.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/master/GameMaster.h"
#include "story/AmbientManager.h"
#include "story/EntryObject.h"
#include "story/GameStateManager.h"
#include "story/GameStateModel.h"
#include "story/GraphManager.h"
#include "story/LockPuzzleGraphObject.h"

namespace BrimorData {

namespace {

// The game master's story-graph walker, or none.
GraphManager* StoryGraph()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_graphManager.get() : nullptr;
}

}  // namespace

QUORV_REGISTER_TYPE(LockPuzzleObject, "BrimorData.LockPuzzleObject", DataEditor::ModeObject)
{
    type.Field("code", &LockPuzzleObject::code);
    type.Field("successVariable", &LockPuzzleObject::successVariable);
    type.Field("attemptVariable", &LockPuzzleObject::attemptVariable);
    type.Field("failsForHintSeq", &LockPuzzleObject::failsForHintSeq);
}

namespace {

GameStateModel* Model()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr && master->m_gameStateManager ? master->m_gameStateManager->GetCurrentModel() : nullptr;
}

// The current graph node when it plays this puzzle.
GraphObjects::LockPuzzleGraphObject* CurrentNodeOf(const LockPuzzleObject* puzzle)
{
    GraphManager* graph = StoryGraph();
    auto* node = graph != nullptr ? QuorvEngine::AsRegistered<GraphObjects::LockPuzzleGraphObject>(graph->CurrentGraphNode()) : nullptr;
    // A node playing a different puzzle is rejected, so a result cannot push an unrelated node
    // onward.
    return node != nullptr && node->puzzle() == puzzle ? node : nullptr;
}

}  // namespace

bool LockPuzzleObject::IsLocked() const
{
    const GameStateModel* model = Model();
    // Without a model the lock counts as locked; with one, any value other than 0 means solved.
    return model == nullptr || model->GetVal(successVariable) == 0;
}

void LockPuzzleObject::AttemptFailed()
{
    GameStateModel* model = Model();
    if (model == nullptr)
        return;
    const int32_t attempts = model->GetVal(attemptVariable) + 1;
    model->SetValue(attemptVariable, attempts, false);
    // Equality, not a minimum: with failsForHintSeq 3 and a counter starting at 0, failures 1 and
    // 2 run the scripts, failure 3 moves the node on without them, and failure 4 would run them
    // again.
    if (attempts == failsForHintSeq)
    {
        if (GraphObjects::LockPuzzleGraphObject* node = CurrentNodeOf(this))
            node->m_playNext = true;
        return;
    }
    GameMaster* master = GameMaster::Instance();
    AmbientManager* ambients = master != nullptr ? master->m_ambientManager.get() : nullptr;
    if (ambients == nullptr)
        return;
    std::vector<PlotloomData::EntryObject*> scripts;
    GetChildrenOfType(scripts);
    for (PlotloomData::EntryObject* script : scripts)
        ambients->HandleGenericEntryObject(script, true, this);
}

void LockPuzzleObject::AttemptSucceeded()
{
    if (GameStateModel* model = Model())
        model->SetValue(successVariable, 1, false);
    // Runs even when there was no model to record the success in, so the node still moves on.
    if (GraphObjects::LockPuzzleGraphObject* node = CurrentNodeOf(this))
        node->m_playNext = true;
}

}  // namespace BrimorData
