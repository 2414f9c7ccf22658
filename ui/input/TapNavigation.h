#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "foundation/util/CTimer.h"
#include "ui/input/IFallthroughTarget.h"
#include "ui/input/IThumbstick.h"

class ThumbstickAreaUI;

// Tap-to-move on the ground: a tap that hits no widget walks the main character to the nearest point
// of the navigation mesh, a tap in the bottom-centre strip steps back, a double tap runs and a
// two-finger press turns the camera around. The waypoint marker follows the notices.
class TapNavigation : public QuorvEngine::Component, public IThumbstick, public IFallthroughTarget
{
    QUORV_TYPE(TapNavigation, QuorvEngine::Component)

public:
    static constexpr float c_turnAroundTime = 2.85f;
    static constexpr float c_STEP_BACK_SCREEN_PERCENTAGE_X = 0.6f;
    static constexpr float c_STEP_BACK_SCREEN_PERCENTAGE_Y = 0.1f;

    // Shows the waypoint marker at the position.
    static void SetWaypoint(const QuorvEngine::Vector3& position) { s_onSetWaypoint.Invoke(position); }
    // Hides the waypoint marker.
    static void ClearNavigation() { s_onClearWaypoint.Invoke(); }
    // Where the marker last moved to.
    static QuorvEngine::Vector3 WaypointLocation() { return s_destinationWorldPos; }

    static inline QuorvEngine::Event<QuorvEngine::Vector3> s_onSetWaypoint;
    static inline QuorvEngine::Event<> s_onClearWaypoint;
    static inline QuorvEngine::Vector3 s_destinationWorldPos;
    static void ResetForTests();

    // Set in the template.
    QuorvEngine::Ref<QuorvEngine::Entity> m_destinationDisplay;
    QuorvEngine::Ref<ThumbstickAreaUI> m_lookThumbstick;
    QuorvEngine::AnimationCurve m_curve;
    float m_unitsBack = 0.7f;
    float m_waypointMinDistance = 0.75f;

    int32_t m_groundLayerMask = 0;
    CTimer m_turnAroundTimer;

    // The turn-around feeds the right stick's horizontal axis, so the follow camera turns.
    eJoystickKey GetHorizontalKey() override { return eJoystickKey::kRightStickX; }
    float GetHoriztonalAxisValue() override;
    eJoystickKey GetVerticalKey() override { return eJoystickKey::kRightStickY; }
    float GetVerticalAxisValue() override { return 0.0f; }

    void OnClick() override;
    void OnDoubleClick() override;
    void OnPress() override;
    void OnDragStart() override {}
    void OnDragEnd() override {}

    // The bottom-centre strip of the UI camera's view where a tap steps back; false while the main
    // camera is missing.
    static bool ScreenPercentage(QuorvEngine::Rect& strip);
    void StepBack();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnClearWaypoint();
    void OnSetWaypoint(QuorvEngine::Vector3 position);
};
