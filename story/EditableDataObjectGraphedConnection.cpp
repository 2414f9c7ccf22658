#include "story/EditableDataObjectGraphedConnection.h"

#include "story/EditableDataObjectGraphed.h"

#include "engine/reflect/TypeRegistry.h"

namespace DataEditor::Graph {

QUORV_REGISTER_TYPE(EditableDataObjectGraphedConnection, "DataEditor.Graph.EditableDataObjectGraphedConnection",
                    EditableDataObject)
{
    type.Field("fromProp", &EditableDataObjectGraphedConnection::fromProp);
    type.Field("from", &EditableDataObjectGraphedConnection::from);
    type.Field("toProp", &EditableDataObjectGraphedConnection::toProp);
    type.Field("to", &EditableDataObjectGraphedConnection::to);
    type.Field("conditional", &EditableDataObjectGraphedConnection::conditional);
}

void EditableDataObjectGraphedConnection::PostLoadLate()
{
    EditableDataObject::PostLoadLate();
    if (conditional)
        conditional->m_owningProject = m_owningProject;
}

}  // namespace DataEditor::Graph
