#include "engine/render/Light.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderChecks.h"

namespace QuorvEngine {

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
}

void Light::SetColor(const Color& color)
{
    if (IsFiniteColor(color, "Light.color"))
        m_color = color;
}

}  // namespace QuorvEngine
