/*
 * Turns taps that fall through the widgets into movement of the main character, and a two-finger
 * press into a timed camera turn. FallthroughUI delivers the taps, and OnClick either steps back
 * or casts a ray to the ground and sends the navigation agent to the nearest mesh point. The turn
 * works as a thumbstick: OnPress starts the timer, the pad manager reads the axis from the curve,
 * and Update ends the turn. The waypoint marker is separate, driven by two static events that
 * other code raises through SetWaypoint and ClearNavigation.
 */
#include "ui/input/TapNavigation.h"

#include <cmath>

#include "actors/CharController.h"
#include "camera/BrimorMainCamera.h"
#include "camera/FollowCamera.h"
#include "engine/core/Entity.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICamera.h"
#include "game/master/GameMaster.h"
#include "ui/input/JoystickInputManager.h"
#include "ui/input/ThumbstickAreaUI.h"
#include "ui/widgets/FallthroughUI.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/UI3DCamera.h"

using namespace QuorvEngine;

QUORV_REGISTER_TYPE(TapNavigation, "TapNavigation", QuorvEngine::Component)
{
    type.Field("m_destinationDisplay", &TapNavigation::m_destinationDisplay);
    type.Field("m_lookThumbstick", &TapNavigation::m_lookThumbstick);
    type.Field("m_curve", &TapNavigation::m_curve);
    type.Field("m_unitsBack", &TapNavigation::m_unitsBack);
    type.Field("m_waypointMinDistance", &TapNavigation::m_waypointMinDistance);
}

namespace {

// The search radius of a nearest-point query that should find any mesh at all.
constexpr float c_unlimitedSearch = 2147483648.0f;

// Gives the character only when it also has a navigation agent, so callers have a single null to
// test for no game master, no character and no agent.
CharController* MainCharacterWithAgent()
{
    GameMaster* master = GameMaster::Instance();
    CharController* character = master != nullptr ? master->mainCharacter() : nullptr;
    return character != nullptr && character->m_navAgent ? character : nullptr;
}

Camera* UI3DRayCamera()
{
    UI3DCamera* ui = CUIManager::s_ui3DCamera.get();
    return ui != nullptr ? ui->m_camera.get() : nullptr;
}

}  // namespace

void TapNavigation::ResetForTests()
{
    s_onSetWaypoint.Clear();
    s_onClearWaypoint.Clear();
    s_destinationWorldPos = Vector3();
}

float TapNavigation::GetHoriztonalAxisValue()
{
    if (!m_turnAroundTimer.Running())
        return 0.0f;
    return m_curve.Evaluate(m_turnAroundTimer.TimeElapsed() / c_turnAroundTime);
}

void TapNavigation::Start()
{
    m_groundLayerMask = LayerMask::GetMask({"GroundRaycast"});
    m_turnAroundTimer.Init(c_turnAroundTime);
}

void TapNavigation::OnEnable()
{
    // Either manager may be absent, and that registration is then skipped. OnDisable undoes the
    // same registrations and both event subscriptions.
    if (JoystickInputManager* pads = JoystickInputManager::Singleton())
        pads->RegisterDigitalThumbstick(this);
    if (FallthroughUI* fallthrough = FallthroughUI::Instance())
        fallthrough->RegisterFallthroughTarget(this);
    // Never two subscriptions of its own, however often it is switched on.
    s_onClearWaypoint.Unsubscribe(this, &TapNavigation::OnClearWaypoint);
    s_onSetWaypoint.Unsubscribe(this, &TapNavigation::OnSetWaypoint);
    s_onClearWaypoint.Subscribe(this, &TapNavigation::OnClearWaypoint);
    s_onSetWaypoint.Subscribe(this, &TapNavigation::OnSetWaypoint);
}

void TapNavigation::OnDisable()
{
    if (JoystickInputManager* pads = JoystickInputManager::Singleton())
        pads->UnregisterDigitalThumbstick(this);
    if (FallthroughUI* fallthrough = FallthroughUI::Instance())
        fallthrough->UnregisterFallthroughTarget(this);
    s_onClearWaypoint.Unsubscribe(this, &TapNavigation::OnClearWaypoint);
    s_onSetWaypoint.Unsubscribe(this, &TapNavigation::OnSetWaypoint);
}

void TapNavigation::OnClearWaypoint()
{
    if (Entity* marker = m_destinationDisplay.get())
        marker->SetActive(false);
}

void TapNavigation::OnSetWaypoint(Vector3 position)
{
    Entity* marker = m_destinationDisplay.get();
    if (marker == nullptr)
        return;
    // The marker and the stored position change together, and only for a real move. With the
    // default 0.75, a waypoint 0.5 units from the marker leaves both as they were, yet the marker
    // is still shown below.
    if (Vector3::Distance(marker->transform()->position(), position) > m_waypointMinDistance)
    {
        marker->transform()->SetPosition(position);
        s_destinationWorldPos = position;
    }
    marker->SetActive(true);
}

// The strip is in screen pixels and centred in the view. A 1000 by 500 view on a screen 600 high
// gives a width of 600, a height of 50, a left edge at 500 - 300 = 200 and a bottom edge at (600 -
// 500) / 2 = 50, which skips the band below the view. With no UI camera the strip has zero size,
// but the result is still true.
bool TapNavigation::ScreenPercentage(Rect& strip)
{
    if (BrimorMainCamera::main() == nullptr)
        return false;
    UICamera* ui = UICamera::current();
    const float pixelWidth = ui != nullptr ? ui->pixelWidth() : 0.0f;
    const float pixelHeight = ui != nullptr ? ui->pixelHeight() : 0.0f;
    const int32_t width = static_cast<int32_t>(std::ceil(pixelWidth * c_STEP_BACK_SCREEN_PERCENTAGE_X));
    const int32_t height = static_cast<int32_t>(std::ceil(pixelHeight * c_STEP_BACK_SCREEN_PERCENTAGE_Y));
    const int32_t left = static_cast<int32_t>(pixelWidth) / 2 - width / 2;
    const int32_t bottom = (Screen::height - static_cast<int32_t>(pixelHeight)) / 2;
    strip = Rect(static_cast<float>(left), static_cast<float>(bottom), static_cast<float>(width), static_cast<float>(height));
    return true;
}

void TapNavigation::StepBack()
{
    Camera* camera = BrimorMainCamera::main();
    CharController* character = MainCharacterWithAgent();
    if (camera == nullptr || character == nullptr)
        return;
    Vector3 forward = camera->transform()->forward();
    // Height is dropped so that the step stays level however the camera is tilted. A camera
    // looking straight down leaves almost no length to normalise, and the zero vector then puts
    // the target at the camera's own position.
    forward.y = 0;
    forward = forward.magnitude() > 0.00001f ? forward.normalized() : Vector3::zero;
    // The step is measured from the camera, not from the character. With 0.7 units, a camera at z
    // 10 facing along positive z gives a target at z 9.3.
    const Vector3 target = camera->transform()->position() - forward * m_unitsBack;
    NavMeshHit hit;
    if (NavMesh::SamplePosition(target, hit, c_unlimitedSearch, NavMesh::AllAreas))
        character->SetNavAgentDestination(target, false, nullptr);
}

void TapNavigation::OnClick()
{
    // Taps are ignored during the turn-around, so no new walk starts while the camera swings.
    if (m_turnAroundTimer.Running())
        return;
    CharController* character = MainCharacterWithAgent();
    Camera* mainCamera = BrimorMainCamera::main();
    Camera* rayCamera = UI3DRayCamera();
    if (character == nullptr || mainCamera == nullptr || rayCamera == nullptr || !CharController::CanWalk())
        return;
    // Comes before the strip test, so a step back and a walk both start from a cleared agent. A
    // tap that finds no target has cleared it as well.
    character->ClearNavAgent();

    Rect strip;
    if (ScreenPercentage(strip) && strip.Contains(UICamera::lastEventPosition()))
    {
        StepBack();
        return;
    }

    // The search starts about as far from the camera as the character, so whatever stands between
    // them does not catch the tap.
    const Vector2 pointer = UICamera::lastEventPosition();
    const Vector3 origin = rayCamera->transform()->position();
    // The depth of 1 merely picks a second point on the line through the pointer; normalising
    // leaves only the direction.
    const Vector3 through = rayCamera->ScreenToWorldPoint(Vector3(pointer.x, pointer.y, 1.0f));
    const Vector3 direction = (through - origin).normalized();
    const Vector3 characterPosition = character->transform()->position();
    // The distance comes from the main camera, while the ray itself starts at the UI camera. If
    // the main camera is 5 units from the point 1.6 above the character's position, the search
    // begins 5 units along the ray.
    const float skip = Vector3::Distance(mainCamera->transform()->position(), characterPosition + Vector3(0, 1.6f, 0));
    const Ray ray(origin + direction * skip, direction);

    Vector3 target;
    bool haveTarget = false;
    RaycastHit ground;
    // Only the ground layer can catch the tap. When nothing there is hit, the level plane at the
    // character's height stands in, so a tap past the ground's edge still gives a direction to
    // walk. A ray that misses the plane too leaves no target.
    if (Physics::Raycast(ray, ground, Mathf::Infinity, m_groundLayerMask))
    {
        target = ground.point;
        haveTarget = true;
    }
    else
    {
        float enter = 0;
        if (Plane(Vector3::up, characterPosition).Raycast(ray, enter))
        {
            target = ray.GetPoint(enter);
            haveTarget = true;
        }
    }
    NavMeshHit nearest;
    // The agent is sent to the sampled point, not to the tapped one, because the tap may lie off
    // the mesh.
    if (haveTarget && NavMesh::SamplePosition(target, nearest, c_unlimitedSearch, NavMesh::AllAreas))
        character->SetNavAgentDestination(nearest.position, true, nullptr);
}

void TapNavigation::OnDoubleClick()
{
    if (CharController* character = MainCharacterWithAgent())
        character->StartNavAgentRunning();
}

void TapNavigation::OnPress()
{
    // Exactly two touches start a turn, and a press during a running turn does not restart it.
    if (m_turnAroundTimer.Running() || Input::touchCount() != 2)
        return;
    GameMaster* master = GameMaster::Instance();
    FollowCamera* follow = master != nullptr ? master->followCamera() : nullptr;
    if (follow == nullptr || follow->m_isFreelook)
        return;
    m_turnAroundTimer.Restart();
    // The look area feeds the same right-stick axis by default, so it is switched off until Update
    // sees the timer elapse. Switching it off also makes it let go of its finger.
    if (ThumbstickAreaUI* look = m_lookThumbstick.get())
        look->SetEnabled(false);
}

void TapNavigation::Update()
{
    if (m_turnAroundTimer.Running())
    {
        m_turnAroundTimer.Update(Time::deltaTime());
        if (m_turnAroundTimer.IsElapsed())
        {
            m_turnAroundTimer.Stop();
            if (ThumbstickAreaUI* look = m_lookThumbstick.get())
                look->SetEnabled(true);
        }
    }
    CharController* character = MainCharacterWithAgent();
    NavMeshAgent* agent = character != nullptr ? character->m_navAgent.get() : nullptr;
    // The stop state and the destination are read below only from an agent that stands on the
    // mesh.
    if (agent == nullptr || !agent->isOnNavMesh())
        return;
    const Entity* marker = m_destinationDisplay.get();
    const bool markerShown = marker != nullptr && marker->activeSelf();
    // The walk ends when the agent has stopped while the marker is shown, or when the destination
    // is within 0.1 units of the character, marker or not.
    if ((markerShown && agent->isStopped) || Vector3::Distance(agent->destination(), character->transform()->position()) < 0.1f)
        character->ClearNavAgent();
}
