#include "actors/VisemeSet.h"

#include "actors/VisemeElement.h"
#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

VisemeSet::VisemeSet() = default;
VisemeSet::~VisemeSet() = default;

QUORV_REGISTER_TYPE(VisemeSet, "PlotloomData.VisemeSet", EngineData::PrefabData)
{
    type.Array("Visemes", &VisemeSet::Visemes);
}

}  // namespace PlotloomData
