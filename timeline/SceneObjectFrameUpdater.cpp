/*
 * Evaluates one scene object's timeline events for a tick and writes the results to the object,
 * its events and its animation target. ApplyEventValues picks an idle updater, which groups events
 * under one object updater per target; those hand each keyed property to an attribute updater per
 * name. Collecting comes before writing, so an updater knows its events before it chooses which to
 * blend. Keyframe events' weights are written first, then the other targets, then motion data,
 * because evaluation reads those weights. Clear finally empties the lists and returns the pooled
 * updaters.
 */
#include "timeline/SceneObjectFrameUpdater.h"

#include <algorithm>
#include <cmath>

#include "actors/Animation.h"
#include "actors/AnimationEvent.h"
#include "engine/reflect/Value.h"
#include "foundation/output/Output.h"
#include "storydata/IAnimationEvent.h"
#include "storydata/IAnimationTarget.h"
#include "storydata/KeyframeEvent.h"
#include "storydata/SceneObject.h"
#include "storydata/TimelineDurationEvent.h"
#include "timeline/KeyedProperty.h"
#include "timeline/KeyedPropertyBuilder.h"
#include "timeline/MotionDataUpdater.h"
#include "tools/FWInfoWindow.h"

using DataEditor::EditableDataObject;
using DataEditor::KeyframeEvent;
using DataEditor::SceneObject;
using DataEditor::TimelineDurationEvent;
using DataEditor::Keyframe::KeyedProperty;
using QuorvEngine::AsRegistered;

namespace {

constexpr int32_t c_poolSize = 10;
// Events further than this from the first earlier (or later) event are dropped from the list.
constexpr float c_neighbourDrop = 0.01f;
// Ends (or starts) this close read as the same moment of a blend list.
constexpr float c_sameMoment = 0.001f;

bool IsKeyframeEvent(const EditableDataObject* object)
{
    return object != nullptr && object->GetType().IsA(KeyframeEvent::StaticType());
}

bool IsName(const std::string& name, const char* fixed)
{
    return name == fixed;
}

// A temporary override read into the field, when it holds a value of the field's kind.
template <class T>
void ReadOverride(const QuorvEngine::Value& value, T& field)
{
    if (const T* held = value.TryGet<T>())
    {
        field = *held;
        return;
    }
    // Numbers convert across kinds: an override held as the double 2.7 lands in an integer field
    // as 2, since static_cast drops the fraction. Bool fields are left out, so a number is not
    // read as a flag. When nothing fits, the field keeps what it held.
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
    {
        double number = 0.0;
        int64_t integer = 0;
        if (value.GetDouble(number))
            field = static_cast<T>(number);
        else if (value.GetInt64(integer))
            field = static_cast<T>(integer);
    }
}

// As a plain function this overload is preferred to the template for a float list, so elements are
// read one by one and each may be held as a different number kind. A value that is no list leaves
// the field alone.
void ReadOverride(const QuorvEngine::Value& value, std::vector<float>& field)
{
    const QuorvEngine::ValueList* list = value.AsList();
    if (list == nullptr)
        return;
    field.resize(list->size());
    for (size_t i = 0; i < list->size(); ++i)
        ReadOverride((*list)[i], field[i]);
}

// Reads one kind's field: the override while time stands still, else the keys' frame.
template <class T, class Frame>
void ReadKind(KeyedProperty* kp, SceneObject* so, float eventTime, float crossFade, bool currTimeEqualsPrev, T& field,
              Frame frame)
{
    // Once time moves, both overrides go, the keyed property's and the scene object's, before the
    // keys are read. While time stands still the keyed property's own override wins over the
    // object's, and the keys are read only when neither exists.
    if (!currTimeEqualsPrev)
    {
        kp->m_tempOverrideValue.reset();
        if (so != nullptr)
            so->ClearTempOverride(kp->m_propertyName);
    }
    else if (kp->m_tempOverrideValue.has_value())
    {
        ReadOverride(*kp->m_tempOverrideValue, field);
        return;
    }
    else if (const QuorvEngine::Value* own = so != nullptr ? so->FindTempOverride(kp->m_propertyName) : nullptr)
    {
        ReadOverride(*own, field);
        return;
    }
    field = frame(eventTime, crossFade);
}

}  // namespace

// --- LowLevelUpdater ---

SceneObjectFrameUpdater::LowLevelUpdater::LowLevelUpdater()
{
    m_blendList.reserve(c_listRoom);
    m_earlierEvents.reserve(c_listRoom);
    m_activeEvents.reserve(c_listRoom);
    m_laterEvents.reserve(c_listRoom);
}

// Puts one event in the active, earlier or later list. The last two compare a newcomer only with
// their first entry, so arrival order matters: if the first earlier event starts at 5.0, one
// ending at 4.5 is dropped (gap 0.5), while one ending at 8.0 is kept (gap -3.0).
void SceneObjectFrameUpdater::LowLevelUpdater::AddEventInternal(TimelineDurationEvent* tde, float time)
{
    if (tde->Active(time))
    {
        m_activeEvents.push_back(tde);
        tde->m_blendOverride = false;
        return;
    }
    // An m_activeOnly event has m_blendOverride raised while the time lies outside it; the branch
    // above lowers the flag again when the event is active.
    if (tde->m_activeOnly)
        tde->m_blendOverride = true;
    if (time > tde->activeEndTime())
    {
        if (m_earlierEvents.empty() ||
            m_earlierEvents.front()->activeStartTime() - tde->activeEndTime() <= c_neighbourDrop)
            m_earlierEvents.push_back(tde);
    }
    else if (time < tde->activeStartTime())
    {
        if (m_laterEvents.empty() || tde->activeStartTime() - m_laterEvents.front()->activeEndTime() <= c_neighbourDrop)
            m_laterEvents.push_back(tde);
    }
}

void SceneObjectFrameUpdater::LowLevelUpdater::Sort()
{
    // Active events stay in arrival order, which decides whose keyed property leads the blend.
    // Otherwise at most one list is sorted, because ChooseBlendList ignores the later events
    // whenever an earlier one exists.
    if (!m_activeEvents.empty())
        return;
    if (!m_earlierEvents.empty())
        std::sort(m_earlierEvents.begin(), m_earlierEvents.end(),
                  [](const TimelineDurationEvent* a, const TimelineDurationEvent* b) {
                      return a->activeEndTime() < b->activeEndTime();
                  });
    else
        std::sort(m_laterEvents.begin(), m_laterEvents.end(),
                  [](const TimelineDurationEvent* a, const TimelineDurationEvent* b) {
                      return a->activeStartTime() < b->activeStartTime();
                  });
}

// Active events beat earlier ones, and earlier ones beat later ones. In a gap between two
// collected events the property therefore holds the value the previous one ended on, and the
// opening value of the next is used only when nothing came before it.
SceneObjectFrameUpdater::BlendSource SceneObjectFrameUpdater::LowLevelUpdater::ChooseBlendList()
{
    m_blendList.clear();
    if (!m_activeEvents.empty())
    {
        m_blendList.assign(m_activeEvents.begin(), m_activeEvents.end());
        return BlendSource::kActive;
    }
    if (!m_earlierEvents.empty())
    {
        const float end = m_earlierEvents.back()->activeEndTime();
        m_blendList.push_back(m_earlierEvents.back());
        // Walks back from the entry before the last. Ends of 2.0, 4.9995 and 5.0 give a blend list
        // of 5.0 and 4.9995, then stop at 2.0. Each end is compared with the latest one, not with
        // its neighbour, so small gaps cannot add up. A list of one entry skips the loop.
        for (size_t i = m_earlierEvents.size() - 1; i-- > 0;)
        {
            if (std::fabs(m_earlierEvents[i]->activeEndTime() - end) >= c_sameMoment)
                break;
            m_blendList.push_back(m_earlierEvents[i]);
        }
        return BlendSource::kEarlier;
    }
    if (!m_laterEvents.empty())
    {
        const float start = m_laterEvents.front()->activeStartTime();
        m_blendList.push_back(m_laterEvents.front());
        for (size_t i = 1; i < m_laterEvents.size(); ++i)
        {
            if (std::fabs(m_laterEvents[i]->activeStartTime() - start) >= c_sameMoment)
                break;
            m_blendList.push_back(m_laterEvents[i]);
        }
        return BlendSource::kLater;
    }
    return BlendSource::kNone;
}

// Keys are read relative to startTime, even where the active range is narrower. For an event with
// startTime 10, active from 10.5 to 14, an active read at 12 gives 2, an earlier one gives 4 and a
// later one gives 0.5, whatever the current time is.
float SceneObjectFrameUpdater::LowLevelUpdater::ReferenceTime(const TimelineDurationEvent& tde, BlendSource source,
                                                             float time)
{
    switch (source)
    {
    case BlendSource::kEarlier:
        return tde.activeEndTime() - tde.startTime;
    case BlendSource::kLater:
        return tde.activeStartTime() - tde.startTime;
    default:
        return time - tde.startTime;
    }
}

// The lists only borrow events, which the caller's EventList owns, so nothing is deleted here.
// Emptying a vector keeps its capacity, which is what lets a pooled updater start its next tick
// without allocating.
void SceneObjectFrameUpdater::LowLevelUpdater::ClearLists()
{
    m_blendList.clear();
    m_earlierEvents.clear();
    m_activeEvents.clear();
    m_laterEvents.clear();
    m_objectToAffect = nullptr;
}

// --- AttributeUpdater ---

void SceneObjectFrameUpdater::AttributeUpdater::AddEvent(TimelineDurationEvent* tde, float time, KeyedProperty* kp)
{
    if (tde == nullptr || kp == nullptr)
        return;
    // An event counts once per updater: a second keyed property for it is ignored, so the event
    // cannot be folded in twice.
    if (KeyedPropertyOf(tde) != nullptr)
        return;
    m_keyedPropertyDict.emplace_back(tde, kp);
    AddEventInternal(tde, time);
}

SceneObjectFrameUpdater::KeyedProperty*
SceneObjectFrameUpdater::AttributeUpdater::KeyedPropertyOf(const TimelineDurationEvent* tde) const
{
    for (const auto& [event, kp] : m_keyedPropertyDict)
        if (event == tde)
            return kp;
    return nullptr;
}

void SceneObjectFrameUpdater::AttributeUpdater::Apply(float time, bool currEqualsPrevTime)
{
    // Position and rotation are left to the motion data updater; ObjectUpdater::AddEvent reports
    // them as motion instead of creating an attribute updater for them.
    if (IsName(m_attrName, SceneObject::c_rotationPropertyName) || IsName(m_attrName, SceneObject::c_positionPropertyName))
        return;
    // Sort must come first, since ChooseBlendList takes the back of the earlier list as the latest
    // end and the front of the later list as the nearest start.
    Sort();
    const BlendSource source = ChooseBlendList();
    if (source == BlendSource::kNone)
        return;
    // The first event's keyed property decides the kind and the write; every event is read through its
    // own keys, so a second event on the property is not evaluated with the first one's curves.
    KeyedProperty* first = KeyedPropertyOf(m_blendList.front());
    if (first == nullptr)
        return;
    // A target that is not a scene object gives null here, and its values are then read without
    // the object's overrides and without its blend weighting.
    SceneObject* so = AsRegistered<SceneObject>(m_objectToAffect);
    // Keys that drive an event's own cross-fade or blend are read at a cross-fade of 1, so the
    // event's current weight does not scale the keys that set it.
    const bool ownWeights = IsName(first->m_propertyName, TimelineDurationEvent::c_crossfadePropertyName) ||
                            IsName(first->m_propertyName, TimelineDurationEvent::c_blendPropertyName);
    const QuorvEngine::TypeInfo* kind = first->KeyType != nullptr ? first->KeyType : &first->GetType();
    DataEditor::Keyframe::KeyedPropertyBuilder* builder = KeyedProperty::GetBuilder(kind);
    // Without a valid builder the values of this kind cannot be combined. The loop then stops
    // after one event, and the first entry of the blend list alone supplies the value.
    const bool fold = builder != nullptr && builder->IsValidBuilder();
    for (size_t i = 0; i < m_blendList.size(); ++i)
    {
        TimelineDurationEvent* event = m_blendList[i];
        KeyedProperty* kp = KeyedPropertyOf(event);
        if (kp == nullptr)
            continue;
        const float crossFade = ownWeights ? 1.0f : event->m_crossFade;
        GetKPValueGeneric(event->blend(), kp, so, ReferenceTime(*event, source, time), crossFade, currEqualsPrevTime,
                          valueObject);
        if (!fold)
            break;
        // Entry 0 always gets this far, because its keyed property was found above, so Init runs
        // before any Add and no sum from an earlier use is carried on.
        if (i == 0)
            builder->Init(valueObject);
        else
            builder->Add(valueObject);
    }
    if (fold)
        builder->GetValue(valueObject);
    SetPropertyValue(m_objectToAffect, first, valueObject);
}

void SceneObjectFrameUpdater::AttributeUpdater::Clear()
{
    m_attrName.clear();
    m_keyedPropertyDict.clear();
    ClearLists();
}

// --- AnimationUpdater ---

void SceneObjectFrameUpdater::AnimationUpdater::Apply(float time)
{
    // The target stays null when no animation event was added, and the cast of a null pointer is
    // null, so objects without animations leave here.
    auto* target = dynamic_cast<DataEditor::IAnimationTarget*>(m_objectToAffect);
    if (target == nullptr)
        return;
    Sort();
    const BlendSource source = ChooseBlendList();
    for (TimelineDurationEvent* event : m_blendList)
    {
        auto* animation = dynamic_cast<DataEditor::IAnimationEvent*>(event);
        if (animation == nullptr)
            continue;
        // The time scalar stretches the event's own time: 2 seconds in at a scalar of 1.5 asks for
        // animation time 3. Earlier events are read at their active end, so a finished animation
        // holds its last pose rather than running on.
        const float relativeTime = ReferenceTime(*event, source, time) * animation->GetAnimationTimeScalar();
        // Both weights multiply, so a cross-fade of 0.5 and a blend of 0.5 give 0.25. The clamp
        // keeps keyed values that overshoot within 0 to 1.
        const float weight = std::clamp(event->m_crossFade * event->blend(), 0.0f, 1.0f);
        target->SetAnimationInfo(animation->GetAnimationName(), relativeTime, weight,
                                 animation->GetAnimationTrackIndex(), animation->IsAnimationLibrary());
    }
}

// --- ObjectUpdater ---

SceneObjectFrameUpdater::ObjectUpdater::Report SceneObjectFrameUpdater::ObjectUpdater::AddEvent(
    TimelineDurationEvent* tde, float time)
{
    Report report;
    const bool eventIsKeyframe = IsKeyframeEvent(tde);
    const bool targetIsKeyframe = IsKeyframeEvent(m_objectToAffect);
    // A keyframe event comes through twice. On the scene object's updater its weights are only
    // reported, since they belong to the event and not to the object. On the updater whose target
    // is the event itself they are taken, and the targetIsKeyframe test skips the other
    // properties, which the first pass has already handed out.
    const bool takesOwnWeights = !eventIsKeyframe || m_objectToAffect == tde;
    for (const auto& owned : tde->keyedProperties)
    {
        KeyedProperty* kp = owned.get();
        if (kp == nullptr)
            continue;
        const std::string& name = kp->m_propertyName;
        if (IsName(name, TimelineDurationEvent::c_crossfadePropertyName))
        {
            if (takesOwnWeights)
            {
                m_crossFadeUpdater = GetAttrUpdater(name);
                m_crossFadeUpdater->AddEvent(tde, time, kp);
            }
            else
                report.crossFade = kp;
        }
        else if (IsName(name, TimelineDurationEvent::c_blendPropertyName))
        {
            if (takesOwnWeights)
            {
                m_blendUpdater = GetAttrUpdater(name);
                m_blendUpdater->AddEvent(tde, time, kp);
            }
            else
                report.blend = kp;
        }
        else if (!targetIsKeyframe)
        {
            if (IsName(name, SceneObject::c_positionPropertyName) || IsName(name, SceneObject::c_rotationPropertyName))
                report.motion = true;
            else
                GetAttrUpdater(name)->AddEvent(tde, time, kp);
        }
    }
    return report;
}

void SceneObjectFrameUpdater::ObjectUpdater::AddAnimationEvent(TimelineDurationEvent* tde, float time)
{
    // Set on each call because ClearLists resets it, and an object that gets no animation event
    // must keep a null target here.
    m_animUpdater.m_objectToAffect = m_objectToAffect;
    m_animUpdater.AddEventInternal(tde, time);
}

SceneObjectFrameUpdater::AttributeUpdater* SceneObjectFrameUpdater::ObjectUpdater::GetAttrUpdater(
    const std::string& propName)
{
    // A linear search by name: events that key the same property of this target must share one
    // updater, or they would overwrite each other instead of being blended.
    for (AttributeUpdater* updater : m_attrDict)
        if (updater->m_attrName == propName)
            return updater;
    AttributeUpdater* updater = m_owner->ReserveAttributeUpdater();
    updater->m_attrName = propName;
    updater->m_objectToAffect = m_objectToAffect;
    m_attrDict.push_back(updater);
    return updater;
}

void SceneObjectFrameUpdater::ObjectUpdater::Apply(float time, bool currEqualsPrevTime)
{
    // The weights go first because the other attribute updaters and the animation updater read
    // m_crossFade and blend() from the events. Both weight updaters are also in m_attrDict, so the
    // loop passes over them to avoid a second write.
    if (m_crossFadeUpdater != nullptr)
        m_crossFadeUpdater->Apply(time, currEqualsPrevTime);
    if (m_blendUpdater != nullptr)
        m_blendUpdater->Apply(time, currEqualsPrevTime);
    for (AttributeUpdater* updater : m_attrDict)
        if (updater != m_crossFadeUpdater && updater != m_blendUpdater)
            updater->Apply(time, currEqualsPrevTime);
    m_animUpdater.Apply(time);
}

void SceneObjectFrameUpdater::ObjectUpdater::Clear()
{
    // The attribute updaters belong to the owner's pool, so they are emptied here and only
    // forgotten afterwards; the owner frees them in its own Clear.
    for (AttributeUpdater* updater : m_attrDict)
        updater->Clear();
    m_attrDict.clear();
    m_animUpdater.ClearLists();
    m_crossFadeUpdater = nullptr;
    m_blendUpdater = nullptr;
    m_objectToAffect = nullptr;
}

// --- SceneObjectFrameUpdater ---

SceneObjectFrameUpdater::SceneObjectFrameUpdater() : m_motionDataUpdater(std::make_unique<MotionDataUpdater>())
{
    m_attrUpdaterPool.Init(c_poolSize);
    m_objUpdaterPool.Init(c_poolSize);
    m_motionDataEvents.reserve(LowLevelUpdater::c_listRoom);
}

// Defined here, where MotionDataUpdater is a complete type, because the unique_ptr member needs
// that to delete it; the header only declares the class.
SceneObjectFrameUpdater::~SceneObjectFrameUpdater() = default;

SceneObjectFrameUpdater& SceneObjectFrameUpdater::s_instance()
{
    static SceneObjectFrameUpdater instance;
    return instance;
}

void SceneObjectFrameUpdater::ApplyEventValues(float currentSceneTime, float previousSceneTime, bool currEqualsPrevTime,
                                               SceneObject* sceneObject, EventList* events, bool doEarlier)
{
    // Updaters for calls made from inside a running one, one per depth, kept once made.
    static std::vector<std::unique_ptr<SceneObjectFrameUpdater>> s_nested;
    SceneObjectFrameUpdater* updater = &s_instance();
    // A first call runs on the shared instance, a call from inside it on s_nested[0], and one from
    // inside that on s_nested[1]. The entries are held by pointer so that growing the vector does
    // not move an updater that is still running. m_busy is a plain flag, so this relies on calls
    // coming from one thread.
    for (size_t depth = 0; updater->m_busy; ++depth)
    {
        if (depth == s_nested.size())
            s_nested.push_back(std::make_unique<SceneObjectFrameUpdater>());
        updater = s_nested[depth].get();
    }
    updater->m_busy = true;
    updater->ApplyEventValuesInternal(currentSceneTime, previousSceneTime, currEqualsPrevTime, sceneObject, events,
                                      doEarlier);
    updater->m_busy = false;
}

void SceneObjectFrameUpdater::ApplyEventValuesInternal(float currentSceneTime, float previousSceneTime,
                                                       bool currEqualsPrevTime, SceneObject* sceneObject,
                                                       EventList* events, bool doEarlier)
{
    if (sceneObject == nullptr || events == nullptr || events->empty())
        return;
    // By index: an event's write may add events to the list.
    for (size_t i = 0; i < events->size(); ++i)
    {
        auto* tde = AsRegistered<TimelineDurationEvent>((*events)[i].get());
        if (tde == nullptr || !tde->enabled())
            continue;
        // The step and the active range need only overlap. An event active from 2.0 to 2.05 still
        // takes part in a step from 1.9 to 2.1, and as 2.1 is past its end it is read at that end.
        // A short event is thus not skipped, and an event that ends during the step leaves its
        // final value behind.
        const bool takesPart = doEarlier || (tde->activeStartTime() <= currentSceneTime &&
                                             previousSceneTime < tde->activeEndTime());
        auto* kfe = AsRegistered<KeyframeEvent>(tde);
        if (takesPart)
        {
            // The story-information window lists what applied to each actor while it shows.
            if (FWInfoWindow* info = FWInfoWindow::s_active)
                info->AddEvent(tde);
            if (kfe != nullptr)
                ProcessKeyframeEvent(kfe, sceneObject, currentSceneTime);
            else
                ProcessNormalEvent(tde, currentSceneTime);
        }
        else if (auto* ae = AsRegistered<PlotloomData::AnimationEvent>(tde))
        {
            // Animation events outside the step are still collected, so that when none is active
            // the animation updater can fall back on the nearest earlier or later one.
            if (ProcessAnimationEvent(ae, currentSceneTime))
                m_motionDataEvents.push_back(ae);
        }
        else if (kfe != nullptr && kfe->m_keysMotionData)
            m_motionDataEvents.push_back(kfe);
    }
    if (!m_objectDict.empty())
    {
        // A keyframe event's weights must be written before the scene object's updater reads them
        // to evaluate the event's other keys. The last loop skips keyframe targets, as they have
        // run by then. A write that re-enters ApplyEventValues works on another updater, so these
        // lists do not change during the loops.
        for (ObjectUpdater* updater : m_keyframeCrossfadeUpdaters)
            updater->Apply(currentSceneTime, currEqualsPrevTime);
        for (ObjectUpdater* updater : m_keyframeBlendUpdaters)
            updater->Apply(currentSceneTime, currEqualsPrevTime);
        for (ObjectUpdater* updater : m_objectDict)
            if (!IsKeyframeEvent(updater->m_objectToAffect))
                updater->Apply(currentSceneTime, currEqualsPrevTime);
    }
    // Motion comes after the property writes, so the events' weights are already up to date. Clear
    // must be last, since the motion updater still works on the collected events.
    ProcessMotionData(sceneObject, currentSceneTime);
    Clear();
}

void SceneObjectFrameUpdater::ProcessKeyframeEvent(KeyframeEvent* kfe, SceneObject* sceneObject, float time)
{
    // Keyframe events write to their owner, so one that belongs to a different object is ignored.
    if (kfe->owner() != sceneObject)
        return;
    const ObjectUpdater::Report report = GetObjectUpdater(sceneObject)->AddEvent(kfe, time);
    if (report.motion)
        m_motionDataEvents.push_back(kfe);
    if (report.crossFade == nullptr && report.blend == nullptr)
        return;
    // The event's own updater takes both its cross-fade and its blend keys in one go.
    ObjectUpdater* own = GetObjectUpdater(kfe);
    own->AddEvent(kfe, time);
    // An updater with both kinds of key joins only the cross-fade list. Its Apply writes the
    // cross-fade and then the blend, and a place in both lists would run it twice.
    if (report.crossFade != nullptr)
        m_keyframeCrossfadeUpdaters.push_back(own);
    else
        m_keyframeBlendUpdaters.push_back(own);
}

void SceneObjectFrameUpdater::ProcessNormalEvent(TimelineDurationEvent* tde, float time)
{
    // A normal event is its own target: its keys change the event's properties, not those of the
    // scene object.
    bool motion = GetObjectUpdater(tde)->AddEvent(tde, time).motion;
    // For an animation event the root motion of its animation replaces the answer from the keys,
    // so keyed position or rotation alone does not send it to the motion updater.
    if (auto* ae = AsRegistered<PlotloomData::AnimationEvent>(tde))
        motion = ProcessAnimationEvent(ae, time);
    if (motion && tde->GetType().IsA(EngineData::MotionDataEvent::StaticType()))
        m_motionDataEvents.push_back(tde);
}

bool SceneObjectFrameUpdater::ProcessAnimationEvent(PlotloomData::AnimationEvent* ae, float time)
{
    if (ae->animation == nullptr || ae->owner() == nullptr)
        return false;
    // Filed under the owner rather than the event, so all animation events of one actor meet in a
    // single animation updater and can be blended. The result tells the caller whether the
    // animation carries root motion.
    GetObjectUpdater(ae->owner())->AddAnimationEvent(ae, time);
    return ae->animation->rootMotion != PlotloomData::Animation::RootMotionType::kNone;
}

void SceneObjectFrameUpdater::ProcessMotionData(SceneObject* sceneObject, float time)
{
    if (!m_motionDataEvents.empty())
    {
        m_motionDataUpdater->SetObjectToAffect(sceneObject);
        for (TimelineDurationEvent* event : m_motionDataEvents)
            m_motionDataUpdater->AddEvent(event, time);
    }
    // Apply runs even with no motion events this tick; in that case no target has been set since
    // the last Clear.
    m_motionDataUpdater->Apply(time);
}

void SceneObjectFrameUpdater::Clear()
{
    // The object updaters are cleared before the pools are freed, because they still reach their
    // attribute updaters through pooled pointers.
    for (ObjectUpdater* updater : m_objectDict)
        updater->Clear();
    m_objUpdaterPool.FreeAll();
    m_attrUpdaterPool.FreeAll();
    m_objectDict.clear();
    m_keyframeCrossfadeUpdaters.clear();
    m_keyframeBlendUpdaters.clear();
    m_motionDataEvents.clear();
    m_motionDataUpdater->Clear();
}

SceneObjectFrameUpdater::ObjectUpdater* SceneObjectFrameUpdater::GetObjectUpdater(EditableDataObject* objKey)
{
    for (ObjectUpdater* updater : m_objectDict)
    {
        const EditableDataObject* target = updater->m_objectToAffect;
        // Two different instances with the same unique id share an updater, while objects with an
        // empty id match only by address. objKey must not be null, and each listed target is set,
        // because Clear empties this list in the same pass that resets the targets.
        if (target == objKey || (!objKey->uniqueId.empty() && target->uniqueId == objKey->uniqueId))
            return updater;
    }
    ObjectUpdater* updater = &m_objUpdaterPool.ReserveObject()->Value;
    updater->m_objectToAffect = objKey;
    updater->m_owner = this;
    m_objectDict.push_back(updater);
    return updater;
}

SceneObjectFrameUpdater::AttributeUpdater* SceneObjectFrameUpdater::ReserveAttributeUpdater()
{
    return &m_attrUpdaterPool.ReserveObject()->Value;
}

void SceneObjectFrameUpdater::GetKPValueGeneric(float blend, KeyedProperty* kp, SceneObject* so, float eventTime,
                                                float crossFade, bool currTimeEqualsPrev, KPValue& value)
{
    if (kp == nullptr)
        return;
    const bool same = currTimeEqualsPrev;
    // The first frame kind the keyed property implements wins, so the order of these tests matters
    // for a property with several. Only the matching field of value is filled; the others keep
    // what an earlier read left in them.
    if (kp->ImplementsFloatListFrame())
    {
        // Copied into the value's own list, whose room is kept from tick to tick.
        ReadKind(kp, so, eventTime, crossFade, same, value.m_listFloat,
                 [kp](float t, float c) -> const std::vector<float>& { return kp->GetFloatListFrame(t, c); });
    }
    else if (kp->ImplementsVector3Frame())
        ReadKind(kp, so, eventTime, crossFade, same, value.m_vector,
                 [kp](float t, float c) { return kp->GetVector3Frame(t, c); });
    else if (kp->ImplementsFloatFrame())
        ReadKind(kp, so, eventTime, crossFade, same, value.m_float,
                 [kp](float t, float c) { return kp->GetFloatFrame(t, c); });
    else if (kp->ImplementsBoolFrame())
        ReadKind(kp, so, eventTime, crossFade, same, value.m_bool,
                 [kp](float t, float c) { return kp->GetBoolFrame(t, c); });
    else if (kp->ImplementsQuatFrame())
        ReadKind(kp, so, eventTime, crossFade, same, value.m_quat,
                 [kp](float t, float c) { return kp->GetQuatFrame(t, c); });
    else if (kp->ImplementsIntFrame())
        ReadKind(kp, so, eventTime, crossFade, same, value.m_int,
                 [kp](float t, float c) { return kp->GetIntFrame(t, c); });
    else if (kp->ImplementsUIntFrame())
        ReadKind(kp, so, eventTime, crossFade, same, value.m_uint,
                 [kp](float t, float c) { return kp->GetUIntFrame(t, c); });
    else if (kp->ImplementsColor32Frame())
        ReadKind(kp, so, eventTime, crossFade, same, value.m_color,
                 [kp](float t, float c) { return kp->GetColor32Frame(t, c); });
    else
    {
        CommonTools::Output::ErrorMsg("GetKPValueGeneric for type:\"" + kp->GetType().fullName +
                                      "\" could not be executed, ensure the generic type is handled");
        return;
    }
    // The object's weighting works on the value just read, so it has to follow the read; without
    // an object the value stays as the keys or the override gave it.
    if (so != nullptr)
        so->GetValueFromAvailableBlend(blend, kp, value);
}

void SceneObjectFrameUpdater::SetPropertyValue(EditableDataObject* target, KeyedProperty* kp, const KPValue& value)
{
    if (target == nullptr || kp == nullptr)
        return;
    // A target that accepts the value here gets no PropertyChanged call from this method; only the
    // fallback write below announces the change.
    if (target->SetAttributeKeyed(kp->m_propertyName, value, kp))
        return;
    value.Set(kp, target);
    target->PropertyChanged(kp->m_propertyName);
}
