#pragma once

#include "story/EditableDataObjectGraphed.h"
#include "story/PostersObject.h"

namespace PlotloomData::GraphObjects {

// A graph node that shows posters: the game pauses behind the poster window until it closes.
class PostersGraphObject : public DataEditor::Graph::EditableDataObjectGraphed
{
    QUORV_TYPE(PostersGraphObject, DataEditor::Graph::EditableDataObjectGraphed)

public:
    // The node's mode object when it is a poster view, else none.
    PostersObject* posters() const { return QuorvEngine::AsRegistered<PostersObject>(modeObject); }

    bool OnEnter() override;
    bool ShouldExit() override { return m_posterClosed; }
    void OnExit() override;

    // Set by the poster window when it closes.
    bool m_posterClosed = false;
};

}  // namespace PlotloomData::GraphObjects
