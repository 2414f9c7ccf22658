#pragma once

#include <cmath>

#include "engine/math/Color.h"
#include "engine/platform/QualitySettings.h"

namespace QuorvEngine {

// Widget colours are authored in gamma space; a renderer working in linear space needs them converted.
// In gamma space (the default) the colour is returned as it is. Alpha is never converted.
inline float GammaToLinear(float value)
{
    if (value <= 0.04045f)
        return value / 12.92f;
    return std::pow((value + 0.055f) / 1.055f, 2.4f);
}

inline Color GammaToLinearSpace(const Color& c)
{
    if (QualitySettings::activeColorSpace != ColorSpace::Linear)
        return c;
    return Color(GammaToLinear(c.r), GammaToLinear(c.g), GammaToLinear(c.b), c.a);
}

}  // namespace QuorvEngine
