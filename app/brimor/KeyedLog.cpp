/*
 * Samples the keyed values of running keyframe events, at most once per quarter while a span plays
 * forward without a break. Each step walks the registered data objects, updates a small state per
 * event and, when a new quarter is entered, reads the keyed members from the event's owner by
 * reflection. The values are whatever the owner holds at that moment; nothing is evaluated here.
 */
#include "app/brimor/KeyedLog.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/math/Color32.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/MemberInfo.h"
#include "engine/reflect/TypeInfo.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/output/Output.h"
#include "foundation/data/EditableDataObjectTreed.h"
#include "storydata/KeyframeEvent.h"
#include "timeline/KeyedProperty.h"
#include "timeline/Timeline.h"
#include "timeline/TimelineManager.h"

using namespace QuorvEngine;

namespace {

// A keyed value in the units an author keys it in: numbers as they are, vectors and colours by
// component, rotations as Euler angles in degrees.
std::string Describe(const Value& value)
{
    double number = 0;
    if (value.GetDouble(number))
        return fmt::format("{:.3f}", number);
    const TypeInfo* type = value.RecordType();
    if (type == &QuorvTypeOf(static_cast<Vector3*>(nullptr)))
    {
        const auto& v = *static_cast<const Vector3*>(value.RecordData());
        return fmt::format("({:.3f}, {:.3f}, {:.3f})", v.x, v.y, v.z);
    }
    if (type == &QuorvTypeOf(static_cast<Quaternion*>(nullptr)))
    {
        const Vector3 angles = static_cast<const Quaternion*>(value.RecordData())->eulerAngles();
        return fmt::format("({:.2f}, {:.2f}, {:.2f}) degrees", angles.x, angles.y, angles.z);
    }
    if (type == &QuorvTypeOf(static_cast<Color32*>(nullptr)))
    {
        const auto& c = *static_cast<const Color32*>(value.RecordData());
        return fmt::format("({}, {}, {}, {})", c.r, c.g, c.b, c.a);
    }
    return value.ToText();
}

}  // namespace

void KeyedLog::Step()
{
    ++m_step;
    DataEditor::EditableDataObjectManager::ForEachRegisteredObject([this](DataEditor::EditableDataObject* object) { Visit(object); });
    // Must follow the walk, which stamps the events it meets with the current step; swept earlier,
    // live entries would lose their state.
    std::erase_if(m_quarters, [this](const auto& entry) { return entry.second.seen != m_step; });
}

void KeyedLog::Visit(const DataEditor::EditableDataObject* object)
{
    const auto* event = dynamic_cast<const DataEditor::KeyframeEvent*>(object);
    if (event == nullptr || event->duration <= 0.0f)
        return;
    const Timeline* timeline = TimelineManager::GetTimeline(event->mode);
    const float elapsed = timeline != nullptr ? timeline->CurrentTime() - event->startTime : -1.0f;
    Logged& entry = m_quarters.try_emplace(event).first->second;
    entry.seen = m_step;
    int& logged = entry.quarter;
    // A pause counts as leaving the span, so on resuming one frame is skipped and the current
    // quarter is logged again.
    if (timeline == nullptr || !timeline->Playing() || elapsed < 0.0f || elapsed > event->duration)
    {
        logged = c_outside;
        return;
    }
    // A sequence's first frame moves its clock before its objects are evaluated on it: the values
    // are read from the span's second frame on.
    if (logged == c_outside)
    {
        logged = -1;
        return;
    }
    // With a duration of 2 s, 1.1 s elapsed gives 2.2 and so quarter 2; exactly 2 s is still
    // inside the span and gives 4, which is capped to 3.
    const int quarter = std::min(3, static_cast<int>(std::floor(elapsed / event->duration * 4.0f)));
    // A long frame can jump over quarters, which then get no line, and a clock moved back within
    // the span logs nothing until it passes the last logged quarter.
    if (quarter <= logged)
        return;
    logged = quarter;
    Log(*event, elapsed);
}

void KeyedLog::Log(const DataEditor::KeyframeEvent& event, float elapsed) const
{
    const DataEditor::EditableDataObject* owner = event.owner();
    std::string line = fmt::format("brimor: keyed {} at {:.6f} s:", event.nodeName, elapsed);
    for (const auto& keyed : event.keyedProperties)
    {
        // Without an owner there is nothing to read, so the line ends after the event's name and
        // time.
        if (keyed == nullptr || owner == nullptr)
            continue;
        const MemberInfo* member = owner->GetType().FindMember(keyed->property());
        line += fmt::format(" {}.{} {}", owner->nodeName, keyed->property(), member != nullptr ? Describe(member->Get(*owner)) : "unknown");
    }
    CommonTools::Output::Msg(line);
}
