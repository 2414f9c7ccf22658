#pragma once

#include "engine/math/Vector3.h"

// The authoring tool's remote cursor: each new target is glided to linearly from where the cursor is,
// in 0.1 s; z carries the wheel amount and glides the same way. Process-wide state, set by the tool
// and advanced once a frame by the authoring client.
class MouseInfo
{
public:
    MouseInfo() = delete;

    static QuorvEngine::Vector3 Position() { return s_current; }
    static void SetPosition(const QuorvEngine::Vector3& target);
    static void Update(float dt);
    static void Reset();

    static inline QuorvEngine::Vector3 s_start;
    static inline QuorvEngine::Vector3 s_target;
    static inline QuorvEngine::Vector3 s_difference;
    static inline QuorvEngine::Vector3 s_current;
    static inline float s_delta = 0.0f;
    // A target set while a button is first pressed must not show as a jump in the deltas.
    static inline bool s_firstPress = false;
    static inline bool s_firstPressReset = false;
};
