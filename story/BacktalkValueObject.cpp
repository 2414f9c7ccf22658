/*
 * Registers the worth of a backtalk answer as a field that stored data can name.
 */
#include "story/BacktalkValueObject.h"

#include "engine/reflect/TypeRegistry.h"

namespace BrimorData {

QUORV_REGISTER_TYPE(BacktalkValueObject, "BrimorData.BacktalkValueObject", DataEditor::EditableDataObjectTreed)
{
    type.Field("BacktalkValue", &BacktalkValueObject::BacktalkValue);
}

}  // namespace BrimorData
