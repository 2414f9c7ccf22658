/*
 * Draws random numbers and points from one shared Mersenne Twister, so a single seed decides the
 * sequence for all callers. The float range scales value(), and the circle and sphere points are
 * built from that range by drawing again until one fits.
 */
#include "engine/core/Random.h"

#include <cmath>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace QuorvEngine {

std::mt19937& Random::Engine()
{
    // Built on first use with a fixed seed, so a run that never calls InitState repeats the same
    // sequence.
    static std::mt19937 s_engine(0x5eed);
    return s_engine;
}

void Random::InitState(uint32_t seed) { Engine().seed(seed); }

float Random::value()
{
    // Inclusive of both ends, as callers expect.
    return static_cast<float>(Engine()()) / static_cast<float>(std::mt19937::max());
}

float Random::Range(float minInclusive, float maxInclusive) { return minInclusive + (maxInclusive - minInclusive) * value(); }

int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive)
{
    // An empty or reversed range gives its minimum without advancing the engine: (3, 3) returns 3,
    // while (0, 3) picks 0, 1 or 2.
    if (maxExclusive <= minInclusive)
        return minInclusive;
    std::uniform_int_distribution<int64_t> pick(minInclusive, static_cast<int64_t>(maxExclusive) - 1);
    return static_cast<int32_t>(pick(Engine()));
}

Vector2 Random::insideUnitCircle()
{
    // Corners of the square are thrown away rather than pulled in, which keeps the points evenly
    // spread; the number of draws per call therefore varies.
    for (;;)
    {
        Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.sqrMagnitude() <= 1.0f)
            return p;
    }
}

Vector3 Random::insideUnitSphere()
{
    for (;;)
    {
        Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.sqrMagnitude() <= 1.0f)
            return p;
    }
}

Vector3 Random::onUnitSphere()
{
    for (;;)
    {
        // Points too close to the centre are drawn again, since dividing by a length near zero
        // gives no dependable direction.
        Vector3 p = insideUnitSphere();
        float length = p.magnitude();
        if (length > 1e-4f)
            return p / length;
    }
}

}  // namespace QuorvEngine
