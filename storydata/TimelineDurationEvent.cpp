/*
 * Gives timeline events a length: it tests times against the active part, converts them to
 * positions within the span and owns the keyed properties that animate the event. TimeChanged lets
 * the base class handle the start and then calls Ended once the clock passes the active end. The
 * active part is the span narrowed by the two offsets, while relative and normalized times ignore
 * the offsets. Load, creation and unload run on the event first and then on its keyed properties.
 */
#include "storydata/TimelineDurationEvent.h"

#include <algorithm>

#include "engine/reflect/MemberInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/Value.h"
#include "foundation/output/Output.h"
#include "foundation/output/Support.h"
#include "foundation/pbl/ProtoAttributes.h"
#include "timeline/KeyedProperty.h"

namespace DataEditor {

// Both are defaulted here because the header only forward-declares KeyedProperty, and destroying
// the list's unique_ptr entries needs the complete type.
TimelineDurationEvent::TimelineDurationEvent() = default;
TimelineDurationEvent::~TimelineDurationEvent() = default;

QUORV_REGISTER_TYPE(TimelineDurationEvent, "DataEditor.TimelineDurationEvent", DataEditor::TimelineEvent)
{
    type.Field("duration", &TimelineDurationEvent::duration);
    type.Field("minVal", &TimelineDurationEvent::minVal);
    type.Field("maxVal", &TimelineDurationEvent::maxVal);
    type.Field("startOffset", &TimelineDurationEvent::startOffset);
    type.Field("endOffset", &TimelineDurationEvent::endOffset);
    type.Field("m_crossFade", &TimelineDurationEvent::m_crossFade);
    // A second name for the same member: a value set as crossFade lands in m_crossFade.
    ProtoBufLike::ProtoAliasAttribute::MarkOn(type.Field("crossFade", &TimelineDurationEvent::m_crossFade), "m_crossFade");
    type.Field("keyedProperties", &TimelineDurationEvent::keyedProperties);
    type.Property("blend", &TimelineDurationEvent::blend, &TimelineDurationEvent::SetBlend);
    type.Field("m_activeOnly", &TimelineDurationEvent::m_activeOnly);
}

namespace {

constexpr float c_activeTolerance = 0.0001f;

}  // namespace

void TimelineDurationEvent::SetBlend(float value)
{
    // Only the stored weight changes. While m_blendOverride is set, blend() still reads 0, and the
    // new weight shows once the override is lifted.
    m_blend = std::clamp(value, 0.0f, 1.0f);
}

void TimelineDurationEvent::Enable(bool enable)
{
    if (!enable)
        Ended();
}

// With an active end at 5.0, a step from 4.98 to 5.01 ends the event. A step that lands exactly on
// 5.0 does not; the next one, from 5.0 to 5.02, does. Since the current time must lie beyond the
// end, moving the clock backwards never ends the event here.
void TimelineDurationEvent::TimeChanged(Timeline::TimelineInfo info)
{
    if (Destroying)
        return;
    TimelineEvent::TimeChanged(info);
    // The end test stands on its own: it holds whatever the start rules decided.
    if (info.PreviousTime <= activeEndTime() && activeEndTime() < info.CurrentTime)
        Ended();
}

// Both ends count as inside: for an active part from 2 to 5, the time 5.00005 is still active and
// 5.001 is not.
bool TimelineDurationEvent::Active(float sceneTime) const
{
    using CommonTools::Support;
    const float start = activeStartTime();
    const float end = activeEndTime();
    return (start < sceneTime || Support::FloatEqual(start, sceneTime, c_activeTolerance)) &&
           (sceneTime < end || Support::FloatEqual(sceneTime, end, c_activeTolerance));
}

// Asks whether a whole step touches the active part, without tolerance. For a part from 2 to 3, a
// step from 1.9 to 3.5 counts although neither time lies inside, so a short event is not jumped
// over. A step that begins at 3 does not count.
bool TimelineDurationEvent::ActiveWithin(float previousTime, float currentTime) const
{
    return currentTime >= activeStartTime() && previousTime < activeEndTime();
}

float TimelineDurationEvent::CalculateNormalizedTime(float sceneTime) const
{
    // Kept apart because the division below would otherwise be by zero.
    if (duration == 0.0f)
        return sceneTime < startTime ? 0.0f : 1.0f;
    // An event starting at 10 with duration 4 gives 0.25 at time 11.
    return CalculateRelativeTime(sceneTime) / duration;
}

float TimelineDurationEvent::CalculateRelativeTime(float sceneTime) const
{
    // std::clamp needs its bounds in order, and a negative duration puts endTime before startTime.
    // With start 10 and duration -4, time 8 gives -2, which normalizes to 0.5.
    const float low = std::min(startTime, endTime());
    const float high = std::max(startTime, endTime());
    return std::clamp(sceneTime, low, high) - startTime;
}

bool TimelineDurationEvent::AddKeyedProperty(std::unique_ptr<Keyframe::KeyedProperty>& kp)
{
    if (!kp)
        return false;
    // Two entries owning the same object would destroy it twice. On refusal the caller's pointer
    // is not moved from; on success it is left null.
    if (std::any_of(keyedProperties.begin(), keyedProperties.end(), [&kp](const auto& held) { return held.get() == kp.get(); }))
    {
        CommonTools::Output::ErrorMsg("This KeyedProperty is already part of the keyedProperties list for this TimelineEvent");
        return false;
    }
    keyedProperties.push_back(std::move(kp));
    return true;
}

std::unique_ptr<Keyframe::KeyedProperty> TimelineDurationEvent::RemoveKeyedProperty(Keyframe::KeyedProperty* kp)
{
    auto found = std::find_if(keyedProperties.begin(), keyedProperties.end(), [kp](const auto& held) { return held.get() == kp; });
    // The null test matters even when the search succeeds, since a null argument would match an
    // empty entry in the list.
    if (kp == nullptr || found == keyedProperties.end())
    {
        CommonTools::Output::ErrorMsg("Specified object not in keyedProperty List");
        return nullptr;
    }
    // Ownership is taken out before the erase, which would otherwise destroy the object about to
    // be returned.
    std::unique_ptr<Keyframe::KeyedProperty> removed = std::move(*found);
    keyedProperties.erase(found);
    return removed;
}

Keyframe::KeyedProperty* TimelineDurationEvent::FindKeyedProperty(const std::string& propertyName) const
{
    // Empty entries are passed over, and the first match wins when two share a name. The list
    // keeps ownership of the result.
    for (const auto& kp : keyedProperties)
        if (kp && kp->m_propertyName == propertyName)
            return kp.get();
    return nullptr;
}

void TimelineDurationEvent::UpdateKeyedProperty(const std::string& prop, const QuorvEngine::Value& val, int32_t index)
{
    SetAttribute(prop, val, index);
}

void TimelineDurationEvent::UpdateKeyedProperty(const std::string& propName, const QuorvEngine::MemberInfo* propertyInfo,
                                                const QuorvEngine::Value& val, int32_t index)
{
    SetSimpleAttribute(propName, propertyInfo, val, index);
}

const QuorvEngine::MemberInfo* TimelineDurationEvent::GetKeyablePropertyInfo(const std::string& propName) const
{
    return GetPropertyInfo(GetType(), propName);
}

const QuorvEngine::TypeInfo* TimelineDurationEvent::GetTypeToKey(const std::string&) const
{
    return &GetType();
}

void TimelineDurationEvent::PostLoad(SceneObject* parentSceneNode)
{
    TimelineEvent::PostLoad(parentSceneNode);
    for (auto& kp : keyedProperties)
        if (kp)
            kp->PostLoad(parentSceneNode);
}

void TimelineDurationEvent::PostLoadLate()
{
    TimelineEvent::PostLoadLate();
    for (auto& kp : keyedProperties)
        if (kp)
            kp->PostLoadLate();
}

void TimelineDurationEvent::PostCreate()
{
    TimelineEvent::PostCreate();
    for (auto& kp : keyedProperties)
        if (kp)
            kp->PostCreate();
}

void TimelineDurationEvent::Unload()
{
    TimelineEvent::Unload();
    for (auto& kp : keyedProperties)
        if (kp)
            kp->Unload();
    // Cleared only after each entry has been unloaded. This destroys the entries, so pointers from
    // FindKeyedProperty are dangling from here on.
    keyedProperties.clear();
}

// When the edited property is also keyed, its present value is read back from the event and left
// with the keyed property as a temporary override. Properties without a key, or without a
// registered member, need nothing more than the base call.
void TimelineDurationEvent::ClientSetAttribute(const std::string& propertyName)
{
    TimelineEvent::ClientSetAttribute(propertyName);
    Keyframe::KeyedProperty* kp = FindKeyedProperty(propertyName);
    if (kp == nullptr)
        return;
    if (const QuorvEngine::MemberInfo* member = GetPropertyInfo(GetType(), propertyName))
        kp->m_tempOverrideValue = member->Get(*this);
}

}  // namespace DataEditor
