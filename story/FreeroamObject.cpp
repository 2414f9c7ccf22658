#include "story/FreeroamObject.h"

#include <algorithm>
#include <cstdint>

#include "actors/HotspotObject.h"
#include "camera/CameraInstance.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"
#include "game/master/GameMaster.h"
#include "story/AmbientManager.h"
#include "story/ConditionalObject.h"
#include "story/EditableDataObjectGraphed.h"
#include "story/GameStateManager.h"
#include "story/ModeHeaderObject.h"
#include "timeline/KeyedProperty.h"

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

void FreeroamObject::ResetValuesForCheckpoint()
{
    CallRecorder::Record("FreeroamObject.ResetValuesForCheckpoint " + nodeName);
    m_previousFreeLookDirection = QuorvEngine::Vector3();
    m_previousFreeLookAimValues = QuorvEngine::Vector2();
}

void FreeroamObject::PostLoadLate()
{
    DataEditor::ModeObject::PostLoadLate();
    m_runTimes = 0;
}

void FreeroamObject::PostCreate()
{
    DataEditor::ModeObject::PostCreate();
    m_runTimes = 0;
}

void FreeroamObject::Activate()
{
    GameMaster* master = GameMaster::Instance();
    if (master == nullptr || master->followCamera() == nullptr)
    {
        CommonTools::Output::ErrorMsg(
            "Error in FreeroamObject.Enable(), tried to enable a freeroam but there is no instance of FollowCamera attached to the game master");
        return;
    }
    ResumeTriggeredObjects();
    EvaluateModeHeader();
    ++m_runTimes;
}

namespace {

bool ConditionHolds(PlotloomData::ConditionalObject& conditional)
{
    const GameMaster* master = GameMaster::Instance();
    return master != nullptr && master->m_gameStateManager && master->m_gameStateManager->EvaluateConditional(conditional.conditional.get());
}

// The child's position among the parent's children; SIZE_MAX when it is not one of them.
size_t ChildPosition(const DataEditor::EditableDataObjectTreed& parent, const DataEditor::EditableDataObjectTreed* child)
{
    const auto& children = parent.m_children;
    const auto at = std::find_if(children.begin(), children.end(), [child](const auto& c) { return c.get() == child; });
    return at != children.end() ? static_cast<size_t>(at - children.begin()) : SIZE_MAX;
}

}  // namespace

std::vector<HotspotObject*> FreeroamObject::GetAvailableHotspots()
{
    std::vector<HotspotObject*> found;
    // A walk without recursion: the level in hand and the position in it; an exhausted level resumes in
    // its parent just after itself.
    DataEditor::EditableDataObjectTreed* level = this;
    size_t index = 0;
    for (;;)
    {
        if (index < level->m_children.size())
        {
            DataEditor::EditableDataObjectTreed* child = level->m_children[index].get();
            ++index;
            if (auto* hotspot = QuorvEngine::AsRegistered<HotspotObject>(child))
            {
                if (hotspot->m_active)
                    found.push_back(hotspot);
            }
            else if (auto* conditional = QuorvEngine::AsRegistered<ConditionalObject>(child);
                     conditional != nullptr && conditional->m_active && ConditionHolds(*conditional))
            {
                level = conditional;
                index = 0;
            }
            continue;
        }
        if (level == this)
            return found;
        DataEditor::EditableDataObjectTreed* exhausted = level;
        level = exhausted->parent;
        const size_t position = level != nullptr ? ChildPosition(*level, exhausted) : SIZE_MAX;
        if (position == SIZE_MAX)
        {
            // The walk cannot go on: it answers what it found so far.
            CommonTools::Output::ErrorMsg("FreeroamObject.AvailableHotspotHelper: Could not find current parent in parent.parent's context!");
            return found;
        }
        index = position + 1;
    }
}

float FreeroamObject::FindVelocityOnCurve(DataEditor::AnimCurveData* curve, float time)
{
    if (curve == nullptr)
        return 0.0f;
    const float before = DataEditor::Keyframe::KeyedProperty::EvaluateCurve(curve, time - c_evaluateCurveVelocityTime);
    const float now = DataEditor::Keyframe::KeyedProperty::EvaluateCurve(curve, time);
    return (now - before) * 0.5f / c_evaluateCurveVelocityTime;
}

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
