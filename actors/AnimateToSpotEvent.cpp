/*
 * Turns the straight distance between two locators into the playback speed at which the clip's
 * strides cover it during the event. The ratio is cached with the start time and duration it was
 * worked out for, and starts at 1, so normal speed is used until a first result.
 */
#include "actors/AnimateToSpotEvent.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"
#include "foundation/data/EditMarkings.h"
#include "storydata/LocatorInstance.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(AnimateToSpotEvent, "PlotloomData.AnimateToSpotEvent", PlotloomData::AnimationEvent)
{
    type.Field("destination", &AnimateToSpotEvent::destination).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("origin", &AnimateToSpotEvent::origin).Mark(std::string(DataEditor::EditPointer::c_name));
}

float AnimateToSpotEvent::GetAnimationTimeScalar() const
{
    CalculateAnimationSettings();
    return m_ratio;
}

void AnimateToSpotEvent::CalculateAnimationSettings() const
{
    if (startTime == m_lastStartTime && duration == m_lastDuration && m_ratio != 0.0f)
        return;
    if (origin == nullptr || destination == nullptr)
        return;
    // Locators at (0, 0, 0) and (3, 0, 4) give a distance of 5.
    const QuorvEngine::Vector3 way = destination->localPosition() - origin->localPosition();
    // Two spots in one place give no way to walk: the last scalar stays.
    if (way.sqrMagnitude() < 1e-10f)
    {
        // The threshold above is on the squared length, so spots closer than 0.00001 count as one.
        // The flag keeps a repeated query from logging again.
        if (!m_sameSpotLogged)
            CommonTools::Output::ErrorMsg("AnimateToSpotEvent: origin and destination are the same spot on " + nodeName +
                                          "; the animation keeps its last speed");
        m_sameSpotLogged = true;
        return;
    }
    if (!ScalarForDistance(way.magnitude(), m_ratio))
        return;
    m_lastStartTime = startTime;
    m_lastDuration = duration;
}

}  // namespace PlotloomData
