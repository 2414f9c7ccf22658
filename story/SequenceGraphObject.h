#pragma once

#include "story/EditableDataObjectGraphed.h"
#include "story/Sequence.h"

namespace PlotloomData::GraphObjects {

// A graph node that plays a sequence: entering it switches to cutscene mode and puts the sequence's
// timeline on the sequence's start. It never asks to exit by itself: the sequence's out-point marker,
// or the timeline reaching the end time, does.
class SequenceGraphObject : public DataEditor::Graph::EditableDataObjectGraphed
{
    QUORV_TYPE(SequenceGraphObject, DataEditor::Graph::EditableDataObjectGraphed)

public:
    // The node's mode object when it is a sequence, else none.
    Sequence* sequence() const { return QuorvEngine::AsRegistered<Sequence>(modeObject); }

    // No sequence, or an empty span.
    bool SkipNode() override;
    // The story commands of a passed-through sequence still take effect.
    void OnNodeSkipped() override;
    bool OnEnter() override;
    bool ShouldExit() override { return false; }
};

}  // namespace PlotloomData::GraphObjects
