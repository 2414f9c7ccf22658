#include "actors/FeatherSet.h"

#include "actors/FeatherWeightPair.h"
#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

FeatherSet::FeatherSet() = default;
FeatherSet::~FeatherSet() = default;

QUORV_REGISTER_TYPE(FeatherSet, "PlotloomData.FeatherSet", DataEditor::EditableDataObjectTreed)
{
    type.Field("boneWeights", &FeatherSet::boneWeights);
}

}  // namespace PlotloomData
