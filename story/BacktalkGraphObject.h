#pragma once

#include "story/BacktalkObject.h"
#include "story/EditableDataObjectGraphed.h"

namespace BrimorData::GraphObjects {

// A graph node that starts a backtalk exchange. The backtalk manager runs it over the dialogue-choice
// nodes that follow, so this node itself is left at the next graph update.
class BacktalkGraphObject : public DataEditor::Graph::EditableDataObjectGraphed
{
    QUORV_TYPE(BacktalkGraphObject, DataEditor::Graph::EditableDataObjectGraphed)

public:
    // The node's mode object when it is a backtalk, else none.
    BacktalkObject* backtalk() const { return QuorvEngine::AsRegistered<BacktalkObject>(modeObject); }

    bool OnEnter() override;
    bool ShouldExit() override { return true; }
    void OnExit() override {}
};

}  // namespace BrimorData::GraphObjects
