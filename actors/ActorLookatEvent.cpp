#include "actors/ActorLookatEvent.h"

#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "storydata/SceneObject.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(ActorLookatEvent, "PlotloomData.ActorLookatEvent", DataEditor::TimelineDurationEvent)
{
    type.Field("target", &ActorLookatEvent::target).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("subTarget", &ActorLookatEvent::subTarget);
    type.Property("offset", &ActorLookatEvent::offset, &ActorLookatEvent::SetOffset);
    type.Field("eyesTarget", &ActorLookatEvent::eyesTarget).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("eyesSubTarget", &ActorLookatEvent::eyesSubTarget);
    type.Property("eyesOffset", &ActorLookatEvent::eyesOffset, &ActorLookatEvent::SetEyesOffset);
    type.Field("overallWeight", &ActorLookatEvent::overallWeight);
    type.Field("bodyWeight", &ActorLookatEvent::bodyWeight);
    type.Field("headWeight", &ActorLookatEvent::headWeight);
    type.Field("eyesWeight", &ActorLookatEvent::eyesWeight);
    type.Field("clampWeightEyes", &ActorLookatEvent::clampWeightEyes);
    type.Property("isSelected", &ActorLookatEvent::isSelected, &ActorLookatEvent::SetIsSelected);
    type.Property("offsetGizmo", &ActorLookatEvent::offsetGizmo, &ActorLookatEvent::SetOffsetGizmo);
    type.Property("eyeOffsetGizmo", &ActorLookatEvent::eyeOffsetGizmo, &ActorLookatEvent::SetEyeOffsetGizmo);
}

}  // namespace PlotloomData
