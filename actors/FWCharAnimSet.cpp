/*
 * Registers the type under its name, adding no fields.
 */
#include "actors/FWCharAnimSet.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(FWCharAnimSet, "FWCharAnimSet", EngineData::PrefabData)
{
}
