/*
 * Registers a bone's name and weight as fields; Parent is filled in by the set's InitDictionary
 * instead.
 */
#include "actors/FeatherWeightPair.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(FeatherWeightPair, "PlotloomData.FeatherWeightPair", DataEditor::EditableDataObject)
{
    type.Field("boneName", &FeatherWeightPair::boneName);
    type.Field("boneWeight", &FeatherWeightPair::boneWeight);
}

}  // namespace PlotloomData
