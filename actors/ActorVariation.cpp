/*
 * Registers ActorVariation under its PrefabData base, adding no fields.
 */
#include "actors/ActorVariation.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(ActorVariation, "PlotloomData.ActorVariation", EngineData::PrefabData)
{
}

}  // namespace PlotloomData
