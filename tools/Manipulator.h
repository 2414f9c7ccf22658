#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// Base of the authoring tool's edit handles. In timeline-value mode a handle edits an offset from a
// transform that moves with the timeline (a look-at event's offset from its target bone), so what the
// handle shows is that transform's position plus the value, not the value itself.
class Manipulator
{
public:
    // Whether the handle edits a timeline value, measured from that transform (none with it off).
    void ManipulateTimelineValue(bool manipulatingTimelineValue, QuorvEngine::Transform* valueTransformRelation)
    {
        m_manipulatingTimelineValue = manipulatingTimelineValue;
        m_timelineValueTransformRelation = valueTransformRelation;
    }

    bool m_manipulatingTimelineValue = false;
    // Weak: the bone the offset is measured from may go with its rig.
    QuorvEngine::Ref<QuorvEngine::Transform> m_timelineValueTransformRelation;
};
