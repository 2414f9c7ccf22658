/*
 * Passes a keyed soft-particle factor and colour on to a material. Awake reads the starting values
 * from the renderer's material, Start writes the current ones back, and Update then writes a value
 * only when it differs from the one last written.
 */
#include "effects/GlowController.h"

#include "engine/core/Entity.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Renderer.h"

QUORV_REGISTER_TYPE(GlowController, "GlowController", QuorvEngine::Component)
{
    type.Field("m_glowMaterial", &GlowController::m_glowMaterial);
    type.Property("softParticleFactor", &GlowController::softParticleFactor, &GlowController::SetSoftParticleFactor);
    type.Property("color", &GlowController::color, &GlowController::SetColor);
}

namespace {

constexpr const char* c_invFade = "_InvFade";
constexpr const char* c_color = "_Color";

// Compares the squared distance, so colours closer than 0.00001 count as equal. One byte step in a
// channel is about 0.0039, far above that, and is noticed.
bool ColorChanged(const QuorvEngine::Color& a, const QuorvEngine::Color& b)
{
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da >= 1e-10f;
}

}  // namespace

void GlowController::Awake()
{
    QuorvEngine::Renderer* renderer = GetComponent<QuorvEngine::Renderer>();
    if (renderer == nullptr)
        return;
    m_glowMaterial = renderer->material();
    if (QuorvEngine::Material* material = m_glowMaterial.get())
    {
        m_softParticleFactor = material->GetFloat(c_invFade);
        m_color = material->GetColor(c_color);
    }
}

void GlowController::Start()
{
    QuorvEngine::Material* material = m_glowMaterial.get();
    if (material == nullptr)
        return;
    // Written without a comparison, so a value set between Awake and Start reaches the material,
    // and the previous values start out in step with it.
    material->SetFloat(c_invFade, m_softParticleFactor);
    material->SetColor(c_color, m_color);
    m_previousSoftParticleFactor = m_softParticleFactor;
    m_previousColor = m_color;
}

void GlowController::Update()
{
    QuorvEngine::Material* material = m_glowMaterial.get();
    if (material == nullptr)
        return;
    if (m_softParticleFactor != m_previousSoftParticleFactor)
    {
        material->SetFloat(c_invFade, m_softParticleFactor);
        m_previousSoftParticleFactor = m_softParticleFactor;
    }
    if (ColorChanged(m_color, m_previousColor))
    {
        material->SetColor(c_color, m_color);
        m_previousColor = m_color;
    }
}
