/*
 * Tints this node's renderer each frame by its straight-line distance to the main camera, mixing a
 * near and a far color. Start finds the renderer that Update works on and, where it can, takes the
 * far color from the material.
 */
#include "effects/ColorFade.h"

#include "camera/BrimorMainCamera.h"
#include "effects/DistanceFade.h"
#include "engine/assets/AssetObjects.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"

QUORV_REGISTER_TYPE(ColorFade, "ColorFade", QuorvEngine::Component)
{
    type.Field("m_fadeStart", &ColorFade::m_fadeStart);
    type.Field("m_fadeEnd", &ColorFade::m_fadeEnd);
    type.Field("m_farColor", &ColorFade::m_farColor);
    type.Field("m_nearColor", &ColorFade::m_nearColor);
}

void ColorFade::Start()
{
    m_renderer = GetComponent<QuorvEngine::Renderer>();
    if (const QuorvEngine::Renderer* renderer = m_renderer.get())
        if (const QuorvEngine::Material* shared = renderer->sharedMaterial())
            m_farColor = shared->GetColor("_Color");
}

void ColorFade::Update()
{
    const QuorvEngine::Camera* camera = BrimorMainCamera::main();
    QuorvEngine::Renderer* renderer = m_renderer.get();
    if (camera == nullptr || renderer == nullptr)
        return;
    const float distance = QuorvEngine::Vector3::Distance(camera->transform()->position(), transform()->position());
    const float w = DistanceFadeWeight(distance, m_fadeStart, m_fadeEnd);
    // Weight 0 gives the near color and 1 the far one: a channel of 0.2 near and 1.0 far is 0.4 at
    // a weight of 0.25. The tint goes to the renderer's own material, so other objects wearing the
    // shared one keep their color.
    if (QuorvEngine::Material* own = renderer->material())
        own->SetColor("_Color", m_nearColor + (m_farColor - m_nearColor) * w);
}
