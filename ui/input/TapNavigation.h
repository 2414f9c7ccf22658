#pragma once

#include "engine/events/Event.h"
#include "engine/math/Vector3.h"

// Tap-to-move on the ground: the waypoint marker's notices. The marker itself listens to them.
class TapNavigation
{
public:
    TapNavigation() = delete;

    // Shows the waypoint marker at the position.
    static void SetWaypoint(const QuorvEngine::Vector3& position) { s_onSetWaypoint.Invoke(position); }
    // Hides the waypoint marker.
    static void ClearNavigation() { s_onClearWaypoint.Invoke(); }

    static inline QuorvEngine::Event<QuorvEngine::Vector3> s_onSetWaypoint;
    static inline QuorvEngine::Event<> s_onClearWaypoint;
};
