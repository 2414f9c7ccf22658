#include "story/BacktalkEndGraphObject.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "story/BacktalkObject.h"

namespace BrimorData::GraphObjects {

QUORV_REGISTER_TYPE(BacktalkEndGraphObject, "BrimorData.GraphObjects.BacktalkEndGraphObject", DataEditor::Graph::EditableDataObjectGraphed)
{
    type.Field("backtalk", &BacktalkEndGraphObject::backtalk).Mark(std::string(DataEditor::EditPointer::c_name));
}

}  // namespace BrimorData::GraphObjects
