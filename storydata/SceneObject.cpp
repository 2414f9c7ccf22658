/*
 * Gives a data object an engine entity and drives it from timelines. Load and create steps
 * register the object with the main timeline; a tick then enters TimeChanged, which runs the
 * events of the mode concerned, applies keyed values, calls event handlers and advances behaviour
 * components, and PostTimeChange settles the blend weights used meanwhile. Setters store a value
 * and copy it to the instance if there is one, and InstanceSetup applies the stored values to a
 * new one, so data may change before an instance exists. UnloadEarly removes the registrations and
 * gives up the instance.
 */
#include "storydata/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Conversion.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/DataInstanceEditor.h"
#include "foundation/data/ObjectGroup.h"
#include "foundation/data/PrefabData.h"
#include "foundation/data/ProjectObject.h"
#include "foundation/data/SceneData.h"
#include "foundation/output/Output.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "actors/ActorBehaviorComponent.h"
#include "engine/core/Time.h"
#include "foundation/output/Support.h"
#include "foundation/util/UtilFunctions.h"
#include "story/GraphManager.h"
#include "story/Sequence.h"
#include "storydata/LocationInstance.h"
#include "storydata/ModeObject.h"
#include "storydata/TimelineDurationEvent.h"
#include "storydata/TimelineEvent.h"
#include "timeline/BoolKeys.h"
#include "timeline/Color32Keys.h"
#include "timeline/EulerQuatKeys.h"
#include "timeline/FWActorBehaviorComponent.h"
#include "timeline/FloatKeys.h"
#include "timeline/IntKeys.h"
#include "timeline/KeyedProperty.h"
#include "timeline/ListKeys.h"
#include "timeline/SceneObjectFrameUpdater.h"
#include "timeline/MotionAnimationData.h"
#include "timeline/TimelineManager.h"
#include "timeline/UintKeys.h"
#include "timeline/Vector3Keys.h"

QUORV_REGISTER_TYPE(SceneObjectPointer, "SceneObjectPointer", QuorvEngine::Component)
{
    type.Field("m_subObjectIndex", &SceneObjectPointer::m_subObjectIndex);
}

SceneObjectPointer* SceneObjectPointer::GetSceneObjectPointerForCollider(const QuorvEngine::Collider* collider)
{
    // The collider may sit below the entity that carries the pointer, so the search goes up
    // through the parents. Null comes back for a missing collider, entity or pointer.
    if (collider == nullptr || collider->entity() == nullptr)
        return nullptr;
    return collider->entity()->GetComponentInParent<SceneObjectPointer>();
}

namespace DataEditor {

using QuorvEngine::Entity;
using QuorvEngine::Quaternion;
using QuorvEngine::Value;
using QuorvEngine::Vector3;
using Output = CommonTools::Output;

QUORV_REGISTER_TYPE(SceneObject, "DataEditor.SceneObject", EditableDataObjectWithAsset)
{
    // Transform and active flag go through their setters, so that a write by name reaches the
    // instance as well as the stored value.
    type.Property("localPosition", &SceneObject::localPosition, &SceneObject::SetLocalPosition);
    type.Property("localRotation", &SceneObject::localRotation, &SceneObject::SetLocalRotation);
    type.Property("localScale", &SceneObject::localScale, &SceneObject::SetLocalScale);
    type.Property("active", &SceneObject::active, &SceneObject::SetActive);
    type.Field("m_gizmoVisible", &SceneObject::m_gizmoVisible);
    type.Field("eventTracks", &SceneObject::eventTracks);
    type.Field("keyablePropertiesValues", &SceneObject::keyablePropertiesValues);
    type.Field("m_debugMode", &SceneObject::m_debugMode);
}

namespace {

// Neither NaN nor an infinity.
bool Valid(float value)
{
    return std::isfinite(value);
}

GameMaster* Master()
{
    return GameMaster::Instance();
}

GameModeManager* ModeManager()
{
    GameMaster* master = Master();
    // Null while there is no master or it holds no manager; the mode registration calls then have
    // nothing to talk to.
    return master != nullptr ? master->m_gameModeManager.get() : nullptr;
}

ModeObject* CurrentMode()
{
    GameMaster* master = Master();
    // Null without a master or graph manager, which the event lookups turn into having no list.
    return master != nullptr && master->m_graphManager ? master->m_graphManager->GetCurrentMode<ModeObject>() : nullptr;
}

void SetInstActive(SceneObject& object)
{
    // Goes straight to the instance, because SetActive returns early when m_active already holds
    // the new value.
    object.SetInstanceActive(object.m_active);
}

void SetMAD(SceneObject& object)
{
    object.UpdatePropertiesAtLastTime();
}

// While the story graph fast-forwards through visited nodes, every keyed value counts in full.
bool FastForwarding()
{
    GameMaster* master = Master();
    return master != nullptr && master->m_graphManager && master->m_graphManager->TraversalSkipping();
}

// The behaviour components on the entity and its active descendants, into a reused list.
void CollectBehaviors(const Entity& instance, std::vector<ActorBehaviorComponent*>& out)
{
    out.clear();
    instance.GetComponentsInChildren(out);
}

}  // namespace

SceneObject::SceneObject() = default;

SceneObject::~SceneObject()
{
    // An object dropped without its unload steps must not stay reachable from its instance or from
    // the game-mode listeners.
    if (Entity* instance = m_instance.get())
        if (auto* pointer = instance->GetComponent<SceneObjectPointer>(); pointer != nullptr && pointer->SceneObject == this)
            pointer->SceneObject = nullptr;
    // Does nothing if the listeners were already removed, as the flag inside tells.
    UnregisterForModeChanged();
}

const std::unordered_map<std::string, SceneObject::SOPropSetFunc>& SceneObject::s_soSetFuncs()
{
    // Built on the first call and shared by every scene object. PropertyChanged looks a property
    // up here after the base class has handled the change.
    static const std::unordered_map<std::string, SOPropSetFunc> funcs = {
        {"active", &SetInstActive},
        {"motionAnimationData", &SetMAD},
    };
    return funcs;
}

// --- transform and flags ---

void SceneObject::SetLocalPosition(const Vector3& position)
{
    m_internalLocalPosition = position;
    // One bad component resets the whole vector: (5, NaN, 2) becomes (0, 0, 0) and not (5, 0, 2).
    // The instance then receives the stored value, never the bad one.
    if (!Valid(position.x) || !Valid(position.y) || !Valid(position.z))
    {
        m_internalLocalPosition = Vector3(0.0f, 0.0f, 0.0f);
        Output::WarningMsg(
            "SceneObject.localPosition.set -  value contained invalid Vector3 (NaN or infinity) - value reset to 0/0/0");
    }
    if (Entity* instance = Instance())
        instance->transform()->SetLocalPosition(m_internalLocalPosition);
}

void SceneObject::SetLocalRotation(const Quaternion& rotation)
{
    m_internalLocalRotation = rotation;
    // Only finiteness is tested; a rotation that is not of unit length is stored as it comes.
    if (!Valid(rotation.x) || !Valid(rotation.y) || !Valid(rotation.z) || !Valid(rotation.w))
    {
        m_internalLocalRotation = Quaternion(0.0f, 0.0f, 0.0f, 1.0f);
        Output::WarningMsg("SceneObject.m_internalLocalRotation.set -  value contained invalid Quaternion (NaN or "
                           "infinity) - value reset to identity");
    }
    if (Entity* instance = Instance())
        instance->transform()->SetLocalRotation(m_internalLocalRotation);
}

void SceneObject::SetLocalScale(const Vector3& scale)
{
    m_internalLocalScale = scale;
    // The fallback is one and not zero, which would shrink the object to a point.
    if (!Valid(scale.x) || !Valid(scale.y) || !Valid(scale.z))
    {
        m_internalLocalScale = Vector3(1.0f, 1.0f, 1.0f);
        Output::WarningMsg(
            "SceneObject.localScale.set -  value contained invalid Vector3 (NaN or infinity) - value reset to 1/1/1");
    }
    if (Entity* instance = Instance())
        instance->transform()->SetLocalScale(m_internalLocalScale);
}

void SceneObject::SetActive(bool active)
{
    // An unchanged flag returns before the instance is touched, so this cannot bring a new
    // instance up to date; InstanceSetup does that.
    if (active == m_active)
        return;
    m_active = active;
    SetInstanceActive(active);
}

void SceneObject::SetEnabled(bool value)
{
    // TimeChanged and PostTimeChange act only while this flag is set. The bound editor is told on
    // each call, whether the flag changed or not.
    m_enabledInternal = value;
    if (m_boundEditor)
        m_boundEditor->Enable(value);
}

void SceneObject::SetInstanceActive(bool act)
{
    if (Entity* instance = Instance())
        instance->SetActive(act);
}

// --- instance ---

Entity* SceneObject::Instance() const
{
    // An entity already marked for destruction counts as none, so callers do not write to
    // something about to disappear.
    Entity* instance = m_instance.get();
    return instance != nullptr && !instance->IsDestroyRequested() ? instance : nullptr;
}

void SceneObject::SetInstance(Entity* instance)
{
    // Cached components belong to the entity they were found on, so a different entity makes them
    // stale.
    if (instance != m_instance.get())
        m_cachedComponents.clear();
    m_instance = instance;
    // Listeners hear of each call, including one with null or with the same entity.
    InstanceChangedEvent.Invoke();
    if (instance != nullptr && !LivesInActiveScene())
        GameMaster::MoveObjectToEntryScene(instance, true);
}

void SceneObject::CreateInstance()
{
    // Makes an empty entity for objects that have no template, such as a path. It must be set
    // before InstanceSetup, which works on whatever Instance returns.
    SetInstance(Entity::Create(nodeName));
    InstanceSetup();
    RegisterForTimeChanged();
}

void SceneObject::CreateInstantiated(const Entity* templateNode)
{
    // The old copy goes before the template is looked at, so a null template simply removes it.
    // The reference is cleared too, since Destroy does not take the entity away at once.
    if (Entity* instance = Instance())
    {
        QuorvEngine::Destroy(instance);
        SetInstance(nullptr);
    }
    if (templateNode != nullptr)
    {
        SetInstance(QuorvEngine::Instantiate(templateNode));
        InstanceSetup();
    }
}

void SceneObject::CreateInstantiated(EditableDataObject* dataObject)
{
    // Prefab data is passed on even without a loaded asset, which removes the old instance. Scene
    // data takes over an entity of a scene that is already loaded. Any other record changes
    // nothing.
    if (auto* prefab = QuorvEngine::AsRegistered<EngineData::PrefabData>(dataObject))
    {
        const Entity* templateNode = nullptr;
        if (prefab->m_prefabAsset)
            templateNode = QuorvEngine::AsRegistered<Entity>(prefab->m_prefabAsset->m_asset.get());
        CreateInstantiated(templateNode);
        return;
    }
    auto* sceneData = QuorvEngine::AsRegistered<EngineData::SceneData>(dataObject);
    if (sceneData == nullptr || !sceneData->m_sceneAsset)
        return;
    // The scene is matched by bare file name: "maps/harbour.scene" gives "harbour".
    const std::string sceneName = std::filesystem::path(sceneData->m_sceneAsset->m_bundleGuidName).stem().string();
    for (int32_t i = 0; i < QuorvEngine::SceneManager::sceneCount(); ++i)
    {
        QuorvEngine::Scene* scene = QuorvEngine::SceneManager::GetSceneAt(i);
        if (scene == nullptr || scene->name() != sceneName)
            continue;
        if (scene->rootCount() != 1)
        {
            Output::Msg("Error in SceneObject.CreateInstantiated - tried to instantiate a location instance scene, but "
                        "the scene did not contain exactly one root Entity.");
            return;
        }
        // The scene's root becomes the instance itself and is not copied, which is why there must
        // be exactly one.
        SetInstance(scene->GetRootGameObjects().front());
        InstanceSetup();
        return;
    }
}

void SceneObject::InstanceSetup()
{
    Entity* instance = Instance();
    if (instance == nullptr)
        return;
    instance->transform()->SetLocalPosition(m_internalLocalPosition);
    instance->transform()->SetLocalScale(m_internalLocalScale);
    instance->transform()->SetLocalRotation(m_internalLocalRotation);
    instance->SetActive(m_active);
    // A copied or adopted entity may already carry a pointer component, so one is added only when
    // missing and then aimed at this object.
    auto* pointer = instance->GetComponent<SceneObjectPointer>();
    if (pointer == nullptr)
        pointer = instance->AddComponent<SceneObjectPointer>();
    pointer->SceneObject = this;
    // Gathers the behaviours of the new entity; UpdateBehaviorTimes would otherwise go on with the
    // list of the old one.
    UpdateBehaviorComponents();
    SetupExtraProperties();
    // A location's ground is what tap-to-walk rays hit.
    if (auto* location = QuorvEngine::AsRegistered<PlotloomData::LocationInstance>(this))
        location->CreateNavMeshCollider();
}

QuorvEngine::Component* SceneObject::GetCachedComponent(const std::string& className)
{
    Entity* instance = Instance();
    if (instance == nullptr)
        return nullptr;
    // A miss is cached as an empty reference too, so a class that was absent at its first lookup
    // stays absent until the cache is cleared with a change of instance.
    if (auto found = m_cachedComponents.find(className); found != m_cachedComponents.end())
        return found->second.get();
    QuorvEngine::Component* component = instance->GetComponent(className);
    m_cachedComponents.emplace(className, component);
    return component;
}

bool SceneObject::WriteComponentProperty(QuorvEngine::Component* component, const std::string& property,
                                         const Value& value, std::string* error)
{
    // False covers a missing component, an unknown property and a refused value. The attribute
    // setters then fall back to the base class.
    if (component == nullptr)
        return false;
    const QuorvEngine::MemberInfo* member = GetPropertyInfo(component->GetType(), property);
    if (member == nullptr)
        return false;
    return member->Set(*component, value, error);
}

void SceneObject::SetupExtraProperties()
{
    // Brings each stored value to its property's type, keeps the converted value in the entry and
    // writes it to the component. A missing component or property is no failure: the value is
    // still converted and kept.
    for (auto& [name, entry] : keyablePropertiesValues)
    {
        if (!entry)
            continue;
        std::string error;
        const QuorvEngine::TypeRef* type = entry->GetPropertyType();
        Value converted;
        bool ok = type != nullptr && QuorvEngine::ConvertValue(entry->propertyValue, *type, converted, &error);
        if (type == nullptr)
            error = "no value type for the keyable property " + name;
        if (ok)
        {
            entry->propertyValue = converted;
            QuorvEngine::Component* component = GetCachedComponent(entry->m_className);
            const QuorvEngine::MemberInfo* member =
                component != nullptr ? GetPropertyInfo(component->GetType(), entry->m_propertyName) : nullptr;
            if (member != nullptr)
                ok = member->Set(*component, converted, &error);
        }
        if (!ok)
        {
            // The first failure ends the pass; what was applied before it stays applied.
            Output::ErrorMsg("Error in SceneObject.SetupExtraProperties - unable to add custom keyable property to dictionary.");
            Output::ErrorMsg(error);
            Output::ErrorMsg("   at DataEditor.SceneObject.SetupExtraProperties (" + FullPathName() + ", " + name + ")");
            return;
        }
    }
}

KeyablePropertyValue* SceneObject::KeyableEntry(const std::string& name) const
{
    // Without an instance there is no component to write to, so the entry is withheld and the
    // callers take the base route.
    if (Instance() == nullptr)
        return nullptr;
    auto found = keyablePropertiesValues.find(name);
    return found != keyablePropertiesValues.end() ? found->second.get() : nullptr;
}

bool SceneObject::SetAttributeKeyed(const std::string& propertyName, const Keyframe::KPValue& kpValue,
                                    Keyframe::KeyedProperty* kp)
{
    // Entry, component and property must all be present for the component route; a gap in any of
    // them falls through to the base class.
    if (KeyablePropertyValue* entry = KeyableEntry(propertyName))
        if (QuorvEngine::Component* component = GetCachedComponent(entry->m_className))
            if (GetPropertyInfo(component->GetType(), propertyName) != nullptr)
            {
                kpValue.SetExtraKeyable(kp, entry, component);
                return true;
            }
    return EditableDataObjectWithAsset::SetAttributeKeyed(propertyName, kpValue, kp);
}

void SceneObject::SetAttributeKeyed(const std::string& propertyName, const Value& value)
{
    if (KeyablePropertyValue* entry = KeyableEntry(propertyName))
        if (WriteComponentProperty(GetCachedComponent(entry->m_className), propertyName, value, nullptr))
        {
            // The component write does not pass through the base setter, so the change is
            // announced here.
            PropertyChanged(propertyName);
            return;
        }
    EditableDataObjectWithAsset::SetAttributeKeyed(propertyName, value);
}

void SceneObject::SetAttribute(const std::string& propertyName, const std::string& componentName, const Value& value,
                               int32_t index)
{
    // The entry only shows that the name is keyable. The component written is the one the caller
    // names, not the class stored in the entry.
    if (KeyableEntry(propertyName) != nullptr)
        if (WriteComponentProperty(GetCachedComponent(componentName), propertyName, value, nullptr))
        {
            PropertyChanged(propertyName);
            return;
        }
    EditableDataObjectWithAsset::SetAttribute(propertyName, componentName, value, index);
}

void SceneObject::PropertyChanged(const std::string& propertyName)
{
    EditableDataObjectWithAsset::PropertyChanged(propertyName);
    const auto& funcs = s_soSetFuncs();
    if (auto found = funcs.find(propertyName); found != funcs.end())
        found->second(*this);
}

// --- recorded motion ---

void SceneObject::SetMotionAnimationData(std::unique_ptr<EngineData::MotionAnimationData> data)
{
    m_motionAnimationData = std::move(data);
    // Forgets the time of the last tick: until the next one sets it again,
    // UpdatePropertiesAtLastTime evaluates at -1.
    m_lastUpdateTime = -1.0f;
}

bool SceneObject::IsMotionDataPositionPresentBeforeTime(float t) const
{
    return m_motionAnimationData != nullptr && m_motionAnimationData->HasPositionBeforeOrAtTime(t);
}

bool SceneObject::IsMotionDataRotationPresentBeforeTime(float t) const
{
    return m_motionAnimationData != nullptr && m_motionAnimationData->HasRotationBeforeOrAtTime(t);
}

// --- events and tracks ---

SceneObject::EventList* SceneObject::timelineEvents() const
{
    return GetTimelineEventsForMode(CurrentMode());
}

SceneObject::EventList* SceneObject::GetTimelineEventsForMode(ModeObject* mode) const
{
    if (mode == nullptr)
        return nullptr;
    // Events live in the mode, keyed by object, so an object has a separate list in each mode. The
    // cast merely fits the key type; the object is not changed. A missing entry gives null and
    // creates nothing.
    auto found = mode->timelineEventsPerSceneObject.find(const_cast<SceneObject*>(this));
    return found != mode->timelineEventsPerSceneObject.end() ? &found->second : nullptr;
}

SceneObject::EventList* SceneObject::GetTimelineEvents(const Timeline::TimelineInfo& info) const
{
    // For the main timeline the story graph tells the mode; another timeline names its owner in
    // the info.
    if (info.IsMainTimeline())
        return timelineEvents();
    return GetTimelineEventsForMode(info.OwningSeq);
}

bool SceneObject::AddEvent(std::unique_ptr<TimelineEvent>& event)
{
    if (!event)
        return false;
    // Makes the object's entry in the event's mode, so that the lookup below succeeds when that
    // mode is the current one.
    if (event->mode != nullptr)
        event->mode->timelineEventsPerSceneObject.try_emplace(this);
    EventList* list = timelineEvents();
    if (list == nullptr)
        return false;
    // Moved out only now, so after a false return the caller still owns the event.
    list->push_back(std::move(event));
    return true;
}

void SceneObject::RemoveEvent(TimelineEvent* event)
{
    EventList* list = timelineEvents();
    auto found = list != nullptr ? std::find_if(list->begin(), list->end(), [event](const auto& held) { return held.get() == event; })
                                 : EventList::iterator();
    // The list is tested first: without one, found is an empty iterator that must not be compared.
    // A null event is reported like an unknown one.
    if (list == nullptr || event == nullptr || found == list->end())
    {
        Output::ErrorMsg("Error, trying to remove timeline event from object that doesn't contain it " + FullPathName());
        return;
    }
    // Unload must come before the erase, which destroys the event and leaves the caller's pointer
    // dead.
    event->Unload();
    list->erase(found);
}

SceneObjectEventTrack* SceneObject::AddTrack(std::unique_ptr<SceneObjectEventTrack> track)
{
    if (!track)
        return nullptr;
    track->m_owningProject = m_owningProject;
    eventTracks.push_back(std::move(track));
    // The object owns the track; the caller gets a plain pointer that is valid until the track is
    // removed.
    return eventTracks.back().get();
}

void SceneObject::RemoveTrack(SceneObjectEventTrack* track)
{
    // An unknown track is ignored without a message, unlike an unknown event in RemoveEvent.
    std::erase_if(eventTracks, [track](const auto& held) { return held.get() == track; });
}

ProjectObject* SceneObject::GetOwningProject() const
{
    // The nearest project wins, starting with the object's own, so asking again once
    // m_owningProject is set gives the same answer.
    for (const EditableDataObjectTreed* node = this; node != nullptr; node = node->parent)
        if (node->m_owningProject != nullptr)
            return node->m_owningProject;
    return nullptr;
}

// --- registration ---

void SceneObject::RegisterForTimeChanged()
{
    // The flag lets the load, create and instance steps all call this without registering twice.
    // It is also set when the object wants no ticks, which ends later attempts. With no main
    // timeline it stays clear, so that the next step tries again.
    if (m_timeChangedRegistered)
        return;
    if (!ShouldRegisterForTimeChanged())
    {
        m_timeChangedRegistered = true;
        return;
    }
    if (Timeline* main = TimelineManager::GetTimeline())
    {
        main->RegisterForTimeChange(Timeline::TimeChangedFunc::Of(this, &SceneObject::TimeChanged), this);
        if (NeedsLateTimeChangedAlert())
            main->RegisterForLateTimeChange(Timeline::TimeChangedFunc::Of(this, &SceneObject::LateTimeChanged));
        m_timeChangedRegistered = true;
    }
}

void SceneObject::UnregisterForTimeChanged()
{
    if (!m_timeChangedRegistered)
        return;
    if (Timeline* main = TimelineManager::GetTimeline())
    {
        main->UnregisterForTimeChange(Timeline::TimeChangedFunc::Of(this, &SceneObject::TimeChanged), this);
        main->UnregisterForLateTimeChange(Timeline::TimeChangedFunc::Of(this, &SceneObject::LateTimeChanged));
    }
    // Cleared even if the timeline is already gone, so that a later load can register anew.
    m_timeChangedRegistered = false;
}

void SceneObject::RegisterForTimeChanged(Timeline* timeline)
{
    // No flag is kept for a given timeline, so the caller must pair this with the matching
    // unregister call. Null does nothing, which Enable relies on when it has no timeline to pass.
    if (timeline == nullptr)
        return;
    timeline->RegisterForTimeChange(Timeline::TimeChangedFunc::Of(this, &SceneObject::TimeChanged), this);
    if (NeedsLateTimeChangedAlert())
        timeline->RegisterForLateTimeChange(Timeline::TimeChangedFunc::Of(this, &SceneObject::LateTimeChanged));
}

void SceneObject::UnregisterForTimeChanged(Timeline* timeline)
{
    if (timeline == nullptr)
        return;
    timeline->UnregisterForTimeChange(Timeline::TimeChangedFunc::Of(this, &SceneObject::TimeChanged), this);
    timeline->UnregisterForLateTimeChange(Timeline::TimeChangedFunc::Of(this, &SceneObject::LateTimeChanged));
}

void SceneObject::RegisterForPostTimeAlert()
{
    RegisterForPostTimeAlert(TimelineManager::GetTimeline());
}

void SceneObject::UnregisterForPostTimeAlert()
{
    UnregisterForPostTimeAlert(TimelineManager::GetTimeline());
}

void SceneObject::RegisterForPostTimeAlert(Timeline* timeline)
{
    if (timeline != nullptr && NeedsPostTimeAlert())
        timeline->RegisterForPostTimeChange(Timeline::PostTimeChangedFunc::Of(this, &SceneObject::PostTimeChange));
}

void SceneObject::UnregisterForPostTimeAlert(Timeline* timeline)
{
    // Both directions ask NeedsPostTimeAlert, so its answer must not change between them, or the
    // listener stays registered.
    if (timeline != nullptr && NeedsPostTimeAlert())
        timeline->UnregisterForPostTimeChange(Timeline::PostTimeChangedFunc::Of(this, &SceneObject::PostTimeChange));
}

void SceneObject::RegisterForModeChanged()
{
    if (GameModeManager* modes = ModeManager())
    {
        modes->RegisterOnModeChanged(this, &SceneObject::ModeChanged);
        modes->RegisterOnModeReEnter(this, &SceneObject::ModeReenter);
        // Set only once a manager has taken the listeners; without one there is nothing to undo
        // later.
        m_modeListenersRegistered = true;
    }
}

void SceneObject::UnregisterForModeChanged()
{
    if (!m_modeListenersRegistered)
        return;
    if (GameModeManager* modes = ModeManager())
    {
        modes->UnregisterOnModeChanged(this, &SceneObject::ModeChanged);
        modes->UnregisterOnModeReEnter(this, &SceneObject::ModeReenter);
    }
    m_modeListenersRegistered = false;
}

// --- enabling ---

template <class Visit>
void SceneObject::ForEachSceneObjectChild(EditableDataObjectTreed& node, Visit&& visit)
{
    // By index: a child's enabling may change the list it sits in.
    for (size_t i = 0; i < node.m_children.size(); ++i)
    {
        // A scene object is visited but not entered, since the visitors recurse by themselves. A
        // group is walked through as if its contents sat directly under the node.
        EditableDataObjectTreed* child = node.m_children[i].get();
        if (auto* sceneObject = QuorvEngine::AsRegistered<SceneObject>(child))
            visit(*sceneObject);
        else if (auto* group = QuorvEngine::AsRegistered<EngineData::ObjectGroup>(child))
            ForEachSceneObjectChild(*group, visit);
    }
}

void SceneObject::Enable(bool enable, Timeline* forTimeline)
{
    // Without a timeline, a repeated state returns at once and the children are not walked. With
    // one, the call goes through even if the state is unchanged, so an enabled object can still
    // join or leave that timeline.
    if (forTimeline == nullptr && m_enabledInternal == enable)
        return;
    SetEnabled(enable);
    // Enabling does not show an object whose own active flag is off.
    SetInstanceActive(enable && m_active);
    if (enable)
    {
        RegisterForTimeChanged(forTimeline);
        RegisterForPostTimeAlert(forTimeline);
        RegisterForModeChanged();
    }
    else
    {
        UnregisterForTimeChanged(forTimeline);
        UnregisterForPostTimeAlert(forTimeline);
        UnregisterForModeChanged();
    }
    // Children receive no timeline: they switch their state, instance and mode listeners but are
    // not registered with this one.
    ForEachSceneObjectChild(*this, [enable](SceneObject& child) { child.Enable(enable, nullptr); });
}

void SceneObject::InitEnabled(bool initVal)
{
    // Sets the flag down the tree and tells bound editors. Unlike Enable it leaves instances,
    // timelines and mode listeners as they are.
    SetEnabled(initVal);
    ForEachSceneObjectChild(*this, [initVal](SceneObject& child) { child.InitEnabled(initVal); });
}

// --- authoring overrides and debugging ---

Keyframe::KeyedProperty* SceneObject::FindKeyedProperty(const std::string& name) const
{
    // The first duration event in the current mode that keys the name answers; other kinds of
    // event are passed over.
    if (EventList* events = timelineEvents())
        for (const auto& event : *events)
            if (auto* duration = QuorvEngine::AsRegistered<TimelineDurationEvent>(event.get()))
                if (Keyframe::KeyedProperty* kp = duration->FindKeyedProperty(name))
                    return kp;
    return nullptr;
}

void SceneObject::TempOverrideProperty(const std::string& name)
{
    // Nothing is recorded for a property that no event of the current mode keys.
    if (FindKeyedProperty(name) == nullptr)
        return;
    Value value;
    // An extra keyable property is read from its component, and an empty value is recorded if that
    // cannot be found. Any other name must be a property of the object itself, or nothing is
    // recorded. A later override of the same name replaces the earlier one.
    if (auto entry = keyablePropertiesValues.find(name); entry != keyablePropertiesValues.end())
    {
        QuorvEngine::Component* component = entry->second ? GetCachedComponent(entry->second->m_className) : nullptr;
        const QuorvEngine::MemberInfo* member = component != nullptr ? GetPropertyInfo(component->GetType(), name) : nullptr;
        if (member != nullptr)
            value = member->Get(*component);
    }
    else
    {
        const QuorvEngine::MemberInfo* member = GetPropertyInfo(GetType(), name);
        if (member == nullptr)
            return;
        value = member->Get(*this);
    }
    m_tempPropOverrideDict.insert_or_assign(name, std::move(value));
}

void SceneObject::ClientSetAttribute(const std::string& propertyName)
{
    // The base class goes first, so that the override picks up the value as it stands afterwards.
    EditableDataObjectWithAsset::ClientSetAttribute(propertyName);
    TempOverrideProperty(propertyName);
}

bool SceneObject::DebugTracing() const { return m_debugMode && Output::KeepsMessages(); }

void SceneObject::DebugLog(const std::string& msg, int32_t indent) const
{
    // Tested before the line is put together, so that a silent object formats no text.
    if (!DebugTracing())
        return;
    Output::Msg(DebugLine(nodeName, msg, indent));
}

// --- lifecycle ---

void SceneObject::PostLoad(SceneObject* parentSceneNode)
{
    EditableDataObjectWithAsset::PostLoad(parentSceneNode);
    // Found before the loop because each track is handed the project.
    m_owningProject = GetOwningProject();
    for (auto& track : eventTracks)
    {
        track->PostLoad(parentSceneNode);
        track->m_owningProject = m_owningProject;
    }
    RegisterForTimeChanged();
    RegisterForPostTimeAlert();
}

void SceneObject::PostLoadLate()
{
    EditableDataObjectWithAsset::PostLoadLate();
    for (auto& track : eventTracks)
    {
        track->PostLoadLate();
        track->m_owningProject = m_owningProject;
    }
    // Has an effect when no earlier step could register, for instance because there was no main
    // timeline yet; otherwise the flag stops it.
    RegisterForTimeChanged();
    InstanceChangedEvent.SubscribeOnce(this, &SceneObject::UpdateBehaviorComponents);
}

void SceneObject::PostCreate()
{
    EditableDataObjectWithAsset::PostCreate();
    m_owningProject = GetOwningProject();
    for (auto& track : eventTracks)
    {
        track->PostCreate();
        track->m_owningProject = m_owningProject;
    }
    // A created object starts enabled along with the scene objects below it; PostLoad does not set
    // that flag.
    InitEnabled(true);
    RegisterForTimeChanged();
    RegisterForPostTimeAlert();
}

void SceneObject::UnloadEarly()
{
    // Comes first, while the instance is still there to be switched off. Without a timeline it
    // removes no time listeners, so those are removed below, and the mode listeners are dealt with
    // again because Enable returns early for an object already disabled.
    Enable(false, nullptr);
    EditableDataObjectWithAsset::UnloadEarly();
    ForgetInstance();
    UnregisterForPostTimeAlert();
    UnregisterForTimeChanged();
    UnregisterForModeChanged();
    for (auto& track : eventTracks)
        track->UnloadEarly();
}

void SceneObject::ForgetInstance()
{
    Entity* instance = Instance();
    if (instance == nullptr)
        return;
    // The way back is cut first, so that a ray hitting the entity in its last frame does not lead
    // to an unloaded object.
    if (auto* pointer = instance->GetComponent<SceneObjectPointer>())
        pointer->SceneObject = nullptr;
    // The engine destroys at the end of the frame; until then Instance already answers none.
    QuorvEngine::Destroy(instance);
    m_cachedComponents.clear();
}

// --- the tick ---

void SceneObject::TimeChanged(Timeline::TimelineInfo info)
{
    if (!m_enabledInternal)
        return;
    // The main timeline starts with full weights, and other timelines that tick before its next
    // turn share what it left. While fast-forwarding, each tick starts with full weights.
    if (info.IsMainTimeline() || FastForwarding())
        ResetRemainingKeyWeightPerProperty();
    // Events hear of the tick before keyed values are applied, and handlers run after that, so a
    // handler finds the object as this tick has set it.
    UpdateEventCurves(info);
    UpdateProperties(info, 3.4028235e38f);
    HandleAllEvents(info);
    UpdateBehaviorTimes(info);
    // Kept for UpdatePropertiesAtLastTime, which evaluates this moment again when the motion data
    // changes.
    m_lastUpdateTime = info.CurrentTime;
    m_timelineInfo = info;
}

void SceneObject::PostTimeChange(Timeline::TimelineInfo)
{
    // Closes one layer of blending: the weight its keys used is taken off before another timeline
    // blends over it.
    if (m_enabledInternal)
        CommitRemainingKeyWeightPerProperty();
}

void SceneObject::UpdateEventCurves(const Timeline::TimelineInfo& info)
{
    EventList* events = GetTimelineEvents(info);
    if (events == nullptr)
        return;
    // By index: an event's reaction may add events to the list.
    for (size_t i = 0; i < events->size(); ++i)
    {
        TimelineEvent* event = (*events)[i].get();
        if (auto* duration = QuorvEngine::AsRegistered<TimelineDurationEvent>(event))
        {
            // A duration event outside its span, or disabled, still hears of the tick through the
            // other call, which lets it stop what it had started.
            if (duration->Active(info.CurrentTime) && duration->enabled())
                duration->TimeChanged(info);
            else
                duration->TimeChangedNotActive(info);
        }
        else
            event->TimeChanged(info);
    }
}

void SceneObject::UpdateProperties(const Timeline::TimelineInfo& info, float overrideSceneTime)
{
    EventList* events = GetTimelineEvents(info);
    if (events == nullptr)
        return;
    // The number compared here is the one TimeChanged passes to mean no override; the tick's own
    // time is used then.
    const float time = overrideSceneTime == 3.4028235e38f ? info.CurrentTime : overrideSceneTime;
    // Partial evaluation is for main timeline ticks without a forced full pass, and not for a
    // timeline that serves the active camera behaviour. Anything else evaluates the events in
    // full.
    bool partial = !s_forceFullEvaluate && info.IsMainTimeline();
    if (partial)
    {
        const Timeline* timeline = TimelineManager::GetTimeline(info.OwningSeq);
        partial = timeline == nullptr || !timeline->IsForActiveCameraBehavior;
    }
    if (partial && !events->empty())
    {
        // Only a sequence's own events may skip the ones not met during the step, and not on the tick
        // that lands on the sequence's start, which sets every value it begins with.
        const auto* sequence = QuorvEngine::AsRegistered<PlotloomData::Sequence>(events->front()->mode);
        // For a sequence starting at 12.0, a tick at 12.0005 lies within the tolerance and is
        // evaluated in full, while one at 12.5 may be partial.
        partial = sequence != nullptr &&
                  !CommonTools::Support::FloatEqual(sequence->sequenceStartTime, time, 0.001f);
    }
    SceneObjectFrameUpdater::ApplyEventValues(time, info.PreviousTime, info.CurrentEqualsPrevious(), this, events,
                                              !partial);
}

void SceneObject::UpdatePropertiesAtLastTime()
{
    // Reuses the last tick's info, so the same event list and previous time apply as then.
    UpdateProperties(m_timelineInfo, m_lastUpdateTime);
}

void SceneObject::HandleAllEvents(const Timeline::TimelineInfo& info)
{
    EventList* events = GetTimelineEvents(info);
    if (events == nullptr)
        return;
    for (size_t i = 0; i < events->size(); ++i)
        if (auto* duration = QuorvEngine::AsRegistered<TimelineDurationEvent>((*events)[i].get()))
            HandleEvent(*duration, info);
}

void SceneObject::HandleEvent(TimelineDurationEvent& event, const Timeline::TimelineInfo& info)
{
    if (!event.Active(info.CurrentTime) || !event.enabled())
        return;
    FindHandlers(event.GetType());
    // The walk keeps its own list: a handler may look handlers up again, which refills the shared one.
    std::vector<EventHandler> handlers;
    handlers.swap(m_handlerReturn);
    for (const EventHandler& handler : handlers)
        handler(event, info);
    handlers.clear();
    // The emptied list is handed back if it has more room than the shared one, so that the next
    // event need not allocate again.
    if (m_handlerReturn.capacity() < handlers.capacity())
        m_handlerReturn.swap(handlers);
}

// --- event handlers ---

void SceneObject::RegisterEventHandler(const QuorvEngine::TypeInfo& type, const EventHandler& handler)
{
    // Types are told apart by address and have one entry each. Nothing checks for duplicates: a
    // handler registered twice runs twice.
    for (auto& [registered, handlers] : m_eventHandlers)
        if (registered == &type)
        {
            handlers.push_back(handler);
            return;
        }
    m_eventHandlers.emplace_back(&type, std::vector<EventHandler>{handler});
}

void SceneObject::UnregisterEventHandler(const QuorvEngine::TypeInfo& type, const EventHandler& handler)
{
    for (auto& [registered, handlers] : m_eventHandlers)
        if (registered == &type)
        {
            // Takes away one registration, the first that matches; the type's entry stays even
            // when its list becomes empty.
            if (auto found = std::find(handlers.begin(), handlers.end(), handler); found != handlers.end())
                handlers.erase(found);
            return;
        }
}

const std::vector<SceneObject::EventHandler>& SceneObject::FindHandlers(const QuorvEngine::TypeInfo& type)
{
    // Handlers registered for a base type also receive events of derived types. They come in the
    // order in which their types were first registered, then in their own order. The result is a
    // shared list that the next call refills.
    m_handlerReturn.clear();
    for (const auto& [registered, handlers] : m_eventHandlers)
        if (type.IsA(*registered))
            m_handlerReturn.insert(m_handlerReturn.end(), handlers.begin(), handlers.end());
    return m_handlerReturn;
}

// --- key weights ---

void SceneObject::ResetRemainingKeyWeightPerProperty()
{
    // Slots and prior values are kept. With this list empty, the first write of a property
    // replaces its prior value and later writes add to it.
    m_propertiesModifiedThisFrame.clear();
    std::fill(m_remainingKeyWeightPerProperty.begin(), m_remainingKeyWeightPerProperty.end(), 1.0f);
    std::fill(m_usedTimelineKeyWeightPerProperty.begin(), m_usedTimelineKeyWeightPerProperty.end(), 0.0f);
}

void SceneObject::GetValueFromAvailableBlend(float blend, Keyframe::KeyedProperty* kp, Keyframe::KPValue& value)
{
    if (kp == nullptr)
        return;
    // Weighs a keyed value by the share still free and adds what was laid down before. With
    // nothing used, a float of 10 at blend 0.25 gives 2.5. After the commit 0.75 is free, so a 20
    // at blend 1 gives 15, and the sum is 17.5.
    int32_t index = 0;
    float weight = blend;
    if (auto found = m_propertyKeyIndex.find(kp->m_propertyName); found != m_propertyKeyIndex.end())
    {
        index = found->second;
        weight = m_remainingKeyWeightPerProperty[index] * blend;
        // The largest use counts, not the sum: keys at 0.5 and 0.3 on a full weight take 0.5 off
        // at the commit.
        m_usedTimelineKeyWeightPerProperty[index] = std::max(m_usedTimelineKeyWeightPerProperty[index], weight);
    }
    else
    {
        // A property met for the first time gets the next slot. The three lists grow together and
        // must keep the same length, as one index serves them all.
        index = static_cast<int32_t>(m_remainingKeyWeightPerProperty.size());
        m_propertyKeyIndex.emplace(kp->m_propertyName, index);
        m_remainingKeyWeightPerProperty.push_back(1.0f);
        m_usedTimelineKeyWeightPerProperty.push_back(blend);
        m_priorValuePerProperty.emplace_back();
    }
    const bool fastForwarding = FastForwarding();
    const float e = fastForwarding ? 1.0f : std::clamp(weight, 0.0f, 1.0f);
    const bool again = std::find(m_propertiesModifiedThisFrame.begin(), m_propertiesModifiedThisFrame.end(), index) !=
                       m_propertiesModifiedThisFrame.end();
    Keyframe::KPValue& prior = m_priorValuePerProperty[index];
    const QuorvEngine::TypeInfo& kind = kp->GetType();
    if (kind.IsA(Keyframe::ListKeys::StaticType()))
    {
        std::vector<float>& list = value.m_listFloat;
        for (float& element : list)
            element *= e;
        if (again)
        {
            // Lists of different lengths add where both have an element; the rest stands as weighed.
            const size_t common = std::min(list.size(), prior.m_listFloat.size());
            for (size_t i = 0; i < common; ++i)
                list[i] += prior.m_listFloat[i];
        }
        prior.m_listFloat.assign(list.begin(), list.end());
    }
    else if (kind.IsA(Keyframe::Vector3Keys::StaticType()))
    {
        value.m_vector = value.m_vector * e;
        if (again)
            value.m_vector = value.m_vector + prior.m_vector;
        prior.m_vector = value.m_vector;
    }
    else if (kind.IsA(Keyframe::FloatKeys::StaticType()))
    {
        value.m_float *= e;
        if (again)
            value.m_float += prior.m_float;
        prior.m_float = value.m_float;
    }
    else if (kind.IsA(Keyframe::BoolKeys::StaticType()))
    {
        // A flag cannot be scaled, so it switches: at weight 0.5 the prior answer stands, at 0.95
        // the new one is taken.
        if (e < 0.9f)
            value.m_bool = prior.m_bool;
        prior.m_bool = value.m_bool;
    }
    else if (kind.IsA(Keyframe::EulerQuatKeys::StaticType()))
    {
        // Scaling a rotation means turning part of the way from no turn: 90 degrees at weight 0.5
        // gives 45. Parts are then combined by multiplying, with the new one on the left.
        value.m_quat = Quaternion::Slerp(Quaternion::identity, value.m_quat, e);
        if (again)
            value.m_quat = value.m_quat * prior.m_quat;
        prior.m_quat = value.m_quat;
    }
    else if (kind.IsA(Keyframe::IntKeys::StaticType()))
    {
        // Rounds down, so 5 at weight 0.5 gives 2 and -5 gives -3. The sum below goes through
        // unsigned numbers, so that an overflow wraps instead of being undefined.
        value.m_int = static_cast<int32_t>(Keyframe::KeyedProperty::Truncate(std::floor(e * static_cast<float>(value.m_int))));
        if (again)
            value.m_int = static_cast<int32_t>(static_cast<uint32_t>(value.m_int) + static_cast<uint32_t>(prior.m_int));
        prior.m_int = value.m_int;
    }
    else if (kind.IsA(Keyframe::UintKeys::StaticType()))
    {
        value.m_uint = static_cast<uint32_t>(Keyframe::KeyedProperty::Truncate(std::floor(e * static_cast<float>(value.m_uint))));
        if (again)
            value.m_uint += prior.m_uint;
        prior.m_uint = value.m_uint;
    }
    else if (kind.IsA(Keyframe::Color32Keys::StaticType()))
    {
        QuorvEngine::Color32& colour = value.m_color;
        // Alpha is weighed like the other channels. Each rounds down by itself: 101 at weight 0.5
        // gives 50.
        uint8_t* channels[] = {&colour.r, &colour.g, &colour.b, &colour.a};
        const uint8_t priors[] = {prior.m_color.r, prior.m_color.g, prior.m_color.b, prior.m_color.a};
        for (size_t i = 0; i < 4; ++i)
        {
            *channels[i] = static_cast<uint8_t>(std::floor(e * static_cast<float>(*channels[i])));
            // 8-bit sums wrap: 200 onto 100 gives 44.
            if (again)
                *channels[i] = static_cast<uint8_t>(*channels[i] + priors[i]);
        }
        prior.m_color = colour;
    }
    // While fast-forwarding nothing is marked, so a later value replaces the earlier one. Added
    // together at full weight, 10 and 20 would give 30.
    if (!fastForwarding)
        m_propertiesModifiedThisFrame.push_back(index);
}

void SceneObject::CommitRemainingKeyWeightPerProperty()
{
    for (size_t i = 0; i < m_remainingKeyWeightPerProperty.size(); ++i)
    {
        // With 1.0 free and 0.25 used, 0.75 is left; once a key has used everything, later layers
        // get a weight of 0. Clearing the used share keeps a second commit from taking it off
        // again.
        m_remainingKeyWeightPerProperty[i] =
            std::clamp(m_remainingKeyWeightPerProperty[i] - m_usedTimelineKeyWeightPerProperty[i], 0.0f, 1.0f);
        m_usedTimelineKeyWeightPerProperty[i] = 0.0f;
    }
}

// --- behaviours ---

void SceneObject::UpdateBehaviorTimes(const Timeline::TimelineInfo& info)
{
    Entity* instance = Instance();
    if (instance == nullptr)
        return;
    // Empty means that no list was gathered yet. A gathered list without entries is a valid answer
    // and does not cause a new search here.
    if (!m_currentBehaviors)
        UpdateBehaviorComponents();
    // With a continuous timeline the behaviours follow frame time. Otherwise they follow the
    // distance the timeline moved, which is negative after a jump back.
    const float step = TimelineManager::continuousTimeline() != nullptr ? QuorvEngine::Time::deltaTime()
                                                                        : info.CurrentTime - info.PreviousTime;
    for (const QuorvEngine::Ref<ActorBehaviorComponent>& behavior : *m_currentBehaviors)
        if (ActorBehaviorComponent* component = behavior.get(); component != nullptr && component->enabled())
            component->UpdateTime(step);
}

void SceneObject::UpdateBehaviorComponents()
{
    Entity* instance = Instance();
    if (instance == nullptr)
        return;
    // m_behaviors is scratch space for raw pointers. The lasting list holds references instead,
    // and the scratch list is emptied so that no raw pointer is left behind.
    CollectBehaviors(*instance, m_behaviors);
    if (!m_currentBehaviors)
        m_currentBehaviors.emplace();
    m_currentBehaviors->assign(m_behaviors.begin(), m_behaviors.end());
    m_behaviors.clear();
}

void SceneObject::SetupActorBehaviorComponent(PlotloomCommon::FWActorBehaviorComponent* behavior,
                                              bool selfUpdateOverride)
{
    if (behavior == nullptr)
    {
        Output::WarningMsg("ActorInstance.SetupActorBehaviorComponent() behavior to setup is NULL.");
        return;
    }
    Entity* instance = Instance();
    if (instance == nullptr)
    {
        // There is no entity to attach to yet, so the behaviour waits for SetupBehaviorComponents.
        m_delayedBehaviorCreateList.push_back(behavior);
        return;
    }
    CollectBehaviors(*instance, m_behaviors);
    // A behaviour is known by the name of its entity, so one that is already there is not
    // instantiated a second time.
    const bool present = std::any_of(m_behaviors.begin(), m_behaviors.end(), [behavior](ActorBehaviorComponent* c) {
        return c->entity()->name() == behavior->name;
    });
    m_behaviors.clear();
    if (present)
        return;
    Entity* templateNode = nullptr;
    if (behavior->m_prefabAsset)
        templateNode = QuorvEngine::AsRegistered<Entity>(behavior->m_prefabAsset->m_asset.get());
    if (templateNode == nullptr)
        return;
    Entity* copy = UtilFunctions::InstantiateAsChild(instance, templateNode);
    // Updating on start is granted if either the data or the caller asks for it;
    // SetupBehaviorComponents does so for the waiting entries.
    if (auto* component = copy != nullptr ? copy->GetComponent<ActorBehaviorComponent>() : nullptr)
        component->SetProperties(behavior->weightDecay, behavior->name, behavior->updateOnStart || selfUpdateOverride);
}

void SceneObject::SetupBehaviorComponents()
{
    EditableDataObjectWithAsset::SetupBehaviorComponents();
    // Only the entries waiting now: without an instance each one queues itself again.
    const size_t waiting = m_delayedBehaviorCreateList.size();
    for (size_t i = 0; i < waiting; ++i)
        SetupActorBehaviorComponent(m_delayedBehaviorCreateList[i], true);
}

ActorBehaviorComponent* SceneObject::StartChangeToBehavior(PlotloomCommon::FWActorBehaviorComponent* behavior)
{
    // Switches off running behaviours with other names and returns the wanted one, still disabled,
    // for FinishChangeToBehavior. A null behaviour matches nothing, so whatever runs is stopped.
    // The result is null without an instance, without a match, or when the wanted one already
    // runs.
    Entity* instance = Instance();
    if (instance == nullptr)
        return nullptr;
    CollectBehaviors(*instance, m_behaviors);
    ActorBehaviorComponent* chosen = nullptr;
    for (ActorBehaviorComponent* component : m_behaviors)
    {
        if (behavior != nullptr && component->entity()->name() == behavior->name)
        {
            if (component->enabled())
            {
                // It already runs: the components after it stay as they are.
                m_behaviors.clear();
                return nullptr;
            }
            if (chosen != nullptr)
                Output::WarningMsg("ActorInstance.SwitchToBehavior() found duplicate behaviors (by name), using the "
                                   "last one found");
            chosen = component;
            continue;
        }
        if (component->enabled())
            component->Disable();
    }
    m_behaviors.clear();
    return chosen;
}

bool SceneObject::AttemptChangeToBehavior(PlotloomCommon::FWActorBehaviorComponent* behavior, float blendOutTime,
                                          bool noBlendPlayNow)
{
    if (ActorBehaviorComponent* component = StartChangeToBehavior(behavior))
    {
        FinishChangeToBehavior(component, blendOutTime, noBlendPlayNow);
        return true;
    }
    // With no behaviour asked for, stopping the others was the whole request, so that counts as
    // success. False covers a behaviour that was not found as well as one that already runs.
    return behavior == nullptr;
}

// --- temporary overrides ---

const Value* SceneObject::FindTempOverride(const std::string& name) const
{
    auto found = m_tempPropOverrideDict.find(name);
    // The pointer leads into the stored entry, so it must not be used after ClearTempOverride has
    // removed that name.
    return found != m_tempPropOverrideDict.end() ? &found->second : nullptr;
}

void SceneObject::ClearTempOverride(const std::string& name)
{
    if (!m_tempPropOverrideDict.empty())
        m_tempPropOverrideDict.erase(name);
}

}  // namespace DataEditor
