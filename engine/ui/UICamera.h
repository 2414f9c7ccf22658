#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/Value.h"

namespace QuorvEngine {

class Collider;
class Camera;
class Transform;

// The UI toolkit's event camera, on an entity with a Camera. Once a frame it reads the mouse, the
// touches and the keys, finds the widget under each pointer and raises the pointer events as named
// messages on the hit entity: OnHover (bool), OnPress (bool), OnClick, OnDoubleClick, OnDragStart,
// OnDrag (Vector2 delta), OnDragOver / OnDragOut (the dragged entity), OnDrop (the dragged entity),
// OnDragEnd, OnSelect (bool). What hits nothing goes to the fall-through entity. It also keeps the
// selection, moves it along key navigation, and tells which device the player used last.
//
// The hit entity is the active entity on a layer of eventReceiverMask whose enabled box collider
// contains the pointer's ray; among several, the one whose widget draws on top (highest combined depth)
// wins, and without widgets the nearest. Frames without a pointer, touch or key change do no hit test.
// Several enabled UI cameras are allowed; the first enabled one raises the events.
class UICamera : public Component
{
    QUORV_TYPE(UICamera, Component)

public:
    enum class ControlScheme : int32_t
    {
        Mouse = 0,
        Touch = 1,
        Controller = 2,
    };
    QUORV_DECLARE_NESTED_TYPE(ControlScheme)

    // Pixels a pressed pointer must move before the press becomes a drag.
    static constexpr float c_dragThreshold = 4.0f;
    // Seconds (unscaled) within which a second click on the same entity is a double click.
    static constexpr float c_doubleClickTime = 0.25f;
    // Touches followed at once; later fingers are ignored.
    static constexpr int32_t c_maxTouches = 10;

    // Layers whose entities take events, one bit per layer.
    int32_t eventReceiverMask = -1;
    // The pad axes that pan the selected object each frame (their reading times the frame's real
    // time); empty switches a direction off. The right stick on the usual pad layout.
    std::string horizontalPanAxisName = "Joystick4";
    std::string verticalPanAxisName = "Joystick5";

    // The first enabled UI camera on an active entity; none when there is none.
    static UICamera* current();
    // The engine camera beside this component (none without one).
    Camera* cachedCamera() const;
    // The viewport of the camera in pixels; 0 without a camera.
    float pixelWidth() const;
    float pixelHeight() const;

    // The device used last, and the notice raised once per change of it.
    static ControlScheme currentScheme() { return s_currentScheme; }
    static void SetCurrentScheme(ControlScheme scheme);
    static inline Event<> onSchemeChange;
    // A pan over the selected object (the object, the horizontal and vertical delta): what a screen
    // that steers a widget by stick or gesture subscribes to.
    static inline Event<Entity*, Vector2> onPan;
    // The pan of one press of a horizontal direction key.
    static constexpr float c_keyPanStep = 0.125f;
    // Raises the scheme-change notice without a change (for services that switch the scheme's meaning).
    static void RaiseSchemeChange() { onSchemeChange.Invoke(); }
    // True in a frame where a pad axis ("Joystick…") reads non-zero.
    static bool isAxisInputInProgress() { return s_axisInput; }
    // Pad-axis registration for widget navigation: the toolkit moves the selection with the direction
    // keys, so registered axes change nothing.
    static void AddAxis(int32_t /*axisNumber*/) {}
    static void ClearAxes() {}

    // The entity that receives what hits no widget; none drops such events.
    static inline Ref<Entity> fallThrough;

    // The finger whose event is being raised (-1 for the mouse); outside events, the last one.
    static int32_t currentTouchID() { return s_currentTouchID; }
    // The screen position (pixels) of the last pointer event.
    static Vector2 lastEventPosition() { return s_lastEventPosition; }
    // The world point and the entity the last hit test found (the entity none when nothing was hit).
    static Vector3 lastWorldPosition() { return s_lastWorldPosition; }
    static Entity* lastHit() { return s_lastHit.get(); }
    // The entity under the mouse; none while nothing is hovered.
    static Entity* hoveredObject() { return s_hovered.get(); }
    // True while some pointer drags.
    static bool isDragging();

    // The selection. Selecting another entity raises OnSelect(false) on the old one first, then
    // OnSelect(true) on the new one; selecting the selected entity does nothing.
    static Entity* selectedObject() { return s_selected.get(); }
    static void SetSelectedObject(Entity* entity);

    // The hit test at a screen position: true with the hit entity and world point, false (none) when
    // nothing is under the point or the position is not a number. Sets lastHit and lastWorldPosition.
    bool Raycast(Vector2 screenPosition, Entity*& hitEntity, Vector3& hitPoint);
    // The ray through a screen point, from the camera's near plane.
    Ray ScreenPointToRay(Vector2 screenPosition) const;

    // Conversions. A screen point into the pixel space of a widget's parent (the local space of parent);
    // a world point seen by worldCamera to the position over it in this camera's world (the UI overlay,
    // z 0 in the UI plane); a screen point to world at a view depth; a world point to screen pixels.
    Vector3 ScreenToParentPixels(Vector2 screenPosition, const Transform* parent) const;
    static Vector3 WorldToOverlayPosition(const Camera* worldCamera, const Camera* uiCamera, Vector3 worldPosition);
    Vector3 ScreenToWorld(Vector2 screenPosition, float depth) const;
    Vector3 WorldToScreen(Vector3 worldPosition) const;

    // Draws the camera once into its target texture: cleared as any camera is, then its widgets drawn
    // over (UIPicture). False without a camera or a target. The render pass does the same each frame
    // for a UI camera with a target.
    bool Render();

    // Every static state back to its start (tests and a fresh run).
    static void ResetState();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnPostRender() override;

private:
    // The boxes a hit test walks, kept so pointer frames reuse the list once it has room.
    std::vector<Collider*> m_hitCandidates;
    // One pointer: the mouse or a finger.
    struct Pointer
    {
        int32_t touchId = -1;
        Vector2 position;
        Vector2 pressPosition;
        Ref<Entity> pressed;
        Ref<Entity> dragOver;
        Ref<Entity> lastClick;
        float lastClickTime = -1000.0f;
        bool isPressed = false;
        bool dragStarted = false;
        bool inUse = false;
    };

    void ProcessMouse();
    void ProcessTouches();
    void ProcessKeys();
    void ProcessPan();
    void UpdateHover(Vector2 position);
    void Press(Pointer& pointer, Vector2 position);
    void Move(Pointer& pointer, Vector2 position);
    void Release(Pointer& pointer, Vector2 position);
    // The hit at the position, or the fall-through entity.
    Entity* HitOrFallThrough(Vector2 position);
    void Notify(Entity* target, std::string_view message, const Value& argument);
    void Notify(Entity* target, std::string_view message);
    Pointer* TouchPointer(int32_t fingerId);

    static inline ControlScheme s_currentScheme = ControlScheme::Mouse;
    static inline bool s_axisInput = false;
    static inline int32_t s_currentTouchID = -1;
    static inline Vector2 s_lastEventPosition;
    static inline Vector3 s_lastWorldPosition;
    static inline Ref<Entity> s_lastHit;
    static inline Ref<Entity> s_hovered;
    static inline Ref<Entity> s_selected;
    static Pointer s_mouse;
    static std::array<Pointer, c_maxTouches> s_touches;
    static inline bool s_mouseKnown = false;
    static inline std::vector<UICamera*> s_enabled;
};

}  // namespace QuorvEngine
