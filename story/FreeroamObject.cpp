#include "story/FreeroamObject.h"

#include "camera/CameraInstance.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "foundation/util/CallRecorder.h"
#include "game/master/GameMaster.h"
#include "story/AmbientManager.h"
#include "story/EditableDataObjectGraphed.h"
#include "story/ModeHeaderObject.h"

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

void FreeroamObject::EvaluateModeHeader()
{
    CallRecorder::Record("FreeroamObject.EvaluateModeHeader");
    // A header may change the children while it runs; the walk reads the list afresh each time.
    for (size_t i = 0; i < m_children.size(); ++i)
        if (auto* header = QuorvEngine::AsRegistered<ModeHeaderObject>(m_children[i].get()))
            header->Evaluate(this);
}

namespace {

AmbientManager* Ambients()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_ambientManager.get() : nullptr;
}

}  // namespace

void FreeroamObject::HandleEntryObject(EntryObject* script, bool pauseOthers)
{
    if (AmbientManager* ambients = Ambients())
        ambients->HandleEntryObjectForMode(script, this, pauseOthers);
}

void FreeroamObject::ResumeTriggeredObjects()
{
    if (AmbientManager* ambients = Ambients())
        ambients->ResumeTriggeredObjectsForMode(this);
}

void FreeroamObject::PauseTriggeredObjects(EntryObject* scriptToSpare)
{
    if (AmbientManager* ambients = Ambients())
    {
        ambients->StopPriorityAmbient();
        ambients->PauseTriggeredObjectsForMode(this, scriptToSpare);
    }
}

}  // namespace PlotloomData
