#pragma once

// The weight the distance fades share: 1 at or inside start, 0 at or beyond done, linear between.
inline float DistanceFadeWeight(float distance, float start, float done)
{
    const float w = (distance - done) / (start - done);
    return w < 0.0f ? 0.0f : (w > 1.0f ? 1.0f : w);
}
