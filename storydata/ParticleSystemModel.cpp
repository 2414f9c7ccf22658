/*
 * Registers the particle template type by name as prefab data, adding no fields.
 */
#include "storydata/ParticleSystemModel.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(ParticleSystemModel, "PlotloomData.ParticleSystemModel", EngineData::PrefabData)
{
}

}  // namespace PlotloomData
