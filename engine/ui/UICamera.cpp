/*
 * Turns raw mouse, touch, key and pad input into named messages on entities. In each frame the
 * current camera handles keys, then panning, then the mouse, then touches; pointer positions go
 * through Raycast to find the receiver, and Press, Move and Release drive one Pointer record per
 * mouse or finger. Selection, hover, scheme and pointer records are static, so they are shared by
 * all UI cameras and survive a switch from one to another. Handlers run in the middle of these
 * steps and may change the selection, so state is mostly stored before the message that announces
 * it.
 */
#include "engine/ui/UICamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Bounds.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Debug.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIKeyNavigation.h"
#include "engine/ui/UIPicture.h"
#include "engine/ui/UIWidget.h"

namespace QuorvEngine {

QUORV_REGISTER_ENUM(UICamera::ControlScheme, "QuorvEngine.UICamera+ControlScheme")
{
    type.Add("Mouse", UICamera::ControlScheme::Mouse)
        .Add("Touch", UICamera::ControlScheme::Touch)
        .Add("Controller", UICamera::ControlScheme::Controller);
}

QUORV_REGISTER_TYPE(UICamera, "QuorvEngine.UICamera", Component)
{
    type.Field("eventReceiverMask", &UICamera::eventReceiverMask);
    type.Field("horizontalPanAxisName", &UICamera::horizontalPanAxisName);
    type.Field("verticalPanAxisName", &UICamera::verticalPanAxisName);
}

namespace {

// Both ends are included, so ProcessKeys checks 20 key codes.
constexpr int32_t c_firstPadKey = 330;
constexpr int32_t c_lastPadKey = 349;
// The pad axes the input service reads ("Joystick" followed by the axis number).
constexpr std::string_view c_padAxes[] = {"Joystick1",  "Joystick2",  "Joystick3",  "Joystick4",  "Joystick5",
                                          "Joystick6",  "Joystick7",  "Joystick8",  "Joystick9",  "Joystick10",
                                          "Joystick11", "Joystick12", "Joystick13", "Joystick14", "Joystick15",
                                          "Joystick16", "Joystick17", "Joystick18", "Joystick19", "Joystick20"};

// No dead zone is applied here: a reading of 0.01 on one axis is enough to count as active.
bool PadAxisActive()
{
    for (std::string_view axis : c_padAxes)
        if (Input::GetAxis(axis) != 0.0f)
            return true;
    return false;
}

}  // namespace

// The mouse has a record of its own, apart from the touch slots, so a finger and the mouse can be
// pressed at the same time.
UICamera::Pointer UICamera::s_mouse;
std::array<UICamera::Pointer, UICamera::c_maxTouches> UICamera::s_touches;

// The list is in the order of enabling, so a camera that is disabled and enabled again goes behind
// the others. The active check is made here, at each call.
UICamera* UICamera::current()
{
    for (UICamera* camera : s_enabled)
        if (camera->enabled() && camera->entity()->activeInHierarchy())
            return camera;
    return nullptr;
}

void UICamera::OnEnable()
{
    // Guards against a second entry for the same camera.
    if (std::find(s_enabled.begin(), s_enabled.end(), this) == s_enabled.end())
        s_enabled.push_back(this);
}

void UICamera::OnDisable()
{
    s_enabled.erase(std::remove(s_enabled.begin(), s_enabled.end(), this), s_enabled.end());
}

Camera* UICamera::cachedCamera() const
{
    return GetComponent<Camera>();
}

float UICamera::pixelWidth() const
{
    const Camera* camera = cachedCamera();
    return camera ? camera->pixelRect().width : 0.0f;
}

float UICamera::pixelHeight() const
{
    const Camera* camera = cachedCamera();
    return camera ? camera->pixelRect().height : 0.0f;
}

void UICamera::SetCurrentScheme(ControlScheme scheme)
{
    if (scheme == s_currentScheme)
        return;
    // Stored before the notice, so a subscriber that reads currentScheme gets the new device.
    s_currentScheme = scheme;
    onSchemeChange.Invoke();
}

bool UICamera::isDragging()
{
    if (s_mouse.dragStarted)
        return true;
    for (const Pointer& touch : s_touches)
        if (touch.inUse && touch.dragStarted)
            return true;
    return false;
}

void UICamera::SetSelectedObject(Entity* entity)
{
    Entity* old = s_selected.get();
    if (old == entity)
        return;
    // Stored before either message, so handlers read the new selection and a nested call compares
    // against it.
    s_selected = entity;
    if (old)
        old->SendMessage("OnSelect", Value(false));
    // The old entity's handler may have chosen another selection; that one stands.
    if (entity && s_selected.get() == entity)
        entity->SendMessage("OnSelect", Value(true));
}

// The list of enabled cameras is left alone because it follows OnEnable and OnDisable of live
// components. With s_mouseKnown false, the next mouse frame learns the position again without
// raising a hover.
void UICamera::ResetState()
{
    s_currentScheme = ControlScheme::Mouse;
    s_axisInput = false;
    s_currentTouchID = -1;
    s_lastEventPosition = Vector2();
    s_lastWorldPosition = Vector3();
    s_lastHit = nullptr;
    s_hovered = nullptr;
    s_selected = nullptr;
    s_mouse = Pointer();
    for (Pointer& touch : s_touches)
        touch = Pointer();
    s_mouseKnown = false;
    fallThrough = nullptr;
}

// The ray is drawn between the same screen point on the near and far planes, so it needs no
// separate handling of perspective and orthographic cameras. Without a camera the default ray
// comes back.
Ray UICamera::ScreenPointToRay(Vector2 screenPosition) const
{
    const Camera* camera = cachedCamera();
    if (!camera)
        return Ray();
    Vector3 nearPoint = camera->ScreenToWorldPoint(Vector3(screenPosition.x, screenPosition.y, camera->nearClipPlane));
    Vector3 farPoint = camera->ScreenToWorldPoint(Vector3(screenPosition.x, screenPosition.y, camera->farClipPlane));
    return Ray(nearPoint, farPoint - nearPoint);
}

bool UICamera::Raycast(Vector2 screenPosition, Entity*& hitEntity, Vector3& hitPoint)
{
    // Results are cleared before the early exits, so a failed test also leaves lastHit empty and
    // does not keep the entity of an earlier one.
    hitEntity = nullptr;
    hitPoint = Vector3();
    s_lastHit = nullptr;
    Engine* engine = Engine::Current();
    if (!engine || !IsFinite(screenPosition) || !cachedCamera())
        return false;
    Ray ray = ScreenPointToRay(screenPosition);
    // Near and far points that coincide give no direction to test along.
    if (ray.direction() == Vector3())
        return false;

    // These describe the best box so far and mean something once hitEntity is set.
    int32_t bestDepth = 0;
    bool bestHasWidget = false;
    float bestDistance = 0.0f;
    m_hitCandidates.clear();
    engine->FindObjectsOfType(m_hitCandidates);
    for (Collider* collider : m_hitCandidates)
    {
        Entity* owner = collider->entity();
        // The mask has one bit per layer: a mask of 4 accepts layer 2 alone, and the default of -1
        // accepts every layer.
        if (!collider->enabled() || !owner->activeInHierarchy() || (eventReceiverMask & (1 << owner->layer())) == 0)
            continue;
        // A 3D box, or a 2D one as a box of no depth in its node's plane.
        Vector3 center, size;
        if (const auto* box = AsRegistered<BoxCollider>(collider))
        {
            center = box->center();
            size = box->size();
        }
        else if (const auto* flat = AsRegistered<BoxCollider2D>(collider))
        {
            center = Vector3(flat->offset().x, flat->offset().y, 0.0f);
            size = Vector3(flat->size().x, flat->size().y, 0.0f);
        }
        else
        {
            continue;
        }
        // The box is tested in its own space, so rotated and scaled widgets hit exactly where they show.
        const Transform* transform = owner->transform();
        Vector3 localOrigin = transform->InverseTransformPoint(ray.origin);
        Vector3 localDirection = transform->InverseTransformVector(ray.direction());
        // A flat box (a widget's collider has no depth) still catches the ray in its plane.
        size.z = std::max(size.z, 1e-4f);
        Ray localRay(localOrigin, localDirection);
        float localDistance = 0.0f;
        if (!Bounds(center, size).IntersectRay(localRay, localDistance))
            continue;
        // localDistance is in the box's own units, which depend on its scale. The hit point is
        // taken back to world space so that distances of differently scaled boxes can be compared.
        Vector3 point = transform->TransformPoint(localRay.GetPoint(localDistance));
        float distance = Vector3::Distance(ray.origin, point);
        const UIWidget* widget = owner->GetComponent<UIWidget>();
        int32_t depth = widget ? widget->raycastDepth() : 0;
        // A box with a widget beats one without, then the greater depth wins, then the shorter
        // distance. A widget at depth 5 and distance 10 beats one at depth 3 and distance 2, and
        // both beat a plain box at distance 1. On a full tie the earlier candidate stays.
        bool better = false;
        if (!hitEntity)
            better = true;
        else if ((widget != nullptr) != bestHasWidget)
            better = widget != nullptr;
        else if (widget && depth != bestDepth)
            better = depth > bestDepth;
        else
            better = distance < bestDistance;
        if (!better)
            continue;
        hitEntity = owner;
        hitPoint = point;
        bestDepth = depth;
        bestHasWidget = widget != nullptr;
        bestDistance = distance;
    }
    s_lastHit = hitEntity;
    s_lastWorldPosition = hitPoint;
    return hitEntity != nullptr;
}

// Without a parent the world point itself is returned, with z set to 0.
Vector3 UICamera::ScreenToParentPixels(Vector2 screenPosition, const Transform* parent) const
{
    Vector3 world = ScreenToWorld(screenPosition, 0.0f);
    Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
    local.z = 0.0f;
    return local;
}

Vector3 UICamera::WorldToOverlayPosition(const Camera* worldCamera, const Camera* uiCamera, Vector3 worldPosition)
{
    if (!worldCamera || !uiCamera)
        return worldPosition;
    // The viewport is the common ground of the two cameras: a point seen in the middle by
    // worldCamera lands in the middle of the uiCamera's view. Without both cameras the position
    // comes back unchanged.
    Vector3 viewport = worldCamera->WorldToViewportPoint(worldPosition);
    Vector3 overlay = uiCamera->ViewportToWorldPoint(Vector3(viewport.x, viewport.y, 0.0f));
    overlay.z = 0.0f;
    return overlay;
}

Vector3 UICamera::ScreenToWorld(Vector2 screenPosition, float depth) const
{
    const Camera* camera = cachedCamera();
    if (!camera)
        return Vector3(screenPosition.x, screenPosition.y, depth);
    return camera->ScreenToWorldPoint(Vector3(screenPosition.x, screenPosition.y, depth));
}

Vector3 UICamera::WorldToScreen(Vector3 worldPosition) const
{
    const Camera* camera = cachedCamera();
    if (!camera)
        return worldPosition;
    return camera->WorldToScreenPoint(worldPosition);
}

// The camera has to render first, since the widgets are drawn over its result.
bool UICamera::Render()
{
    Camera* camera = cachedCamera();
    if (!camera || !camera->targetTexture)
    {
        Debug::LogError("UICamera.Render: no camera or no target texture to draw into");
        return false;
    }
    camera->Render();
    return UIPicture::Draw(*this, *camera->targetTexture);
}

// Draws the widgets alone, over what the camera has just rendered; a camera without a target
// texture is skipped.
void UICamera::OnPostRender()
{
    const Camera* camera = cachedCamera();
    if (camera && camera->targetTexture)
        UIPicture::Draw(*this, *camera->targetTexture);
}

void UICamera::Update()
{
    // One camera handles the input, otherwise two enabled ones would raise the same messages
    // twice.
    if (current() != this)
        return;
    ProcessKeys();
    ProcessPan();
    ProcessMouse();
    ProcessTouches();
}

void UICamera::ProcessKeys()
{
    s_axisInput = PadAxisActive();
    bool padKey = false;
    // Stops at the first key found, as one is enough to pick the scheme.
    for (int32_t key = c_firstPadKey; key <= c_lastPadKey && !padKey; ++key)
        padKey = Input::GetKeyDown(key);
    // Pad input takes precedence over other keys. While a finger is down, a key press does not
    // switch the scheme to Mouse.
    if (padKey || s_axisInput)
        SetCurrentScheme(ControlScheme::Controller);
    else if (Input::anyKeyDown() && Input::touchCount() == 0)
        SetCurrentScheme(ControlScheme::Mouse);

    // Tab and the down direction move the selection to the next navigation target.
    Entity* selected = s_selected.get();
    if (!selected)
        return;
    // The horizontal directions also pan the selected object, so a slider steps by them.
    if (Input::GetKeyDown(KeyCode::LeftArrow))
        onPan.Invoke(selected, Vector2(-c_keyPanStep, 0.0f));
    else if (Input::GetKeyDown(KeyCode::RightArrow))
        onPan.Invoke(selected, Vector2(c_keyPanStep, 0.0f));
    // A pan handler may have cleared the selection, and then there is nothing to navigate from.
    if (!s_selected)
        return;
    const UIKeyNavigation* navigation = selected->GetComponent<UIKeyNavigation>();
    if (!navigation)
        return;
    UIKeyNavigation::Step step;
    if (Input::GetKeyDown(KeyCode::Tab) || Input::GetKeyDown(KeyCode::DownArrow))
        step = UIKeyNavigation::Step::Down;
    else if (Input::GetKeyDown(KeyCode::UpArrow))
        step = UIKeyNavigation::Step::Up;
    else if (Input::GetKeyDown(KeyCode::LeftArrow))
        step = UIKeyNavigation::Step::Left;
    else if (Input::GetKeyDown(KeyCode::RightArrow))
        step = UIKeyNavigation::Step::Right;
    else
        return;
    // Without a neighbour in that direction the selection stays where it is.
    if (Entity* next = navigation->GetNext(step))
        SetSelectedObject(next);
}

// Axis readings are scaled by unscaled time, so the pan speed does not depend on the frame rate or
// the time scale: a reading of 1 over fifty frames of 0.02 s adds up to 1. A reading that is not
// finite drops the pan for this frame.
void UICamera::ProcessPan()
{
    Entity* selected = s_selected.get();
    if (!selected)
        return;
    const float x = horizontalPanAxisName.empty() ? 0.0f : Input::GetAxis(horizontalPanAxisName);
    const float y = verticalPanAxisName.empty() ? 0.0f : Input::GetAxis(verticalPanAxisName);
    if ((x == 0.0f && y == 0.0f) || !std::isfinite(x) || !std::isfinite(y))
        return;
    const float seconds = Time::unscaledDeltaTime();
    onPan.Invoke(selected, Vector2(x * seconds, y * seconds));
}

void UICamera::ProcessMouse()
{
    Vector3 raw = Input::mousePosition();
    Vector2 position(raw.x, raw.y);
    bool down = Input::GetMouseButtonDown(0);
    bool up = Input::GetMouseButtonUp(0);
    bool moved = !s_mouseKnown || position.x != s_mouse.position.x || position.y != s_mouse.position.y;
    if (!s_mouseKnown)
    {
        // The first frame only learns where the pointer rests; nothing moved yet.
        s_mouseKnown = true;
        s_mouse.position = position;
        moved = false;
    }
    // An idle mouse stops here, before any hit test and before it could take the scheme back from
    // a pad or a finger.
    if (!moved && !down && !up)
        return;
    if (!IsFinite(position))
    {
        Debug::LogWarning("UICamera: the mouse position is not a number; the event is ignored");
        return;
    }
    s_currentTouchID = -1;
    // While touches are present the mouse does not claim the scheme.
    if (Input::touchCount() == 0)
        SetCurrentScheme(ControlScheme::Mouse);
    // Hover follows the pointer while no button holds it: first to where the pointer came, then the press.
    if (moved && !s_mouse.isPressed)
        UpdateHover(position);
    // Press records the position itself, so a move in the same frame is not sent as well.
    if (down)
        Press(s_mouse, position);
    else if (moved)
        Move(s_mouse, position);
    // Tested after the press, so a button that goes down and up within one frame still yields a
    // full click.
    if (up && s_mouse.isPressed)
    {
        Release(s_mouse, position);
        // Hover was held still during the press; this brings it up to date with where the pointer
        // ended.
        UpdateHover(position);
    }
    s_mouse.position = position;
}

void UICamera::UpdateHover(Vector2 position)
{
    Entity* hit = nullptr;
    Vector3 point;
    Raycast(position, hit, point);
    Entity* hovered = s_hovered.get();
    if (hit == hovered)
        return;
    // Stored first, so handlers of both messages read the new hovered object. The old entity is
    // told before the new one. The fall-through entity gets no hover, since Raycast is called
    // directly.
    s_hovered = hit;
    if (hovered)
        Notify(hovered, "OnHover", Value(false));
    if (hit)
        Notify(hit, "OnHover", Value(true));
}

// A finger keeps its slot from its first event until its release. The search for an existing slot
// runs over the whole array before a free one is claimed, so that one finger cannot hold two. Null
// means that all slots are taken, which makes an eleventh finger ignored.
UICamera::Pointer* UICamera::TouchPointer(int32_t fingerId)
{
    for (Pointer& touch : s_touches)
        if (touch.inUse && touch.touchId == fingerId)
            return &touch;
    for (Pointer& touch : s_touches)
        if (!touch.inUse)
        {
            // Clears press and drag state left in the slot by an earlier finger.
            touch = Pointer();
            touch.inUse = true;
            touch.touchId = fingerId;
            return &touch;
        }
    return nullptr;
}

void UICamera::ProcessTouches()
{
    for (const Touch& touch : Input::touches())
    {
        if (touch.phase == TouchPhase::Stationary)
            continue;
        if (!IsFinite(touch.position))
        {
            Debug::LogWarning("UICamera: a touch position is not a number; the event is ignored");
            continue;
        }
        Pointer* pointer = TouchPointer(touch.fingerId);
        if (!pointer)
            continue;
        // Scheme and finger id are set before the messages, so handlers can ask which finger
        // caused them.
        SetCurrentScheme(ControlScheme::Touch);
        s_currentTouchID = touch.fingerId;
        if (touch.phase == TouchPhase::Began)
            Press(*pointer, touch.position);
        else if (touch.phase == TouchPhase::Moved)
            Move(*pointer, touch.position);
        else
        {
            Release(*pointer, touch.position);
            // The finger is gone; its click memory stays for a double tap by the next finger id.
            pointer->inUse = false;
        }
        pointer->position = touch.position;
    }
}

// On a miss s_lastHit stays empty even though an entity is returned; Press relies on that
// difference.
Entity* UICamera::HitOrFallThrough(Vector2 position)
{
    Entity* hit = nullptr;
    Vector3 point;
    if (Raycast(position, hit, point))
        return hit;
    return fallThrough.get();
}

void UICamera::Press(Pointer& pointer, Vector2 position)
{
    // The whole record is filled in before OnPress goes out, so handlers see the press as begun.
    s_lastEventPosition = position;
    pointer.position = position;
    pointer.pressPosition = position;
    pointer.isPressed = true;
    pointer.dragStarted = false;
    Entity* target = HitOrFallThrough(position);
    pointer.pressed = target;
    // Starting on the pressed entity means the first OnDragOut or OnDragOver comes when the
    // pointer leaves it.
    pointer.dragOver = target;
    Notify(target, "OnPress", Value(true));
    // Uses the hit and not the target: a press on empty space clears the selection even when the
    // fall-through entity received OnPress.
    SetSelectedObject(s_lastHit.get());
}

void UICamera::Move(Pointer& pointer, Vector2 position)
{
    s_lastEventPosition = position;
    // Must be taken before the stored position is overwritten in the next step.
    Vector2 delta = position - pointer.position;
    pointer.position = position;
    if (!pointer.isPressed)
        return;
    Entity* dragged = pointer.pressed.get();
    if (!pointer.dragStarted)
    {
        // Measured from the press point, so slow movement adds up. From (100,100), a move to
        // (103,102) is about 3.6 pixels and waits; (104,103) is 5 and starts the drag. Steps below
        // the threshold are not made up for: after moves to 103 and then 106 along x, the first
        // OnDrag carries 3, not 6.
        if ((position - pointer.pressPosition).magnitude() <= c_dragThreshold)
            return;
        pointer.dragStarted = true;
        Notify(dragged, "OnDragStart");
    }
    Notify(dragged, "OnDrag", Value(delta));
    Entity* under = HitOrFallThrough(position);
    Entity* over = pointer.dragOver.get();
    if (under == over)
        return;
    if (over)
        Notify(over, "OnDragOut", Value(dragged));
    // Updated between the two messages, so a handler of OnDragOver finds the record already on the
    // new entity.
    pointer.dragOver = under;
    if (under)
        Notify(under, "OnDragOver", Value(dragged));
}

void UICamera::Release(Pointer& pointer, Vector2 position)
{
    s_lastEventPosition = position;
    if (!pointer.isPressed)
        return;
    pointer.isPressed = false;
    Entity* pressed = pointer.pressed.get();
    Notify(pressed, "OnPress", Value(false));
    Entity* under = HitOrFallThrough(position);
    // A drag ends in a drop and OnDragEnd and does not click. The drop comes first, so the
    // receiver hears of it before the dragged entity is told the drag is over.
    if (pointer.dragStarted)
    {
        pointer.dragStarted = false;
        if (under)
            Notify(under, "OnDrop", Value(pressed));
        Notify(pressed, "OnDragEnd");
    }
    else if (pressed && under == pressed)
    {
        Notify(pressed, "OnClick");
        float now = Time::unscaledTime();
        if (pointer.lastClick.get() == pressed && now - pointer.lastClickTime < c_doubleClickTime)
        {
            Notify(pressed, "OnDoubleClick");
            // Forgetting the click makes a third one start a new pair: clicks at 10.0, 10.2 and
            // 10.3 s give one double click, at 10.2.
            pointer.lastClick = nullptr;
        }
        else
        {
            pointer.lastClick = pressed;
            pointer.lastClickTime = now;
        }
    }
    pointer.pressed = nullptr;
    pointer.dragOver = nullptr;
}

// The enabled check is made for each message, so a handler that disables this camera silences the
// remaining messages of the same event.
void UICamera::Notify(Entity* target, std::string_view message, const Value& argument)
{
    // A receiver destroyed earlier in the frame reads as none here and gets nothing.
    if (target && enabled())
        target->SendMessage(message, argument);
}

void UICamera::Notify(Entity* target, std::string_view message)
{
    if (target && enabled())
        target->SendMessage(message);
}

}  // namespace QuorvEngine
