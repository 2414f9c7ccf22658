/*
 * Registers the bone name and weight as named fields of the reflected type.
 */
#include "actors/BoneWeight.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(BoneWeight, "PlotloomData.BoneWeight", DataEditor::EditableDataObjectTreed)
{
    type.Field("boneName", &BoneWeight::boneName);
    type.Field("Weight", &BoneWeight::Weight);
}

}  // namespace PlotloomData
