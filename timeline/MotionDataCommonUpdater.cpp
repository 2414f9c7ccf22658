/*
 * Gathers timeline events with their keyed properties and turns them into one rotation or position
 * for the affected object. Events are added first; Apply then sorts them, picks a blend list,
 * reads each keyed event through m_valueObject, folds the values and writes the total. The most
 * recent key is a static of the root motion updater, so adding or applying events in one updater
 * changes what the others see.
 */
#include "timeline/MotionDataCommonUpdater.h"

#include "storydata/SceneObject.h"
#include "storydata/TimelineDurationEvent.h"
#include "timeline/MotionDataRootMotionUpdater.h"
#include "timeline/TimelineManager.h"

using DataEditor::SceneObject;
using DataEditor::TimelineDurationEvent;
using QuorvEngine::Quaternion;
using QuorvEngine::Vector3;
using BlendSource = SceneObjectFrameUpdater::BlendSource;

// --- MotionDataCommonUpdater ---

void MotionDataCommonUpdater::RaiseMostRecentKey(const TimelineDurationEvent& tde, float sceneTime)
{
    // With the key at 2 and a scene time of 6, an event that ended at 5 raises the key to 5; one
    // that ended at 3 then leaves it there.
    float& key = MotionDataRootMotionUpdater::s_mostRecentKey;
    if (sceneTime > tde.activeEndTime() && tde.activeEndTime() > key)
        key = tde.activeEndTime();
}

void MotionDataCommonUpdater::AddKeyframeEvent(TimelineDurationEvent* ke, KeyedProperty* kp, float sceneTime)
{
    // An event that already has a property is dropped whole, so its first property stays and it is
    // not added to the event lists a second time.
    if (ke == nullptr || kp == nullptr || KeyedPropertyOf(ke) != nullptr)
        return;
    RaiseMostRecentKey(*ke, sceneTime);
    m_keyframePropertyDict.emplace_back(ke, kp);
    AddEventInternal(ke, sceneTime);
}

void MotionDataCommonUpdater::AddEvent(TimelineDurationEvent* tde, float sceneTime)
{
    if (tde == nullptr)
        return;
    RaiseMostRecentKey(*tde, sceneTime);
    AddEventInternal(tde, sceneTime);
}

MotionDataCommonUpdater::KeyedProperty* MotionDataCommonUpdater::KeyedPropertyOf(const TimelineDurationEvent* tde) const
{
    // Events taken through AddEvent have no entry and give null, which makes ApplyKeyed skip them.
    for (const auto& [event, kp] : m_keyframePropertyDict)
        if (event == tde)
            return kp;
    return nullptr;
}

void MotionDataCommonUpdater::Clear()
{
    // The pairs must go together with the lists: a pair left behind would make AddKeyframeEvent
    // refuse the same event in the next round.
    m_keyframePropertyDict.clear();
    ClearLists();
}

BlendSource MotionDataCommonUpdater::PrepareBlendList(float sceneTime)
{
    Sort();
    const BlendSource source = ChooseBlendList();
    // This is a plain assignment, not a raise, so the key can also fall: from 5 to 3 when events
    // are active at time 3.
    if (source == BlendSource::kActive)
        MotionDataRootMotionUpdater::s_mostRecentKey = sceneTime;
    return source;
}

bool MotionDataCommonUpdater::TimeStands() const
{
    // Needs the blend list already chosen, so it is called after PrepareBlendList. The first
    // event's timeline answers for the whole list.
    if (m_blendList.empty())
        return false;
    const Timeline* timeline = TimelineManager::GetTimeline(m_blendList.front()->mode);
    return timeline != nullptr && timeline->CurrentEqualsPrevious();
}

void MotionDataCommonUpdater::ReadEvent(TimelineDurationEvent& tde, KeyedProperty* kp, BlendSource source,
                                        float sceneTime, bool timeStands, KPValue& value) const
{
    SceneObjectFrameUpdater::GetKPValueGeneric(tde.blend(), kp, QuorvEngine::AsRegistered<SceneObject>(m_objectToAffect),
                                               ReferenceTime(tde, source, sceneTime), tde.m_crossFade, timeStands,
                                               value);
}

bool MotionDataCommonUpdater::ReadKeyframeEvent(TimelineDurationEvent* tde, float eventTime, KPValue& value) const
{
    // A null event finds no property, since AddKeyframeEvent stores none, so the return below
    // comes before tde is used. The value is then left untouched.
    KeyedProperty* kp = KeyedPropertyOf(tde);
    if (kp == nullptr)
        return false;
    const Timeline* timeline = TimelineManager::GetTimeline(tde->mode);
    // The event time is passed as given, without the ReferenceTime step that ReadEvent takes.
    SceneObjectFrameUpdater::GetKPValueGeneric(tde->blend(), kp, QuorvEngine::AsRegistered<SceneObject>(m_objectToAffect),
                                               eventTime, tde->m_crossFade,
                                               timeline != nullptr && timeline->CurrentEqualsPrevious(), value);
    return true;
}

// --- MotionDataRotationUpdater ---

bool MotionDataRotationUpdater::Apply(float sceneTime)
{
    // Quaternion products depend on order, so reordering the blend list can change the result.
    // Starting from identity leaves a single event's rotation as read.
    return ApplyKeyed(sceneTime, m_valueObject, &KPValue::m_quat, Quaternion::identity,
                      [](const Quaternion& total, const Quaternion& one) { return total * one; });
}

Quaternion MotionDataRotationUpdater::GetKeyframeEventRotation(TimelineDurationEvent* tde, float eventTime)
{
    // The read goes through the same m_valueObject as Apply, so it overwrites the total left
    // there.
    return ReadKeyframeEvent(tde, eventTime, m_valueObject) ? m_valueObject.m_quat : Quaternion::identity;
}

// --- MotionDataPositionUpdater ---

bool MotionDataPositionUpdater::Apply(float sceneTime)
{
    // The values are summed without dividing by their number: (1, 0, 0) and (0, 2, 0) give (1, 2,
    // 0).
    return ApplyKeyed(sceneTime, m_valueObject, &KPValue::m_vector, Vector3::zero,
                      [](const Vector3& total, const Vector3& one) { return total + one; });
}

Vector3 MotionDataPositionUpdater::GetKeyframeEventPosition(TimelineDurationEvent* tde, float eventTime)
{
    return ReadKeyframeEvent(tde, eventTime, m_valueObject) ? m_valueObject.m_vector : Vector3::zero;
}
