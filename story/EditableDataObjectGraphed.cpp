#include "story/EditableDataObjectGraphed.h"

#include "story/EditableDataGraph.h"
#include "storydata/ModeObject.h"

#include "engine/reflect/TypeRegistry.h"

namespace DataEditor::Graph {

QUORV_REGISTER_TYPE(EditableDataObjectGraphed, "DataEditor.Graph.EditableDataObjectGraphed", EditableDataObject)
{
    type.Abstract();
    type.Field("modeObject", &EditableDataObjectGraphed::modeObject);
    type.Field("containingGraph", &EditableDataObjectGraphed::containingGraph);
}

}  // namespace DataEditor::Graph
