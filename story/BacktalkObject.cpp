/*
 * Registers the settings of a backtalk exchange under the names used in stored data.
 */
#include "story/BacktalkObject.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "story/BacktalkEndGraphObject.h"

namespace BrimorData {

QUORV_REGISTER_TYPE(BacktalkObject, "BrimorData.BacktalkObject", DataEditor::ModeObject)
{
    type.Field("DrainRate", &BacktalkObject::DrainRate);
    type.Field("StartValue", &BacktalkObject::StartValue);
    type.Field("SucceedValue", &BacktalkObject::SucceedValue);
    type.Field("RequiredPoints", &BacktalkObject::RequiredPoints);
    type.Field("PointsPossible", &BacktalkObject::PointsPossible);
    // Marked as a pointer because the field refers to another data object, the end node, rather
    // than holding a value of its own.
    type.Field("BacktalkEnd", &BacktalkObject::BacktalkEnd).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("Opponent", &BacktalkObject::Opponent);
}

}  // namespace BrimorData
