#pragma once

#include "foundation/data/EditableDataObjectWithAsset.h"
#include "foundation/data/KeyablePropertyValue.h"
#include "game/master/eGameMode.h"
#include "storydata/SceneObjectEventTrack.h"
#include "timeline/KPValue.h"
#include "timeline/Timeline.h"

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/Value.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class ActorBehaviorComponent;
namespace EngineData {
class MotionAnimationData;
}
namespace PlotloomCommon {
class FWActorBehaviorComponent;
}
namespace QuorvEngine {
class Collider;
}

namespace DataEditor {

class ModeObject;
class TimelineEvent;
class TimelineDurationEvent;
class ProjectObject;
namespace Keyframe {
class KeyedProperty;
}

// A story object placed in a scene: locations, lights, props, paths, cameras and the mode objects.
// It keeps its own local transform and copies it onto its instance (the scene entity that shows it),
// registers on the story clocks and on game-mode changes while it takes part in play, finds its
// timeline events through the mode objects, and applies the extra keyable properties of components on
// its instance.
class SceneObject : public EditableDataObjectWithAsset
{
    QUORV_TYPE(SceneObject, EditableDataObjectWithAsset)

public:
    using EventList = std::vector<std::unique_ptr<TimelineEvent>>;
    // A callback that a property set runs on the object after the notice.
    using SOPropSetFunc = void (*)(SceneObject&);

    // A handler of one timeline-event type: a member function of a listening object. Plain data, so
    // the handler lists copy without allocating; two handlers are equal when object and method are.
    struct EventHandler
    {
        void* object = nullptr;
        void (*call)(void* object, TimelineDurationEvent& event, const Timeline::TimelineInfo& info) = nullptr;

        template <auto Method, class T>
        static EventHandler Of(T* listener)
        {
            return {listener, [](void* o, TimelineDurationEvent& event, const Timeline::TimelineInfo& info) {
                        (static_cast<T*>(o)->*Method)(event, info);
                    }};
        }
        void operator()(TimelineDurationEvent& event, const Timeline::TimelineInfo& info) const
        {
            call(object, event, info);
        }
        bool operator==(const EventHandler& other) const { return object == other.object && call == other.call; }
    };

    SceneObject();
    ~SceneObject() override;

    static constexpr const char* c_positionPropertyName = "localPosition";
    static constexpr const char* c_rotationPropertyName = "localRotation";

    // Raised by the sequence node while it primes its timeline to the sequence start.
    static inline bool s_initializing = false;
    // The current timeline tick evaluates every keyed property, not only the changed ones.
    static inline bool s_forceFullEvaluate = false;
    // A request, raised during a frame, that the next frame's tick be a full evaluation.
    static inline bool s_forceFullEvaluateNext = false;
    // What a property set does to the instance beyond the notice, by property name.
    static const std::unordered_map<std::string, SOPropSetFunc>& s_soSetFuncs();

    // Transform: stored here, copied onto the instance. Invalid components (NaN or infinity) are
    // replaced, with a warning.
    const QuorvEngine::Vector3& localPosition() const { return m_internalLocalPosition; }
    void SetLocalPosition(const QuorvEngine::Vector3& position);
    const QuorvEngine::Quaternion& localRotation() const { return m_internalLocalRotation; }
    void SetLocalRotation(const QuorvEngine::Quaternion& rotation);
    const QuorvEngine::Vector3& localScale() const { return m_internalLocalScale; }
    void SetLocalScale(const QuorvEngine::Vector3& scale);
    bool active() const { return m_active; }
    // Touches the instance only when the value changes.
    void SetActive(bool active);
    bool gizmoVisible() const { return m_gizmoVisible; }
    void SetGizmoVisible(bool value) { m_gizmoVisible = value; }
    bool debugObjectVisible() const { return m_debugObjectVisible; }
    void SetDebugObjectVisible(bool value) { m_debugObjectVisible = value; }
    bool DebugMode() const { return m_debugMode; }
    void SetDebugMode(bool value) { m_debugMode = value; }
    // Whether a debug trace of this object would be written anywhere: its text is made only then.
    bool DebugTracing() const;
    bool Enabled() const { return m_enabledInternal; }
    // Stores the flag and tells the bound editor; registers nothing and leaves the children alone.
    void SetEnabled(bool value);

    // The instance, or none; an instance that is being destroyed counts as none.
    QuorvEngine::Entity* Instance() const;
    void SetInstance(QuorvEngine::Entity* instance);
    // An empty entity named after the object becomes the instance.
    void CreateInstance();
    // A copy of the template becomes the instance (any present instance is destroyed first).
    void CreateInstantiated(const QuorvEngine::Entity* templateNode);
    // From a template record or a scene record; anything else does nothing.
    void CreateInstantiated(EditableDataObject* dataObject);
    void InstanceSetup();
    QuorvEngine::Component* GetCachedComponent(const std::string& className);
    void SetupExtraProperties();

    // Events and tracks.
    // The object's events in the story graph's current mode, or none.
    EventList* timelineEvents() const;
    EventList* GetTimelineEventsForMode(ModeObject* mode) const;
    EventList* GetTimelineEvents(const Timeline::TimelineInfo& info) const;
    // Appends the event to this object's list in the current mode; false (the event stays with the
    // caller) when that mode has no list for the object.
    bool AddEvent(std::unique_ptr<TimelineEvent>& event);
    // Unloads and drops the event; an event the object does not hold is reported and left alone.
    void RemoveEvent(TimelineEvent* event);
    SceneObjectEventTrack* AddTrack(std::unique_ptr<SceneObjectEventTrack> track);
    void RemoveTrack(SceneObjectEventTrack* track);
    // The first owning project on this object or its parents.
    ProjectObject* GetOwningProject() const;

    // Recorded motion. Replacing it makes the last tick's time unknown (-1); the property's set
    // function then re-evaluates the keyed properties.
    EngineData::MotionAnimationData* motionAnimationData() const { return m_motionAnimationData.get(); }
    void SetMotionAnimationData(std::unique_ptr<EngineData::MotionAnimationData> data);
    // The motion data has a position (rotation) track with points, the first not after t.
    bool IsMotionDataPositionPresentBeforeTime(float t) const;
    bool IsMotionDataRotationPresentBeforeTime(float t) const;

    // Clock and mode registration.
    void RegisterForTimeChanged();
    void UnregisterForTimeChanged();
    void RegisterForTimeChanged(Timeline* timeline);
    void UnregisterForTimeChanged(Timeline* timeline);
    void RegisterForPostTimeAlert();
    void UnregisterForPostTimeAlert();
    void RegisterForPostTimeAlert(Timeline* timeline);
    void UnregisterForPostTimeAlert(Timeline* timeline);
    void RegisterForModeChanged();
    void UnregisterForModeChanged();
    bool timeChangedRegistered() const { return m_timeChangedRegistered; }

    // Enabling: the flag, the instance's visibility, the registrations and the scene-object children
    // (through object groups, to any depth).
    virtual void Enable(bool enable, Timeline* forTimeline);
    // The flag only, down the same children; no registration, no instance change.
    void InitEnabled(bool initVal);

    // Event handlers by timeline-event type; a handler for a base type receives derived events too.
    void RegisterEventHandler(const QuorvEngine::TypeInfo& type, const EventHandler& handler);
    void UnregisterEventHandler(const QuorvEngine::TypeInfo& type, const EventHandler& handler);
    // Fills and returns one reused list: finish with it before the next call.
    const std::vector<EventHandler>& FindHandlers(const QuorvEngine::TypeInfo& type);

    // The tick on a story clock: the events' reactions and the handlers.
    virtual void TimeChanged(Timeline::TimelineInfo info);
    virtual void LateTimeChanged(Timeline::TimelineInfo) {}
    // After every object of the timeline ticked: the weights taken this tick are used up.
    virtual void PostTimeChange(Timeline::TimelineInfo info);
    void UpdateEventCurves(const Timeline::TimelineInfo& info);
    // The keyed values of the object's duration events at the time (the largest float standing for
    // the tick's current time), through the frame updater.
    void UpdateProperties(const Timeline::TimelineInfo& info, float overrideSceneTime);
    void UpdatePropertiesAtLastTime();
    void HandleAllEvents(const Timeline::TimelineInfo& info);
    void HandleEvent(TimelineDurationEvent& event, const Timeline::TimelineInfo& info);
    void UpdateBehaviorTimes(const Timeline::TimelineInfo& info);

    // Key weights: each property has a weight of 1 a frame; every contribution is scaled by what is
    // left and added onto what earlier ones of the tick set; the commit takes off the largest one.
    virtual void ResetRemainingKeyWeightPerProperty();
    // Weighs the value just computed for kp in place against the weight still free for its property.
    virtual void GetValueFromAvailableBlend(float blend, Keyframe::KeyedProperty* kp, Keyframe::KPValue& value);
    virtual void CommitRemainingKeyWeightPerProperty();

    // Behaviours under the instance.
    // The behaviour components on the instance and its active descendants.
    void UpdateBehaviorComponents();
    // Creates the behaviour's component under the instance (once per behaviour name), or queues it
    // until there is an instance.
    void SetupActorBehaviorComponent(PlotloomCommon::FWActorBehaviorComponent* behavior, bool selfUpdateOverride);
    void SetupBehaviorComponents() override;
    // Switches to the behaviour (none stops every running one); false when it already runs or is
    // missing.
    virtual bool AttemptChangeToBehavior(PlotloomCommon::FWActorBehaviorComponent* behavior, float blendOutTime,
                                         bool noBlendPlayNow);
    // Stops every other running behaviour and answers the asked one's component, or none (also when it
    // already runs).
    ActorBehaviorComponent* StartChangeToBehavior(PlotloomCommon::FWActorBehaviorComponent* behavior);
    virtual void FinishChangeToBehavior(ActorBehaviorComponent*, float /*blendOutTime*/, bool /*noBlendPlayNow*/) {}

    // The object's slots.
    virtual bool ShouldRegisterForTimeChanged() const { return true; }
    virtual void UpdateKeyedAttribute(const std::string& name, const QuorvEngine::Value& value, int32_t index)
    {
        SetAttribute(name, value, index);
    }
    virtual bool LivesInActiveScene() const { return false; }
    virtual bool NeedsPostTimeAlert() const { return true; }
    virtual bool NeedsLateTimeChangedAlert() const { return false; }
    virtual void Selected() {}
    virtual void Unselected() {}
    virtual void SetInstanceActive(bool act);
    virtual void ModeChanged(eGameMode, eGameMode) {}
    virtual void ModeReenter(eGameMode) {}
    virtual bool LinkUpTaggedObject(EditableDataObject*, QuorvEngine::Entity*) { return true; }

    // Authoring overrides.
    Keyframe::KeyedProperty* FindKeyedProperty(const std::string& name) const;
    void TempOverrideProperty(const std::string& name);
    const std::unordered_map<std::string, QuorvEngine::Value>& tempPropOverrideDict() const { return m_tempPropOverrideDict; }
    const QuorvEngine::Value* FindTempOverride(const std::string& name) const;
    void ClearTempOverride(const std::string& name);

    // Logs "<nodeName><tabs> <msg>" while DebugMode is on.
    void DebugLog(const std::string& msg, int32_t indent = 0) const;

    // Data-object slots.
    void PostLoad(SceneObject* parentSceneNode) override;
    void PostLoadLate() override;
    void PostCreate() override;
    void UnloadEarly() override;
    void PropertyChanged(const std::string& propertyName) override;
    using EditableDataObjectWithAsset::SetAttribute;
    // A keyed value for an extra keyable property goes to its component; true when it did.
    bool SetAttributeKeyed(const std::string& propertyName, const Keyframe::KPValue& kpValue,
                           Keyframe::KeyedProperty* kp) override;
    void SetAttributeKeyed(const std::string& propertyName, const QuorvEngine::Value& value) override;
    void SetAttribute(const std::string& propertyName, const std::string& componentName, const QuorvEngine::Value& value,
                      int32_t index) override;
    void ClientSetAttribute(const std::string& propertyName) override;

    float m_lastUpdateTime = -3.4028235e38f;
    std::unique_ptr<EngineData::MotionAnimationData> m_motionAnimationData;
    QuorvEngine::Vector3 m_internalLocalPosition;
    QuorvEngine::Quaternion m_internalLocalRotation = QuorvEngine::Quaternion(0.0f, 0.0f, 0.0f, 1.0f);
    QuorvEngine::Vector3 m_internalLocalScale = QuorvEngine::Vector3(1.0f, 1.0f, 1.0f);
    // Authored visibility of the instance.
    bool m_active = true;
    // Authoring tool: show the object's gizmo and its debug object.
    bool m_gizmoVisible = true;
    bool m_debugObjectVisible = true;
    // The object's instance scene entity, or none.
    QuorvEngine::Ref<QuorvEngine::Entity> m_instance;
    // Raised every time the instance is assigned.
    QuorvEngine::Event<> InstanceChangedEvent;
    bool m_timeChangedRegistered = false;
    bool m_enabledInternal = false;
    // Kept with the object; nothing depends on it.
    int32_t layer = 0;
    std::vector<std::unique_ptr<SceneObjectEventTrack>> eventTracks;
    // Extra keyable properties of components on the instance, by property name.
    std::map<std::string, std::unique_ptr<KeyablePropertyValue>> keyablePropertiesValues;
    // The record of the last evaluated tick.
    Timeline::TimelineInfo m_timelineInfo;
    bool m_debugMode = false;

    // Key-weight books, one entry per property ever blended on the object, by m_propertyKeyIndex.
    std::unordered_map<std::string, int32_t> m_propertyKeyIndex;
    std::vector<float> m_remainingKeyWeightPerProperty;
    std::vector<float> m_usedTimelineKeyWeightPerProperty;
    std::vector<Keyframe::KPValue> m_priorValuePerProperty;
    // The properties that took a contribution since the last reset, by index (one may appear twice).
    std::vector<int32_t> m_propertiesModifiedThisFrame;

    // Behaviour components found under the instance; absent until first looked for.
    std::optional<std::vector<QuorvEngine::Ref<ActorBehaviorComponent>>> m_currentBehaviors;
    std::vector<PlotloomCommon::FWActorBehaviorComponent*> m_delayedBehaviorCreateList;
    std::vector<ActorBehaviorComponent*> m_behaviors;

private:
    // The keyable entry for a name, when there is an instance and the entry is not empty.
    KeyablePropertyValue* KeyableEntry(const std::string& name) const;
    // Writes a value into a member of a component, converted to the member's type; false (nothing
    // written) when the component or its member is missing or the value does not convert.
    static bool WriteComponentProperty(QuorvEngine::Component* component, const std::string& property,
                                       const QuorvEngine::Value& value, std::string* error);
    // Walks the children for Enable and InitEnabled, through object groups.
    template <class Visit>
    static void ForEachSceneObjectChild(EditableDataObjectTreed& node, Visit&& visit);
    void ForgetInstance();

    std::vector<std::pair<const QuorvEngine::TypeInfo*, std::vector<EventHandler>>> m_eventHandlers;
    std::vector<EventHandler> m_handlerReturn;
    std::unordered_map<std::string, QuorvEngine::Ref<QuorvEngine::Component>> m_cachedComponents;
    std::unordered_map<std::string, QuorvEngine::Value> m_tempPropOverrideDict;
    bool m_modeListenersRegistered = false;
};

}  // namespace DataEditor

// Placed on every scene object's instance: the way back from an entity to the object it shows.
class SceneObjectPointer : public QuorvEngine::Component
{
    QUORV_TYPE(SceneObjectPointer, QuorvEngine::Component)

public:
    int32_t m_subObjectIndex = -1;
    DataEditor::SceneObject* SceneObject = nullptr;

    // The pointer on the collider's own node, else the nearest one above it; none for no collider.
    static SceneObjectPointer* GetSceneObjectPointerForCollider(const QuorvEngine::Collider* collider);

protected:
    bool TakesFrameSteps() const override { return false; }
};
