/*
 * Copies damage, indent and frame to two materials, comparing each with the value last sent so
 * that an unchanged one costs no write. Start sends all three without comparing, which brings the
 * materials in line before Update looks for changes.
 */
#include "effects/WindshieldController.h"

#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(WindshieldController, "WindshieldController", QuorvEngine::Component)
{
    using C = WindshieldController;
    type.Field("m_windshieldMaterial", &C::m_windshieldMaterial);
    type.Field("m_innerWindshieldMaterial", &C::m_innerWindshieldMaterial);
    type.Field("m_damage", &C::m_damage);
    type.Field("m_indent", &C::m_indent);
    type.Field("m_damageFrame", &C::m_damageFrame);
    type.Array("m_diffuseAnim", &C::m_diffuseAnim);
    type.Array("m_normalAnim", &C::m_normalAnim);
    type.Array("m_specAnim", &C::m_specAnim);
}

namespace {

// Entry i of a texture list, none past its end: the three lists may be authored unevenly.
QuorvEngine::Texture2D* Entry(const std::vector<QuorvEngine::Ref<QuorvEngine::Texture2D>>& textures, size_t i)
{
    // A null entry is still set on the material, so a short list clears that texture instead of
    // leaving the last frame's.
    return i < textures.size() ? textures[i].get() : nullptr;
}

}  // namespace

void WindshieldController::SetFloat(const char* name, float value) const
{
    for (QuorvEngine::Material* material : {m_windshieldMaterial.get(), m_innerWindshieldMaterial.get()})
        if (material != nullptr)
            material->SetFloat(name, value);
}

void WindshieldController::ShowFrame(int32_t frame)
{
    // m_previousFrame is not touched here, so Update keeps asking while the frame differs from it.
    if (m_diffuseAnim.empty())
        return;
    const int32_t count = static_cast<int32_t>(m_diffuseAnim.size());
    // Wraps both ways, as % keeps the sign in C++. With 4 textures, frame 5 gives 1, and frame -1
    // gives -1, then 3, then 3.
    const size_t i = static_cast<size_t>(((frame % count) + count) % count);
    for (QuorvEngine::Material* material : {m_windshieldMaterial.get(), m_innerWindshieldMaterial.get()})
        if (material != nullptr)
        {
            material->SetTexture("_MainTex", Entry(m_diffuseAnim, i));
            material->SetTexture("_BumpMap", Entry(m_normalAnim, i));
            material->SetTexture("_SpecGlossMap", Entry(m_specAnim, i));
        }
    // Keeps the frame as asked, not the wrapped index. Were 1 stored for frame 5, Update would
    // find a difference and set the textures every frame.
    m_previousFrame = frame;
}

void WindshieldController::Start()
{
    SetFloat("_Damage", m_damage);
    SetFloat("_Indent", m_indent);
    m_previousDamage = m_damage;
    m_previousIndent = m_indent;
    ShowFrame(m_damageFrame);
}

void WindshieldController::Update()
{
    // An exact float test is enough, because the previous value is a plain copy.
    if (m_damage != m_previousDamage)
    {
        SetFloat("_Damage", m_damage);
        m_previousDamage = m_damage;
    }
    if (m_indent != m_previousIndent)
    {
        SetFloat("_Indent", m_indent);
        m_previousIndent = m_indent;
    }
    if (m_damageFrame != m_previousFrame)
        ShowFrame(m_damageFrame);
}
