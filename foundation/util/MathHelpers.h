#pragma once

// Angle wrapping in radians or degrees: the caller gives the size of a full turn (360 for degrees).
class MathHelpers {
public:
    MathHelpers() = delete;

    static constexpr float c_twoPi = 6.2831855f;

    // Into one turn; a value of exactly one full turn stays a full turn.
    static float NormalizeAngle(float angle, float twoPi = c_twoPi);
    // The signed turn from initialAngle to targetAngle of at most half a turn. Always found for two
    // angles within one turn; for angles further apart it warns and gives 0.
    static float MinimumAngle(float initialAngle, float targetAngle, float twoPi = c_twoPi);
};
