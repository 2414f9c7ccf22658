/*
 * Registers the light's settings for reflection and holds the two setters that can refuse a value.
 * Plain fields take what they are given, while colour and shadow resolution are registered as
 * properties, so reflected writes pass the same checks as calls from code.
 */
#include "engine/render/Light.h"

#include <string>

#include "engine/platform/Debug.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderChecks.h"

namespace QuorvEngine {

QUORV_REGISTER_RECORD(LightBakingOutput, "QuorvEngine.LightBakingOutput") { type.Field("isBaked", &LightBakingOutput::isBaked); }

QUORV_REGISTER_TYPE(Light, "QuorvEngine.Light", Component)
{
    type.Field("type", &Light::type);
    type.Field("shadows", &Light::shadows);
    type.Property("color", &Light::color, &Light::SetColor);
    type.Field("intensity", &Light::intensity);
    type.Field("range", &Light::range);
    type.Field("spotAngle", &Light::spotAngle);
    type.Field("cullingMask", &Light::cullingMask);
    type.Field("shadowStrength", &Light::shadowStrength);
    type.Field("shadowBias", &Light::shadowBias);
    type.Property("shadowResolution", &Light::shadowResolution, &Light::SetShadowResolution);
    type.Field("bakingOutput", &Light::bakingOutput);
}

void Light::SetShadowResolution(int32_t resolution)
{
    // Both ends are allowed: -1 and 3 are stored, while -2 and 4 are logged and leave the earlier
    // value in place.
    if (resolution < c_shadowResolutionFromQuality || resolution > c_shadowResolutionHighest)
    {
        Debug::LogWarning("Light.shadowResolution: " + std::to_string(resolution) + " is no shadow resolution (-1 to 3); " +
                          name() + " keeps its own");
        return;
    }
    m_shadowResolution = resolution;
}

void Light::SetColor(const Color& color)
{
    // One bad channel refuses the whole colour, so it is never replaced in part.
    if (IsFiniteColor(color, "Light.color"))
        m_color = color;
}

}  // namespace QuorvEngine
