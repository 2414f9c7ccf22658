/*
 * Records the light's shadow mode in Awake, then on each update compares the distance to the main
 * camera with m_distance and switches between that mode and no shadows.
 */
#include "effects/LightDistanceToggle.h"

#include "camera/BrimorMainCamera.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"

QUORV_REGISTER_TYPE(LightDistanceToggle, "LightDistanceToggle", QuorvEngine::Component)
{
    type.Field("m_distance", &LightDistanceToggle::m_distance);
}

void LightDistanceToggle::Awake()
{
    m_lightToToggle = GetComponent<QuorvEngine::Light>();
    // Must be read before the first Update, which may overwrite the light's mode with None.
    if (const QuorvEngine::Light* light = m_lightToToggle.get())
        m_setShadows = light->shadows;
}

void LightDistanceToggle::Update()
{
    QuorvEngine::Light* light = m_lightToToggle.get();
    const QuorvEngine::Camera* camera = BrimorMainCamera::main();
    if (light == nullptr || camera == nullptr || m_setShadows == QuorvEngine::LightShadows::None)
        return;
    const float distance = (light->transform()->position() - camera->transform()->position()).magnitude();
    // The limit itself counts as far: with m_distance 10, a distance of 10 drops the shadows and
    // 9.9 brings them back.
    if (distance >= m_distance)
        light->shadows = QuorvEngine::LightShadows::None;
    else if (light->shadows != m_setShadows)
        light->shadows = m_setShadows;
}
