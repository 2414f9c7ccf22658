/*
 * Each Update picks one input source for the joystick, with touches ahead of the mouse or the
 * keys, and turns it into a latched finger id, a position and a tap count. The instances share a
 * static list, so the one that latches a finger can make the others let go of it. The first Update
 * that finds the shared flag cleared rebuilds the list, and a destroyed joystick takes itself out.
 * The dead zone is applied last, to whatever position the chosen source left.
 */
#include "ui/input/CJoystick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UIWidget.h"

using namespace QuorvEngine;

QUORV_REGISTER_TYPE(CJoystick, "CJoystick", QuorvEngine::Component)
{
    type.Field("touchPad", &CJoystick::touchPad);
    type.Field("touchZone", &CJoystick::touchZone);
    type.Field("deadZone", &CJoystick::deadZone);
    type.Field("normalize", &CJoystick::normalize);
    type.Field("usesMouse", &CJoystick::usesMouse);
    type.Field("gui", &CJoystick::gui);
    type.Field("defaultRect", &CJoystick::defaultRect);
}

namespace {

constexpr KeyCode c_keys[] = {KeyCode::W, KeyCode::A, KeyCode::S, KeyCode::D};

}  // namespace

float CJoystick::ApplyDeadZone(float value, float zone, bool normalizeValue)
{
    const float magnitude = std::fabs(value);
    if (magnitude < zone)
        return 0.0f;
    if (!normalizeValue)
        return value;
    // Has to precede the division, whose divisor is 0 for a zone of exactly 1.
    if (zone >= 1.0f)
        return 0.0f;
    return std::copysign((magnitude - zone) / (1.0f - zone), value);
}

void CJoystick::Start()
{
    defaultRect.x += (usesMouse ? 0.8f : 0.2f) * static_cast<float>(Screen::width);
    defaultRect.y += 0.2f * static_cast<float>(Screen::height);
    if (touchPad)
        touchZone = defaultRect;
}

void CJoystick::OnDestroy()
{
    std::erase(joysticks, this);
}

void CJoystick::Enable()
{
    entity()->SetActive(true);
    enumeratedJoysticks = true;
}

void CJoystick::Disable()
{
    entity()->SetActive(false);
    // Cleared so that the next joystick to run Update gathers the list again.
    enumeratedJoysticks = false;
}

void CJoystick::SetGuiAlpha(float alpha)
{
    if (gui)
        gui->SetAlpha(alpha);
}

void CJoystick::ResetJoystick()
{
    // The tap count and its window are left alone, so taps can add up across lifts.
    lastFingerId = -1;
    position = Vector2();
    fingerDownPos = Vector2();
    if (touchPad)
        SetGuiAlpha(0.025f);
}

void CJoystick::LatchedFinger(int32_t fingerId)
{
    if (lastFingerId == fingerId)
        ResetJoystick();
}

// The first tap opens the window and later ones do not extend it: taps at 0, 0.1 and 0.2 seconds
// count 3, while one at 0.4 starts again at 1.
void CJoystick::CountTap()
{
    if (tapTimeWindow > 0.0f)
    {
        ++tapCount;
    }
    else
    {
        tapCount = 1;
        tapTimeWindow = tapTimeDelta;
    }
}

void CJoystick::Update()
{
    if (!enumeratedJoysticks)
    {
        joysticks.clear();
        if (Engine* engine = Engine::Current())
            engine->FindObjectsOfType<CJoystick>(joysticks);
        enumeratedJoysticks = true;
    }

    const int32_t touches = Input::touchCount();
    const bool mouseSource = touches == 0 && usesMouse && (Input::GetMouseButton(0) || Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0));
    bool keysSource = false;
    if (touches == 0 && !usesMouse)
        for (KeyCode key : c_keys)
            keysSource = keysSource || Input::GetKey(key) || Input::GetKeyDown(key) || Input::GetKeyUp(key);

    if (tapTimeWindow > 0.0f)
        tapTimeWindow -= Time::deltaTime();
    else
        tapCount = 0;

    if (keysSource)
    {
        bool wentDown = false;
        bool allUp = true;
        for (KeyCode key : c_keys)
        {
            wentDown = wentDown || Input::GetKeyDown(key);
            allUp = allUp && (Input::GetKeyUp(key) || !Input::GetKey(key));
        }
        if (wentDown)
        {
            CountTap();
            lastFingerId = c_keysFinger;
        }
        if (allUp)
            ResetJoystick();
    }
    else if (mouseSource)
    {
        if (Input::GetMouseButtonDown(0))
        {
            CountTap();
            lastFingerId = c_mouseFinger;
        }
        if (Input::GetMouseButtonUp(0))
            ResetJoystick();
    }
    else if (touches > 0)
    {
        for (int32_t i = 0; i < touches; ++i)
        {
            const Touch& touch = Input::GetTouch(i);
            if (touch.fingerId != lastFingerId && (!touchPad || touchZone.Contains(touch.position)))
            {
                if (touchPad)
                {
                    SetGuiAlpha(0.15f);
                    fingerDownPos = touch.position;
                }
                lastFingerId = touch.fingerId;
                CountTap();
                for (CJoystick* other : joysticks)
                    if (other != this && other != nullptr)
                        other->LatchedFinger(touch.fingerId);
            }
            if (touch.fingerId != lastFingerId)
                continue;
            tapCount = std::max(tapCount, touch.tapCount);
            if (touchPad)
            {
                const float halfWidth = touchZone.width * 0.5f;
                const float halfHeight = touchZone.height * 0.5f;
                // In a zone 200 wide, a finger 50 to the right of where it went down gives 50 /
                // 100 = 0.5, and 100 or more gives 1. A zone without width gives 0 instead of
                // dividing by zero.
                position.x = halfWidth > 0.0f ? std::clamp((touch.position.x - fingerDownPos.x) / halfWidth, -1.0f, 1.0f) : 0.0f;
                position.y = halfHeight > 0.0f ? std::clamp((touch.position.y - fingerDownPos.y) / halfHeight, -1.0f, 1.0f) : 0.0f;
            }
            // Runs after the position was computed, so a touch that ends leaves the stick centred
            // in that same frame.
            if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)
                ResetJoystick();
        }
    }
    else
    {
        ResetJoystick();
    }

    position.x = ApplyDeadZone(position.x, deadZone.x, normalize);
    position.y = ApplyDeadZone(position.y, deadZone.y, normalize);
}
