/*
 * Copies the groups of values whose override flag is set into the shader properties of the listed
 * materials. The flags are independent of each other, and a cleared one leaves the material's
 * property as it is; it does not restore an earlier value.
 */
#include "effects/SmokeVolumeManager.h"

#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(SmokeVolumeManager, "SmokeVolumeManager", QuorvEngine::Component)
{
    using C = SmokeVolumeManager;
    type.Array("m_materialsToApplyTo", &C::m_materialsToApplyTo);
    type.Field("m_overrideRim", &C::m_overrideRim);
    type.Field("m_rimScale", &C::m_rimScale);
    type.Field("m_rimPower", &C::m_rimPower);
    type.Field("m_overrideSoftParticles", &C::m_overrideSoftParticles);
    type.Field("m_softParticlesFactor", &C::m_softParticlesFactor);
    type.Field("m_overrideScrollSpeed", &C::m_overrideScrollSpeed);
    type.Field("m_scrollSpeed", &C::m_scrollSpeed);
    type.Field("m_overrideFasdeDistances", &C::m_overrideFasdeDistances);
    type.Field("m_fadeStartEnd", &C::m_fadeStartEnd);
    type.Field("m_overrideTiling", &C::m_overrideTiling);
    type.Field("m_tiling", &C::m_tiling);
}

void SmokeVolumeManager::ApplyValues() const
{
    for (const QuorvEngine::Ref<QuorvEngine::Material>& ref : m_materialsToApplyTo)
    {
        QuorvEngine::Material* material = ref.get();
        // Empty slots in the list are passed over, and the materials after them still get their
        // values.
        if (material == nullptr)
            continue;
        // One flag covers both rim values, so they are written together or not at all.
        if (m_overrideRim)
        {
            material->SetFloat("_RimScale", m_rimScale);
            material->SetFloat("_RimPow", m_rimPower);
        }
        if (m_overrideScrollSpeed)
            material->SetVector("_ScrollSpeed", m_scrollSpeed);
        if (m_overrideSoftParticles)
            material->SetFloat("_InvFade", m_softParticlesFactor);
        if (m_overrideFasdeDistances)
            material->SetVector("_FadeDistance", QuorvEngine::Vector4(m_fadeStartEnd.x, m_fadeStartEnd.y, 0.0f, 0.0f));
        // With the default settings this is the one write made: _TexTile becomes (0.5, 0.5, 0.5,
        // 0).
        if (m_overrideTiling)
            material->SetVector("_TexTile", QuorvEngine::Vector4(m_tiling.x, m_tiling.y, m_tiling.z, 0.0f));
    }
}
