#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/LightShadows.h"
#include "engine/render/LightType.h"

namespace QuorvEngine {

// What light baking made of a light; a baked light's light is already in the lightmaps.
struct LightBakingOutput
{
    bool isBaked = false;
};
QUORV_DECLARE_TYPE(LightBakingOutput)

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
    LightBakingOutput bakingOutput;

    // The resolution of the light's shadow map: c_shadowResolutionFromQuality, or 0 (low) to 3 (very
    // high).
    static constexpr int32_t c_shadowResolutionFromQuality = -1;
    static constexpr int32_t c_shadowResolutionHighest = 3;
    int32_t shadowResolution() const { return m_shadowResolution; }
    // A value outside -1..3 is refused with a warning; the light keeps its resolution.
    void SetShadowResolution(int32_t resolution);

    const Color& color() const { return m_color; }
    // A colour holding a NaN or an infinity is refused with a warning; the light keeps its colour.
    void SetColor(const Color& color);

protected:
    bool TakesFrameSteps() const override { return false; }

private:
    Color m_color = Color::white;
    int32_t m_shadowResolution = c_shadowResolutionFromQuality;
};

}  // namespace QuorvEngine
