/*
 * Each frame, turns the object's depth in the main camera's view into a weight and writes the
 * emission mixed by it into the material. Without a camera or a material, the last emission stays.
 */
#include "effects/BrightFade.h"

#include "camera/BrimorMainCamera.h"
#include "effects/DistanceFade.h"
#include "engine/core/Transform.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"

QUORV_REGISTER_TYPE(BrightFade, "BrightFade", QuorvEngine::Component)
{
    type.Field("m_fadeStart", &BrightFade::m_fadeStart);
    type.Field("m_fadeDone", &BrightFade::m_fadeDone);
    type.Field("m_fadeMaterial", &BrightFade::m_fadeMaterial);
    type.Field("m_minEmission", &BrightFade::m_minEmission);
    type.Field("m_maxEmission", &BrightFade::m_maxEmission);
}

void BrightFade::Update()
{
    const QuorvEngine::Camera* camera = BrimorMainCamera::main();
    QuorvEngine::Material* material = m_fadeMaterial.get();
    if (camera == nullptr || material == nullptr)
        return;
    // The depth is measured along the view direction, so an object off to the side counts as
    // nearer than its straight-line distance.
    const float depth = camera->WorldToScreenPoint(transform()->position()).z;
    const float w = DistanceFadeWeight(depth, m_fadeStart, m_fadeDone);
    // Weight 0 gives the maximum and 1 the minimum, both doubled: with 0.2 and 1.0, a weight of
    // 0.5 gives 1.2.
    material->SetColor("_EmissionColor", 2.0f * (m_maxEmission + (m_minEmission - m_maxEmission) * w));
}
