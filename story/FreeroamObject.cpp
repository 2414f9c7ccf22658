#include "story/FreeroamObject.h"

#include "camera/CameraInstance.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "foundation/util/CallRecorder.h"
#include "story/EditableDataObjectGraphed.h"

namespace PlotloomData {

QUORV_REGISTER_ENUM(FreeroamObject::eLockType, "PlotloomData.FreeroamObject+eLockType")
{
    type
        .Add("kNone", FreeroamObject::eLockType::kNone)
        .Add("kPoint", FreeroamObject::eLockType::kPoint)
        .Add("kHead", FreeroamObject::eLockType::kHead);
}

QUORV_REGISTER_TYPE(FreeroamObject, "PlotloomData.FreeroamObject", DataEditor::ModeObject)
{
    type.Field("transitionTime", &FreeroamObject::transitionTime);
    type.Field("transitionMaxSpeed", &FreeroamObject::transitionMaxSpeed);
    type.Field("isFreeLook", &FreeroamObject::isFreeLook);
    type.Field("overlayCookie", &FreeroamObject::overlayCookie);
    type.Field("lockTypeEnum", &FreeroamObject::lockTypeEnum);
    type.Field("lockPosition", &FreeroamObject::lockPosition);
    type.Field("focalLengthOverride", &FreeroamObject::focalLengthOverride);
    type.Field("canExitWithKey", &FreeroamObject::canExitWithKey);
    type.Field("defaultExitTarget", &FreeroamObject::defaultExitTarget).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("doesModifyCamera", &FreeroamObject::doesModifyCamera);
    type.Field("mouseSensitivityOverride", &FreeroamObject::mouseSensitivityOverride);
    type.Field("joystickSensitivityOverride", &FreeroamObject::joystickSensitivityOverride);
    type.Field("momentumCarrythrough", &FreeroamObject::momentumCarrythrough);
    type.Field("initialAimDirection", &FreeroamObject::initialAimDirection);
    type.Field("cameraAimLimits", &FreeroamObject::cameraAimLimits);
    type.Field("freeroamCamera", &FreeroamObject::freeroamCamera).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("momentumMax", &FreeroamObject::momentumMax);
    type.Field("hideUnusedVerbButtons", &FreeroamObject::hideUnusedVerbButtons);
}

void FreeroamObject::ResetValuesForCheckpoint() { CallRecorder::Record("FreeroamObject.ResetValuesForCheckpoint " + nodeName); }

void FreeroamObject::RefreshSpecificHotspot(std::string_view hotspotName)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record("FreeroamObject.RefreshSpecificHotspot " + std::string(hotspotName));
}

void FreeroamObject::RefreshCurrentHotspots() { CallRecorder::Record("FreeroamObject.RefreshCurrentHotspots"); }

void FreeroamObject::EvaluateModeHeader() { CallRecorder::Record("FreeroamObject.EvaluateModeHeader"); }

}  // namespace PlotloomData
