/*
 * Hands the camera, screen and hotspots over to a free-roam area and takes them back when it is
 * switched off. Activate does the hand-over, and Enable undoes the camera, screen and hotspot part
 * once the object turns disabled. Hotspots are gathered from the child tree through the
 * conditionals that hold, then paired with scene components by tag. The pairs are recorded in
 * m_hotspotChildren and m_linkableHotspots, which have to change together, and unlinking reads
 * both, so it must run before either is cleared. A free-look area also stores the player's last
 * view for its next activation.
 */
#include "story/FreeroamObject.h"

#include <algorithm>
#include <cstdint>

#include "actors/ActorInstance.h"
#include "actors/CharController.h"
#include "actors/FW_Hotspot.h"
#include "actors/HotspotObject.h"
#include "camera/CameraInstance.h"
#include "camera/FablewickCameraManager.h"
#include "camera/FollowCamera.h"
#include "engine/core/Entity.h"
#include "engine/core/InvariantText.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"
#include "game/master/GameMaster.h"
#include "screens/FreeRoamWindow.h"
#include "story/AmbientManager.h"
#include "story/ConditionalObject.h"
#include "story/EditableDataObjectGraphed.h"
#include "story/FW_Tag.h"
#include "story/FreeroamGraphObject.h"
#include "story/GameStateManager.h"
#include "story/GraphManager.h"
#include "story/ModeHeaderObject.h"
#include "story/SequenceGraphObject.h"
#include "story/StoryVerb.h"
#include "story/TagManager.h"
#include "story/VerbObject.h"
#include "storydata/KeyframeEvent.h"
#include "storydata/LightInstance.h"
#include "storydata/LocationInstance.h"
#include "storydata/PropInstance.h"
#include "storydata/SceneProject.h"
#include "timeline/KeyedProperty.h"
#include "timeline/Timeline.h"
#include "timeline/TimelineManager.h"
#include "timeline/Vector3Keys.h"
#include "tools/PlotloomClient.h"
#include "ui/hub/BrimorUI.h"
#include "ui/windows/CWindowManager.h"

namespace PlotloomData {

namespace {

// The game master's story-graph walker, or none.
GraphManager* StoryGraph()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_graphManager.get() : nullptr;
}

}  // namespace

QUORV_REGISTER_ENUM(FreeroamObject::eLockType, "PlotloomData.FreeroamObject+eLockType")
{
    type
        .Add("kNone", FreeroamObject::eLockType::kNone)
        .Add("kPoint", FreeroamObject::eLockType::kPoint)
        .Add("kHead", FreeroamObject::eLockType::kHead);
}

// UpdatePropertyFromString compares incoming names with several of these strings, such as
// lockTypeEnum and cameraAimLimits. Renaming a field here without changing it there would stop
// live edits of that field from reaching the camera or the screen.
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

// Activate takes a near-zero direction to mean that no view was stored, so after this reset a
// free-look area falls back on initialAimDirection, if doesModifyCamera is set, instead of the
// player's last view.
void FreeroamObject::ResetValuesForCheckpoint()
{
    CallRecorder::Record("FreeroamObject.ResetValuesForCheckpoint " + nodeName);
    m_previousFreeLookDirection = QuorvEngine::Vector3();
    m_previousFreeLookAimValues = QuorvEngine::Vector2();
}

namespace {

// With no game master or state manager the condition counts as false, and everything below the
// conditional is then left out of the walk.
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

// Enters only conditionals that are active and hold, and does not look for more hotspots below a
// hotspot. Take children A, C, B, where C is a holding conditional with one child D: the walk
// takes A, enters C at index 0, takes D, returns to this level at C's position 1 plus 1, and takes
// B. The result is A, D, B, in tree order.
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
            // The index moves on before the child is examined, so the continue below cannot meet
            // the same child twice. Entering a conditional sets it back to 0 for the new level.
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
        // A null parent and a child missing from its parent's list both arrive here as SIZE_MAX.
        // It has to be caught before 1 is added below, since SIZE_MAX + 1 wraps to 0 and would
        // restart the parent level from its first child, without end.
        if (position == SIZE_MAX)
        {
            // The walk cannot go on: it answers what it found so far.
            CommonTools::Output::ErrorMsg("FreeroamObject.AvailableHotspotHelper: Could not find current parent in parent.parent's context!");
            return found;
        }
        index = position + 1;
    }
}

// A null curve counts as an axis that does not move. Otherwise the result comes from two samples,
// one at the given time and one c_evaluateCurveVelocityTime earlier, so equal samples give 0.
float FreeroamObject::FindVelocityOnCurve(DataEditor::AnimCurveData* curve, float time)
{
    if (curve == nullptr)
        return 0.0f;
    const float before = DataEditor::Keyframe::KeyedProperty::EvaluateCurve(curve, time - c_evaluateCurveVelocityTime);
    const float now = DataEditor::Keyframe::KeyedProperty::EvaluateCurve(curve, time);
    return (now - before) * 0.5f / c_evaluateCurveVelocityTime;
}

// Looks only at direct children, in list order; a header nested under a conditional is not reached
// by this loop.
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

// scriptToSpare is passed on only for the mode's triggered objects. The priority ambient is
// stopped whether or not a script is to be spared.
void FreeroamObject::PauseTriggeredObjects(EntryObject* scriptToSpare)
{
    if (AmbientManager* ambients = Ambients())
    {
        ambients->StopPriorityAmbient();
        ambients->PauseTriggeredObjectsForMode(this, scriptToSpare);
    }
}


// ---------------------------------------------------------------------------------------------------
// Loading, switching off and live edits

namespace {

using QuorvEngine::Vector3;
using QuorvEngine::Vector4;
using Control = CameraInstance::eCameraControl;

// Given to the follow camera when an area is switched off, and when one that does not modify the
// camera starts, so that the pivot limits of a former area do not stay in force.
constexpr Vector4 c_noPivotLimit{-1.0f, -1.0f, -1.0f, -1.0f};

FollowCamera* MasterFollowCamera()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->followCamera() : nullptr;
}

FablewickCameraManager* CameraManager()
{
    PlotloomClient* client = PlotloomClient::Instance();
    return client != nullptr ? &client->camMgr : nullptr;
}

FreeRoamWindow* FreeRoamScreen()
{
    CWindowManager* windows = CWindowManager::WindowManager();
    return windows != nullptr ? windows->GetWindow<FreeRoamWindow>(FreeRoamWindow::c_windowName) : nullptr;
}

BrimorUI* Hub()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_brimorUI.get() : nullptr;
}

TagManager* Tags()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_tagManager.get() : nullptr;
}

// A null tag, a tag without a node and a node without the component all give null, so callers need
// just one test.
FW_Hotspot* HotspotComponentOf(const FW_Tag* tag)
{
    QuorvEngine::Entity* node = tag != nullptr ? tag->entity() : nullptr;
    return node != nullptr ? node->GetComponent<FW_Hotspot>() : nullptr;
}

}  // namespace

// Setting m_isSetup is what lets Enable do its switch-off work later. A follow camera link that is
// already filled is kept here, while Enable and Activate fetch it again, so a camera attached to
// the game master after loading is still picked up.
void FreeroamObject::PostLoadLate()
{
    DataEditor::ModeObject::PostLoadLate();
    UpdateLocalHotspots();
    m_isSetup = true;
    if (m_followCamLink.get() == nullptr)
        m_followCamLink = QuorvEngine::Ref<FollowCamera>(MasterFollowCamera());
    m_runTimes = 0;
}

// Takes the same steps as PostLoadLate, so a change to the set-up in one of them is needed in the
// other too.
void FreeroamObject::PostCreate()
{
    DataEditor::ModeObject::PostCreate();
    UpdateLocalHotspots();
    m_isSetup = true;
    if (m_followCamLink.get() == nullptr)
        m_followCamLink = QuorvEngine::Ref<FollowCamera>(MasterFollowCamera());
    m_runTimes = 0;
}

// Acts only on the change from enabled to disabled; the set-up for switching on is in Activate.
// Enabled() is read before and after the base call, so a call that finds the object already off,
// or leaves it enabled, touches neither camera nor screen.
void FreeroamObject::Enable(bool enable, Timeline* forTimeline)
{
    const bool wasEnabled = Enabled();
    DataEditor::ModeObject::Enable(enable, forTimeline);
    if (!wasEnabled || !m_isSetup || enable || Enabled())
        return;

    FreeRoamWindow::RemoveAllTriggers();
    FreeRoamWindow::SetHideUI(true);

    m_followCamLink = QuorvEngine::Ref<FollowCamera>(MasterFollowCamera());
    // With m_haltTransitionPreemtively set, the follow camera is left as it is and no free-look
    // view is stored. Activate tests the same flag before its camera hand-over.
    if (FollowCamera* follow = m_followCamLink.get(); follow != nullptr && !follow->m_haltTransitionPreemtively)
    {
        // Read before the resets below, so that the stored values are the ones the player left
        // with. Activate uses them to resume the view.
        if (isFreeLook)
        {
            m_previousFreeLookDirection = follow->forward();
            m_previousFreeLookAimValues = follow->GetCurrentAimValues();
        }
        follow->SetDrivenCam(nullptr);
        follow->RevertDrivableValues();
        follow->UnlockCamera();
        follow->SetCenteredAimDirection(Vector3());
        follow->SetRotationPivotLimit(c_noPivotLimit);
        follow->SetIsFreeroamStart(false);
        // A start transition still under way ends where it is, and so does an exit tween.
        follow->m_startTransitionLerp = 0.0f;
        follow->m_freeroamStartTransitionOverride = false;
        follow->m_exitTweenLerp = 0.0f;
        follow->m_isFreelook = false;
    }

    if (BrimorUI* hub = Hub())
        hub->SetCurrentViewCookie(OverlayCookie::eCookieChoices::kNone);
    // Deactivating and unlinking both walk m_hotspotChildren, and unlinking also looks up
    // m_linkableHotspots, so the two lists are cleared last. Clearing them first would leave scene
    // components attached to the records of an area that is off.
    ActivateLinkedHotspots(false);
    UnLinkHotspotObjects();
    m_hotspotChildren.clear();
    m_linkableHotspots.clear();
    PauseTriggeredObjects(nullptr);
}

void FreeroamObject::PropertyChanged(const std::string& propertyName)
{
    DataEditor::ModeObject::PropertyChanged(propertyName);
    UpdatePropertyFromString(propertyName);
}

// Passes an edited value on to the running camera or screen, but only while this area is the
// graph's current mode. For any other area the edit just stays in its field until Activate reads
// it.
void FreeroamObject::UpdatePropertyFromString(const std::string& propertyName)
{
    GraphManager* graph = StoryGraph();
    if (graph == nullptr || graph->GetCurrentMode<FreeroamObject>() != this)
        return;
    m_followCamLink = QuorvEngine::Ref<FollowCamera>(MasterFollowCamera());
    FollowCamera* follow = m_followCamLink.get();
    if (propertyName == "lockTypeEnum")
    {
        if (follow == nullptr)
        {
            CommonTools::Output::WarningMsg(
                "FreeroamObject.PropertyChanged, attempted to update FollowCamera lock type but no FollowCamera is attached to the game master");
            return;
        }
        // The head case of ApplyLock only raises a flag and releases nothing, so a point lock from
        // before the edit has to be undone first.
        follow->UnlockCamera();
        ApplyLock(*follow);
    }
    else if (propertyName == "lockPosition")
    {
        if (follow == nullptr)
        {
            CommonTools::Output::WarningMsg(
                "FreeroamObject.PropertyChanged, attempted to update FollowCamera lock position but no FollowCamera is attached to the game master");
            return;
        }
        // The position matters only to a point lock. Under kNone or kHead the new value waits in
        // the field until the lock type is changed to kPoint.
        if (lockTypeEnum == eLockType::kPoint)
        {
            follow->UnlockCamera();
            follow->LockCameraToPoint(lockPosition);
        }
    }
    else if (propertyName == "doesModifyCamera" || propertyName == "mouseSensitivityOverride" || propertyName == "joystickSensitivityOverride" ||
             propertyName == "momentumCarrythrough" || propertyName == "momentumMax" || propertyName == "fovOverride")
        UpdateDrivenFollowCamValues();
    else if (propertyName == "overlayCookie")
    {
        if (BrimorUI* hub = Hub())
            hub->SetCurrentViewCookie(overlayCookie);
    }
    else if (propertyName == "initialAimDirection")
    {
        if (follow != nullptr)
            follow->AimCamera(initialAimDirection);
    }
    else if (propertyName == "cameraAimLimits")
    {
        if (follow != nullptr)
            follow->SetRotationPivotLimit(cameraAimLimits);
    }
}

// Reverting comes first, so that turning doesModifyCamera off gives the camera its own values
// back, and turning it on replaces the earlier overrides instead of adding to them. A missing
// camera is reported only if the area wanted to change it.
void FreeroamObject::UpdateDrivenFollowCamValues()
{
    FollowCamera* follow = m_followCamLink.get();
    if (follow == nullptr)
    {
        if (doesModifyCamera)
            CommonTools::Output::WarningMsg(
                "FreeroamObject.UpdateDrivenFollowCamValues(), attempted to update FollowCamera values but no FollowCamera is attached to the game master");
        return;
    }
    follow->RevertDrivableValues();
    if (doesModifyCamera)
        follow->SetDrivableValues(mouseSensitivityOverride.x, mouseSensitivityOverride.y, joystickSensitivityOverride.x,
                                  joystickSensitivityOverride.y, momentumCarrythrough, momentumMax);
    // A null freeroamCamera is not passed on here, unlike in Activate, which hands over the
    // pointer even when it is null.
    if (freeroamCamera != nullptr)
        follow->SetDrivenCam(freeroamCamera);
}

void FreeroamObject::ApplyLock(FollowCamera& follow)
{
    switch (lockTypeEnum)
    {
    case eLockType::kHead: follow.m_isPositionHeadLocked = true; break;
    case eLockType::kPoint: follow.LockCameraToPoint(lockPosition); break;
    case eLockType::kNone: follow.UnlockCamera(); break;
    }
}

// ---------------------------------------------------------------------------------------------------
// Hotspot linking

std::vector<FW_Hotspot*> FreeroamObject::GetAssociatedFWHotspots() const
{
    // Hotspots whose reference yields no component are left out, so the result can be shorter than
    // m_hotspotChildren and its positions need not match.
    std::vector<FW_Hotspot*> found;
    for (const HotspotObject* hotspot : m_hotspotChildren)
        if (FW_Hotspot* component = hotspot->fwHotspot.get())
            found.push_back(component);
    return found;
}

// Rebuilds both lists from the hotspots available now. It does not detach components from the
// records they served before, so a caller that may hold links has to unlink first, as
// ReLinkHotspotObjects does.
void FreeroamObject::UpdateLocalHotspots()
{
    const std::vector<HotspotObject*> available = GetAvailableHotspots();
    m_linkableHotspots.clear();
    m_hotspotChildren.clear();
    std::vector<VerbObject*> verbs;
    for (HotspotObject* hotspot : available)
    {
        if (m_boundaryHotspotObj == nullptr)
        {
            HotspotObject::AvailableVerbHelper(hotspot, 0, verbs);
            // The running list is scanned from its end, so the first boundary verb of the list wins.
            for (size_t i = verbs.size(); i-- > 0;)
            {
                const StoryVerb* story = verbs[i]->storyVerb;
                // Only the kBoundary part of the flags is compared, so a boundary verb may carry
                // other flags as well.
                if (story != nullptr && (story->flags & StoryVerb::StoryVerbFlag::kBoundary) == StoryVerb::StoryVerbFlag::kBoundary)
                {
                    m_boundaryHotspotObj = hotspot;
                    m_boundaryVerb = verbs[i];
                }
            }
        }
        // A hotspot without a tag reference, or whose tag cannot be found yet, enters neither
        // list; a later rebuild tries it again. The boundary search above comes first, so such a
        // hotspot can still supply the boundary verb.
        if (!hotspot->tagReference.empty())
            if (TagManager* tags = Tags())
                if (FW_Tag* tag = tags->GetTag(this, hotspot, hotspot->tagReference))
                    LinkHotspot(hotspot, tag);
    }
}

void FreeroamObject::LinkHotspot(HotspotObject* hotspot, FW_Tag* tag)
{
    // A null tag gives a null component, so the test below also guards the use of tag after it.
    // RefreshSpecificHotspot relies on this when it passes on the result of GetTag unchecked.
    FW_Hotspot* component = HotspotComponentOf(tag);
    if (hotspot == nullptr || component == nullptr)
        return;
    const std::string& name = tag->m_friendlyName;
    // The first hotspot to claim a name keeps it. The second is reported and enters neither list,
    // which keeps one map entry for each hotspot in m_hotspotChildren.
    if (m_linkableHotspots.contains(name))
    {
        CommonTools::Output::ErrorMsg("Duplicate tag linked: " + name + ". Two hotspot objects in Fablewick cannot have the same friendly name!");
        return;
    }
    component->entity()->SetActive(true);
    m_linkableHotspots.emplace(name, QuorvEngine::Ref<FW_Hotspot>(component));
    m_hotspotChildren.push_back(hotspot);
    component->AttachToHotspotObject(hotspot);
    hotspot->fwHotspot = QuorvEngine::Ref<FW_Hotspot>(component);
    hotspot->ActivateHotspot(true);
}

// True means that a hotspot record and a tagged node were given, not that a link was made:
// LinkHotspot may still turn the pair down for a duplicate name or a node without a hotspot
// component.
bool FreeroamObject::LinkUpTaggedObject(DataEditor::EditableDataObject* dataObject, QuorvEngine::Entity* sceneNode)
{
    auto* hotspot = QuorvEngine::AsRegistered<HotspotObject>(dataObject);
    FW_Tag* tag = sceneNode != nullptr ? sceneNode->GetComponent<FW_Tag>() : nullptr;
    if (hotspot == nullptr || tag == nullptr)
        return false;
    LinkHotspot(hotspot, tag);
    return true;
}

void FreeroamObject::LinkHotspotObjects()
{
    UpdateLocalHotspots();
    m_isSetup = true;
}

// Detaches the components but leaves both lists filled; callers clear or rebuild them afterwards.
// The lookup uses the hotspot's tagReference, while LinkHotspot stored the entry under the tag's
// m_friendlyName, so a link is found only while the two texts agree. A mismatch is reported and
// the remaining hotspots are still handled.
void FreeroamObject::UnLinkHotspotObjects()
{
    for (HotspotObject* hotspot : m_hotspotChildren)
    {
        const auto found = m_linkableHotspots.find(hotspot->tagReference);
        if (found == m_linkableHotspots.end())
        {
            CommonTools::Output::ErrorMsg(
                "FreeroamObject.UnLinkHotspotObjects(); Hotspot Dictionary is out of sync with active hotspot list, did a hotspot's tag data change while the freeroam was active?");
            continue;
        }
        if (FW_Hotspot* component = found->second.get())
            component->DetachFromHotspotObject(hotspot);
    }
}

// Unlinking must come first, because linking starts by clearing the lists that say which
// components are attached.
void FreeroamObject::ReLinkHotspotObjects()
{
    UnLinkHotspotObjects();
    LinkHotspotObjects();
    ActivateLinkedHotspots(true);
}

void FreeroamObject::ActivateLinkedHotspots(bool activate)
{
    for (HotspotObject* hotspot : m_hotspotChildren)
        hotspot->ActivateHotspot(activate);
}

// The old set is deactivated before the relinking: a hotspot that is no longer available drops out
// of m_hotspotChildren there and could not be reached afterwards. The screen is reset last, when
// the new links are in place.
void FreeroamObject::RefreshCurrentHotspots()
{
    CallRecorder::Record("FreeroamObject.RefreshCurrentHotspots");
    ActivateLinkedHotspots(false);
    ReLinkHotspotObjects();
    if (FreeRoamWindow* screen = FreeRoamScreen())
    {
        screen->ResetInteractUI();
        screen->ResetHotspots();
    }
}

// Brings one hotspot up to date without rebuilding the rest. If the name is both available and
// linked, the record is swapped in place; if only available, it is linked anew; if only linked, it
// is removed; if neither, nothing happens. Names are compared without regard to case, so "door"
// finds "Door".
void FreeroamObject::RefreshSpecificHotspot(std::string_view hotspotName)
{
    // Tested beforehand so that the text is not put together when nothing is being recorded.
    if (CallRecorder::IsRecording())
        CallRecorder::Record("FreeroamObject.RefreshSpecificHotspot " + std::string(hotspotName));
    const auto named = [hotspotName](const HotspotObject* hotspot) { return QuorvEngine::EqualsIgnoreCase(hotspot->tagReference, hotspotName); };
    const std::vector<HotspotObject*> available = GetAvailableHotspots();
    const auto availableAt = std::find_if(available.begin(), available.end(), named);
    const auto linkedAt = std::find_if(m_hotspotChildren.begin(), m_hotspotChildren.end(), named);
    if (availableAt != available.end())
    {
        HotspotObject* fresh = *availableAt;
        if (linkedAt != m_hotspotChildren.end())
        {
            // Kept before its slot is overwritten, because its component is still needed. The map
            // entry needs no change, as it refers to the component, which stays the same.
            HotspotObject* old = *linkedAt;
            *linkedAt = fresh;
            // The scene component moves from the record it served to the one now available.
            if (FW_Hotspot* component = old->fwHotspot.get())
            {
                component->DetachFromHotspotObject(old);
                component->AttachToHotspotObject(fresh);
                // The old record's link is cleared only if it is a different record. When old and
                // fresh are the same, clearing it would wipe the link that has just been stored.
                fresh->fwHotspot = QuorvEngine::Ref<FW_Hotspot>(component);
                if (old != fresh)
                    old->fwHotspot = QuorvEngine::Ref<FW_Hotspot>();
            }
        }
        else if (TagManager* tags = Tags())
            LinkHotspot(fresh, tags->GetTag(this, fresh, fresh->tagReference));
        if (FreeRoamWindow* screen = FreeRoamScreen())
            screen->ResetHotspot(hotspotName);
        return;
    }
    if (linkedAt == m_hotspotChildren.end())
        return;
    // Copied out first, since the erase below makes linkedAt invalid while the record is still
    // needed to find its map entry.
    HotspotObject* gone = *linkedAt;
    gone->ActivateHotspot(false);
    m_hotspotChildren.erase(linkedAt);
    // The entry is found through the component's current hotspot, not by name. The loop has to end
    // right after the erase, because the iterator is no longer valid then.
    for (auto it = m_linkableHotspots.begin(); it != m_linkableHotspots.end(); ++it)
    {
        FW_Hotspot* component = it->second.get();
        if (component != nullptr && component->hotspotObject() == gone)
        {
            component->DetachFromHotspotObject(gone);
            m_linkableHotspots.erase(it);
            break;
        }
    }
}

// Does nothing in an area where no boundary verb was found.
void FreeroamObject::TriggerBoundary()
{
    if (m_boundaryHotspotObj != nullptr && m_boundaryVerb != nullptr)
        m_boundaryHotspotObj->Interact(m_boundaryVerb);
}

// ---------------------------------------------------------------------------------------------------
// The hand-over into the area

Vector3 FreeroamObject::EstimateCameraVelocity(CameraInstance& active, DataEditor::ModeObject* sequence) const
{
    Vector3 velocity;
    const Timeline* main = TimelineManager::GetTimeline();
    const DataEditor::SceneObject::EventList* events = sequence != nullptr ? active.GetTimelineEventsForMode(sequence) : nullptr;
    // Without a main timeline, a leading sequence or events for it, there is no motion to carry
    // on, and the velocity keeps its default.
    if (main == nullptr || events == nullptr)
        return velocity;
    const float now = main->CurrentTime();
    for (const auto& event : *events)
    {
        // Only enabled keyframe events that are active at this moment count. Their velocities are
        // added up, so two events moving the camera along x at 1 and 2 give 3.
        auto* keys = QuorvEngine::AsRegistered<DataEditor::KeyframeEvent>(event.get());
        if (keys == nullptr || !keys->enabled() || !keys->Active(now))
            continue;
        for (const auto& kp : keys->keyedProperties)
        {
            // Tracks for other properties are skipped, and the break below ends the search at the
            // first position track, so each event counts once.
            auto* position = QuorvEngine::AsRegistered<DataEditor::Keyframe::Vector3Keys>(kp.get());
            if (position == nullptr || position->property() != DataEditor::SceneObject::c_positionPropertyName)
                continue;
            // Curves are sampled in the event's own time: with the timeline at 12 and an event
            // that started at 10, t is 2.
            const float t = now - keys->activeStartTime();
            velocity.x += FindVelocityOnCurve(position->x.get(), t);
            velocity.y += FindVelocityOnCurve(position->y.get(), t);
            velocity.z += FindVelocityOnCurve(position->z.get(), t);
            break;
        }
    }
    return velocity;
}

// Shows the screen after 0.2 seconds. Its last step clears the shared handle, so that a later
// Activate does not try to stop a routine that has already ended.
QuorvEngine::Routine FreeroamObject::CR_WaitToEnableFreeroamUI()
{
    co_await QuorvEngine::WaitForSeconds{0.2f};
    FreeRoamWindow::SetHideUI(false);
    s_waitToEnableFreeroamUICoroutine = {};
}

// The order of the steps matters. Mode headers run before the hotspots are linked, so that changes
// they make to children or flags count for which hotspots are available. The links must exist
// before the free-look triggers are added from them, and the driven camera, its values and its
// limits are set before the camera is put in place.
void FreeroamObject::Activate()
{
    GameMaster* master = GameMaster::Instance();
    m_followCamLink = QuorvEngine::Ref<FollowCamera>(master != nullptr ? master->followCamera() : nullptr);
    FollowCamera* follow = m_followCamLink.get();
    if (follow == nullptr)
    {
        CommonTools::Output::ErrorMsg(
            "Error in FreeroamObject.Enable(), tried to enable a freeroam but there is no instance of FollowCamera attached to the game master");
        // Without a follow camera only the hotspots linked earlier are switched on. Headers,
        // relinking and the run count are all skipped.
        ActivateLinkedHotspots(true);
        return;
    }

    // Fills in a main character only when none is set, and tries just the first actor child. If
    // that actor has no scene node or no CharController, the character stays null, which the steps
    // below allow for.
    if (master->mainCharacter() == nullptr)
    {
        GetChildrenOfType(m_actorChildrenTempList);
        if (!m_actorChildrenTempList.empty())
            if (QuorvEngine::Entity* node = m_actorChildrenTempList.front()->Instance())
                if (CharController* character = node->GetComponent<CharController>())
                    master->SetMainCharacter(character);
        m_actorChildrenTempList.clear();
    }

    ResumeTriggeredObjects();
    EvaluateModeHeader();
    FreeRoamWindow::SetHideUI(false);
    ReLinkHotspotObjects();

    // The cutscene that led here, whose camera motion the follow camera carries on.
    DataEditor::ModeObject* leadingSequence = nullptr;
    // Stays null unless the current graph node is a free-roam node and the one before it was a
    // sequence. The camera then starts without carried-over motion.
    if (GraphManager* graph = StoryGraph())
        if (QuorvEngine::AsRegistered<GraphObjects::FreeroamGraphObject>(graph->CurrentGraphNode()) != nullptr)
            if (auto* previous = QuorvEngine::AsRegistered<GraphObjects::SequenceGraphObject>(graph->CurrentGraphNode()->m_previousObject))
                leadingSequence = previous->modeObject;

    // The two kinds have opposite defaults: a light is switched off unless it is marked
    // dontHideInFreeroam or named CarLight in any case, while a prop stays on unless
    // hideInFreeroam is set.
    if (auto* project = QuorvEngine::AsRegistered<SceneProject>(m_owningProject))
    {
        project->GetChildrenOfTypeRecursively(m_LightInstTemp);
        for (LightInstance* light : m_LightInstTemp)
            if (!light->dontHideInFreeroam && !QuorvEngine::EqualsIgnoreCase(light->nodeName, "CarLight"))
                light->SetActive(false);
        project->GetChildrenOfTypeRecursively(m_PropInstTemp);
        for (PropInstance* prop : m_PropInstTemp)
            if (prop->hideInFreeroam)
                prop->SetActive(false);
        // The working lists hold plain pointers, so they are emptied at once and keep none beyond
        // this step.
        m_LightInstTemp.clear();
        m_PropInstTemp.clear();
    }

    CharController* character = master->mainCharacter();
    if (!isFreeLook)
    {
        // A walking area needs the nav agent running and a free, centred camera; the free-look
        // branch further down switches the agent off instead.
        follow->m_isFreelook = false;
        follow->UnlockCamera();
        follow->AimCamera(Vector3());
        if (character != nullptr)
            character->ActivateNavAgent();
    }

    // Becomes true for a walking area whose camera is missing or not of the kMain kind, if another
    // camera was active. The screen is then kept hidden for a moment.
    bool delayScreen = false;
    if (!follow->m_haltTransitionPreemtively)
    {
        FablewickCameraManager* cameras = CameraManager();
        CameraInstance* active = cameras != nullptr ? cameras->GetActiveCamera() : nullptr;
        if (active != nullptr)
        {
            // A camera of another kind than kMain takes over the active camera's local pose, so
            // that it begins where the outgoing one stood.
            if (freeroamCamera != nullptr && freeroamCamera->controlMode() != Control::kMain)
            {
                freeroamCamera->SetLocalPosition(active->localPosition());
                freeroamCamera->SetLocalRotation(active->localRotation());
            }
            // The outgoing camera's look is copied before ActivateCamera below replaces it, giving
            // the follow camera its starting values. A camera without its own colour strokes or
            // vignette supplies the location defaults instead.
            follow->m_initialStartFocalLength = active->focalLength;
            follow->m_fromColorStrokesSettings =
                active->useColorStrokes ? LocationColorStrokesSettings{active->m_colorStroke0Position, active->m_colorStroke0Size, active->m_colorStroke0Color,
                                                                       active->m_colorStroke1Position, active->m_colorStroke1Size, active->m_colorStroke1Color}
                                        : LocationInstance::s_defaultColorStrokesSettings;
            follow->m_fromColorCorrectionSettings = {active->colorCorrectionFalloffStart, active->colorCorrectionFalloffWidth, active->colorCorrectionWeight};
            follow->m_fromVignetteSettings = active->useCustomVignette
                                                 ? LocationVignetteSettings{active->vignetting, active->smoothness, active->chromaticAberration}
                                                 : LocationInstance::s_defaultVignetteSettings;
            if (!isFreeLook && freeroamCamera != nullptr && freeroamCamera->controlMode() == Control::kMain)
            {
                const Vector3 velocity = EstimateCameraVelocity(*active, leadingSequence);
                follow->AimCamera(active->localRotation() * Vector3::forward);
                follow->SetIsFreeroamStart(true);
                follow->m_cameraTransitionVel = velocity;
                // The area's own time and speed limit apply only while the follow camera asks for
                // the default transition; otherwise the values already on it stay.
                if (follow->m_cameraUseDefaultStartTransition)
                {
                    follow->m_cameraStartTransitionTime = transitionTime;
                    follow->m_cameraStartMaxTransitionSpeed = transitionMaxSpeed;
                }
            }
            else if (!isFreeLook)
                delayScreen = true;
        }
        if (cameras != nullptr)
            cameras->ActivateCamera(freeroamCamera);
    }

    if (!isFreeLook)
    {
        // Skipped only while a start transition with a time and a speed limit other than zero is
        // under way. With a start time of 0, for example, the position is taken from the rig at
        // once.
        if ((!follow->isFreeroamStart() || follow->m_cameraStartTransitionTime == 0.0f || follow->m_cameraStartMaxTransitionSpeed == 0.0f) &&
            character != nullptr)
            character->ExtractPositionFromRig();
    }
    else
    {
        // Reads the links made by ReLinkHotspotObjects above, so it has to stay after that call.
        FreeRoamWindow::AddAllTriggers(GetAssociatedFWHotspots());
        follow->m_isFreelook = true;
        // An override of zero or less means that the camera keeps its own focal length.
        if (focalLengthOverride > 0.0f && freeroamCamera != nullptr)
            freeroamCamera->focalLength = focalLengthOverride;
        follow->SetSpecificTween(-1);
        // A stored direction of (0, 0, 0) has length 0, below 1e-5, and counts as no stored view,
        // so the authored aim is used if the area modifies the camera. One of (0, 0, 1) has length
        // 1, and the player's last view is resumed.
        if (m_previousFreeLookDirection.magnitude() < 1e-5f)
        {
            if (doesModifyCamera && initialAimDirection.magnitude() >= 1e-5f)
                follow->AimCamera(initialAimDirection);
        }
        else
        {
            follow->AimCamera(m_previousFreeLookDirection);
            // When a view is resumed, the authored direction is still handed over as the centre,
            // separate from the stored aim values, so the player's last view does not become the
            // new centre.
            follow->m_retroactiveCenterAimDirection = initialAimDirection;
            follow->m_retroactiveAimValues = m_previousFreeLookAimValues;
        }
        ApplyLock(*follow);
        if (character != nullptr)
            character->DeactivateNavAgent();
    }

    follow->SetDrivenCam(freeroamCamera);
    // The value -1 stands for no specific tween, and one that is set is dropped here. Failing
    // that, a walking area without a start transition takes its aim from the orientation in which
    // the exit tween began.
    if (follow->specificTween() != -1)
        follow->SetSpecificTween(-1);
    else if (!follow->isFreeroamStart() && !isFreeLook)
    {
        follow->AimCamera(follow->m_exitTweenStartOrientation * Vector3::forward);
        follow->StopPointingAt(nullptr);
    }

    if (delayScreen)
    {
        FreeRoamWindow::SetHideUI(true);
        // A delay still running from an earlier activation would show the screen before this one
        // has waited its full time, so it is stopped first. An id of 0 means that no routine is
        // held.
        if (s_waitToEnableFreeroamUICoroutine.id != 0)
            master->StopCoroutine(s_waitToEnableFreeroamUICoroutine);
        s_waitToEnableFreeroamUICoroutine = {};
        const QuorvEngine::Coroutine started = master->StartCoroutine(CR_WaitToEnableFreeroamUI());
        // The routine may have finished (and forgotten itself) before it was handed back.
        if (master->IsCoroutineRunning(started))
            s_waitToEnableFreeroamUICoroutine = started;
    }

    // Values driven by a former area are undone first, so an area that does not modify the camera
    // runs with the camera's own settings.
    follow->RevertDrivableValues();
    if (doesModifyCamera)
    {
        follow->SetDrivableValues(mouseSensitivityOverride.x, mouseSensitivityOverride.y, joystickSensitivityOverride.x,
                                  joystickSensitivityOverride.y, momentumCarrythrough, momentumMax);
        follow->SetRotationPivotLimit(cameraAimLimits);
    }
    else
        follow->SetRotationPivotLimit(c_noPivotLimit);

    // Called once the driven camera, values and limits are set, so that the camera is placed under
    // this area's settings and not those of the last one.
    follow->PutCameraInPlace();
    if (BrimorUI* hub = Hub())
        hub->SetCurrentViewCookie(overlayCookie);
    // Counts full activations since loading or creation, when it is set to 0. The early return for
    // a missing follow camera does not count.
    ++m_runTimes;

    ActivateLinkedHotspots(true);
}

}  // namespace PlotloomData
