/*
 * Each frame finds the point of the shaft nearest to the camera, turns the distance to it into a
 * weight and writes that weight, scaled by the maximum alpha, to the fade material. Start reports
 * missing ends and sets the draw order of the child renderers.
 */
#include "effects/ShaftFade.h"

#include "camera/BrimorMainCamera.h"
#include "effects/DistanceFade.h"
#include "engine/core/Transform.h"
#include "engine/platform/Debug.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

using QuorvEngine::Vector3;

QUORV_REGISTER_TYPE(ShaftFade, "ShaftFade", QuorvEngine::Component)
{
    type.Field("m_pos0", &ShaftFade::m_pos0);
    type.Field("m_pos1", &ShaftFade::m_pos1);
    type.Field("m_fadeStart", &ShaftFade::m_fadeStart);
    type.Field("m_fadeDone", &ShaftFade::m_fadeDone);
    type.Field("m_maxAlpha", &ShaftFade::m_maxAlpha);
    type.Field("m_fadeMaterial", &ShaftFade::m_fadeMaterial);
}

Vector3 ShaftFade::ClosestPointOnLine(const Vector3& a, const Vector3& b, const Vector3& point)
{
    const Vector3 axis = b - a;
    const Vector3 d = axis.normalized();
    // d has unit length, so t is a distance along the axis. For a = (0,0,0), b = (0,10,0) and a
    // point (3,4,0), t is 4 and the result is (0,4,0), 3 units away.
    const float t = Vector3::Dot(point - a, d);
    if (t <= 0.0f)
        return a;
    if (t >= axis.magnitude())
        return b;
    return a + d * t;
}

void ShaftFade::Start()
{
    if (!m_pos0 || !m_pos1)
        QuorvEngine::Debug::LogError("Light Shaft not setup correctly.  Missing pos0 or pos1!");
    // The loop visits direct children; renderers deeper in the hierarchy, or on this object
    // itself, keep their order.
    QuorvEngine::Transform* node = transform();
    for (int32_t i = 0; i < node->childCount(); ++i)
        if (auto* renderer = node->GetChild(i)->entity()->GetComponent<QuorvEngine::MeshRenderer>())
            renderer->sortingOrder = 10;
}

void ShaftFade::Update()
{
    const QuorvEngine::Camera* camera = BrimorMainCamera::main();
    const QuorvEngine::Entity* pos0 = m_pos0.get();
    const QuorvEngine::Entity* pos1 = m_pos1.get();
    QuorvEngine::Material* material = m_fadeMaterial.get();
    // With a reference missing, the material keeps the last fade written to it.
    if (camera == nullptr || pos0 == nullptr || pos1 == nullptr || material == nullptr)
        return;
    const Vector3 eye = camera->transform()->position();
    const Vector3 nearest = ClosestPointOnLine(pos0->transform()->position(), pos1->transform()->position(), eye);
    const float w = DistanceFadeWeight(Vector3::Distance(eye, nearest), m_fadeStart, m_fadeDone);
    material->SetFloat("_Fade", m_maxAlpha * w);
}
