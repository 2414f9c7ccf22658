/*
 * Registers the type and its one field, poseAnim, a plain pointer to an Animation that carries the
 * EditPointer mark.
 */
#include "actors/AnimationWeightPointer.h"

#include "actors/Animation.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(AnimationWeightPointer, "PlotloomData.AnimationWeightPointer", EngineData::PrefabData)
{
    type.Field("poseAnim", &AnimationWeightPointer::poseAnim).Mark(std::string(DataEditor::EditPointer::c_name));
}

}  // namespace PlotloomData
