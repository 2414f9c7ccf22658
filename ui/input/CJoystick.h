#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace QuorvEngine {
class UIWidget;
}

// A self-contained on-screen joystick or touch pad: latches one finger (or the mouse, or the keys
// W, A, S, D) and, as a touch pad, reports where that finger is relative to where it went down,
// normalised, with a dead zone.
class CJoystick : public QuorvEngine::Component
{
    QUORV_TYPE(CJoystick, QuorvEngine::Component)

public:
    static constexpr float tapTimeDelta = 0.3f;
    static constexpr int32_t c_mouseFinger = 11;
    static constexpr int32_t c_keysFinger = 12;

    // Every joystick of the scene, gathered again in the first step after the flag was cleared.
    static inline std::vector<CJoystick*> joysticks;
    static inline bool enumeratedJoysticks = false;

    bool touchPad = false;
    QuorvEngine::Rect touchZone;
    QuorvEngine::Vector2 deadZone;
    bool normalize = false;
    QuorvEngine::Vector2 position;
    int32_t tapCount = 0;
    float tapTimeWindow = 0.0f;
    bool usesMouse = false;
    int32_t lastFingerId = -1;
    QuorvEngine::Vector2 fingerDownPos;
    QuorvEngine::Ref<QuorvEngine::UIWidget> gui;
    QuorvEngine::Rect defaultRect;

    void Enable();
    void Disable();
    void ResetJoystick();
    bool IsFingerDown() const { return lastFingerId != -1; }
    // Resets when that finger is the latched one.
    void LatchedFinger(int32_t fingerId);

    // A value with the dead zone applied: below it 0; else, normalised, rescaled to what lies beyond
    // it. A dead zone of 1 or more leaves nothing beyond it, so every value gives 0.
    static float ApplyDeadZone(float value, float deadZone, bool normalize);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void CountTap();
    void SetGuiAlpha(float alpha);
};
