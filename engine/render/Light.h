#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/LightShadows.h"
#include "engine/render/LightType.h"

namespace QuorvEngine {

// A light in the scene. Nothing is lit here: the settings are kept for the game to read and change.
class Light : public Component
{
    QUORV_TYPE(Light, Component)

public:
    LightType type = LightType::Point;
    LightShadows shadows = LightShadows::None;
    float intensity = 1.0f;
    float range = 10.0f;
    // Degrees; only a spot light uses it.
    float spotAngle = 30.0f;
    // Layers the light reaches, one bit per layer; every layer by default.
    int32_t cullingMask = -1;
    float shadowStrength = 1.0f;
    float shadowBias = 0.05f;

    const Color& color() const { return m_color; }
    // A colour holding a NaN or an infinity is refused with a warning; the light keeps its colour.
    void SetColor(const Color& color);

protected:
    bool TakesFrameSteps() const override { return false; }

private:
    Color m_color = Color::white;
};

}  // namespace QuorvEngine
