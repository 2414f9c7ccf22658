#pragma once

#include <cstdint>
#include <random>

namespace QuorvEngine {

struct Vector2;
struct Vector3;

// The engine's seedable random source. Range of floats may return either end; Range of ints excludes max.
class Random
{
public:
    static void InitState(uint32_t seed);
    static float value();  // 0..1 inclusive
    static float Range(float minInclusive, float maxInclusive);
    static int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();

private:
    static std::mt19937& Engine();
};

}  // namespace QuorvEngine
