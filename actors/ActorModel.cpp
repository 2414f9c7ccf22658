/*
 * Registers a character model's two object references under their field names, each with the
 * edit-pointer mark that the look-at event's targets also carry.
 */
#include "actors/ActorModel.h"

#include "actors/Animation.h"
#include "actors/FeatherSet.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(ActorModel, "PlotloomData.ActorModel", EngineData::PrefabData)
{
    type.Field("neutralAnimation", &ActorModel::neutralAnimation)
        .Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("dialogFeatherSet", &ActorModel::dialogFeatherSet)
        .Mark(std::string(DataEditor::EditPointer::c_name));
}

}  // namespace PlotloomData
