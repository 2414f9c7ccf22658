#pragma once

#include "foundation/data/EditableDataObject.h"
#include "story/FWConditionalCommand.h"

#include <cstdint>
#include <memory>

namespace DataEditor::Graph {

class EditableDataObjectGraphed;

// One directed edge of a story graph, between two nodes the graph owns, with the story condition that
// must hold for it to be taken (none: always).
class EditableDataObjectGraphedConnection : public EditableDataObject
{
    QUORV_TYPE(EditableDataObjectGraphedConnection, EditableDataObject)

public:
    // Authoring port indices on the two nodes; stored, not used while playing.
    int32_t fromProp = 0;
    EditableDataObjectGraphed* from = nullptr;
    int32_t toProp = 0;
    EditableDataObjectGraphed* to = nullptr;
    std::unique_ptr<FWConditionalCommand> conditional;

    // The condition takes the connection's owning project.
    void PostLoadLate() override;
    // No condition, or the current game state meets it (without a game state nothing holds).
    bool ConditionHolds() const;
};

}  // namespace DataEditor::Graph
