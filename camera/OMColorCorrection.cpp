/*
 * Grades the rendered image through two 3D colour tables. OnRenderImage checks support, drops
 * tables marked stale, builds missing ones from the authored or debug strips, then hands the
 * tables, sampling scale and falloff to the material for the final blit. Tables are kept between
 * frames, so strips are converted only on a rebuild.
 */
#include "camera/OMColorCorrection.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Entity.h"
#include "engine/platform/Debug.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/SystemInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Graphics.h"

QUORV_REGISTER_TYPE(OMColorCorrection, "OMColorCorrection", QuorvEngine::ImageEffect)
{
    type.Field("m_debug", &OMColorCorrection::m_debug);
    type.Field("m_falloffStart", &OMColorCorrection::m_falloffStart);
    type.Field("m_falloffWidth", &OMColorCorrection::m_falloffWidth);
    type.Field("m_weight", &OMColorCorrection::m_weight);
}

using QuorvEngine::Color;
using QuorvEngine::Texture3D;

namespace {

Texture3D* MakeTable(int32_t n, std::vector<Color> pixels)
{
    Texture3D* table = QuorvEngine::AssetStore::Instance().AddLoose(std::make_unique<Texture3D>(n, n, n));
    table->wrapMode = QuorvEngine::TextureWrapMode::Clamp;
    table->SetPixels(std::move(pixels));
    return table;
}

}  // namespace

Texture3D* OMColorCorrection::Identity()
{
    constexpr int32_t n = c_identitySize;
    std::vector<Color> pixels(static_cast<size_t>(n * n * n));
    // Red runs fastest, then green, then blue: with n = 16, i = 1, j = 2, k = 3 lands at 1 + 32 +
    // 768 = 801. Dividing by n - 1 makes the last step exactly 1.
    for (int32_t k = 0; k < n; ++k)
        for (int32_t j = 0; j < n; ++j)
            for (int32_t i = 0; i < n; ++i)
                pixels[static_cast<size_t>(i + n * j + n * n * k)] =
                    Color(static_cast<float>(i) / (n - 1), static_cast<float>(j) / (n - 1), static_cast<float>(k) / (n - 1), 1.0f);
    return MakeTable(n, std::move(pixels));
}

Texture3D* OMColorCorrection::Convert(const QuorvEngine::Texture2D& strip, const std::string& name)
{
    const int32_t n = strip.height;
    // The height must be the largest n whose square fits the width: a height of 16 takes widths
    // 256 to 288, and columns from 256 on are not read.
    if (n < 1 || !(n * n <= strip.width && strip.width < (n + 1) * (n + 1)))
    {
        QuorvEngine::Debug::LogWarning("The given 2D texture " + name + " cannot be used as a 3D LUT.");
        return nullptr;
    }
    std::vector<Color> pixels(static_cast<size_t>(n * n * n));
    // Slice k starts at column n * k: for n = 16, entry i = 3, j = 5, k = 2 reads column 35, row
    // 5.
    for (int32_t k = 0; k < n; ++k)
        for (int32_t j = 0; j < n; ++j)
            for (int32_t i = 0; i < n; ++i)
                pixels[static_cast<size_t>(i + n * j + n * n * k)] = strip.GetPixel(i + n * k, j);
    return MakeTable(n, std::move(pixels));
}

Texture3D* OMColorCorrection::Build(const QuorvEngine::Texture2D* strip)
{
    // A refused strip falls back to the identity table, so the shader never reads a missing one.
    Texture3D* table = strip != nullptr ? Convert(*strip, strip->name()) : nullptr;
    return table != nullptr ? table : Identity();
}

void OMColorCorrection::OnRenderImage(QuorvEngine::RenderTexture* source, QuorvEngine::RenderTexture* destination)
{
    const bool supported = CheckSupport(true);
    material = CheckShaderAndCreateMaterial(shader.get(), material.get());
    const bool tables = QuorvEngine::SystemInfo::supports3DTextures();
    if (supported && !tables)
        ReportAutoDisable();
    QuorvEngine::Material* mat = material.get();
    // Without the means to grade, the picture is passed on without the material, so the
    // destination is still written.
    if (!supported || !tables || mat == nullptr)
    {
        QuorvEngine::Graphics::Blit(source, destination);
        return;
    }
    if (!m_cameraOM)
        m_cameraOM = GetComponent<QuorvEngine::Camera>();

    // Flipping m_debug makes both tables stale, since it selects the strips they are built from.
    if (m_debug != m_debugCurrent)
    {
        m_convertNear = true;
        m_convertFar = true;
        m_debugCurrent = m_debug;
    }
    if (m_convertNear)
    {
        m_convertNear = false;
        if (Texture3D* old = near3DLut.get())
            QuorvEngine::AssetStore::Instance().Unload(old);
    }
    if (m_convertFar)
    {
        m_convertFar = false;
        if (Texture3D* old = far3DLut.get())
            QuorvEngine::AssetStore::Instance().Unload(old);
    }
    // A standing table is kept, so a newly assigned near strip is not read until m_convertNear is
    // set or m_debug flips.
    if (!near3DLut)
        near3DLut = Build(m_debug ? m_debugNearLut.get() : m_nearLut.get());
    if (!far3DLut)
        far3DLut = Build(m_debug ? m_debugFarLut.get() : m_farLut.get());

    // Scale and offset map 0..1 onto texel centres: n = 16 gives 0.9375 and 0.03125, so 0 goes to
    // 0.03125 and 1 to 0.96875, the middles of the first and last texels.
    const float n = static_cast<float>(near3DLut->width());
    mat->SetFloat("_Scale", (n - 1.0f) / n);
    mat->SetFloat("_Offset", 1.0f / (2.0f * n));
    mat->SetTexture("_NearLutTex", near3DLut.get());
    mat->SetTexture("_FarLutTex", far3DLut.get());
    const float farClip = m_cameraOM ? m_cameraOM->farClipPlane : 1.0f;
    // Distances become fractions of the far clip distance: a start of 2 with a clip of 1000 gives
    // 0.002. Without a camera they go through undivided.
    m_falloff = QuorvEngine::Vector4(m_falloffStart / farClip, m_falloffWidth / farClip, m_weight, m_falloff.w);
    mat->SetVector("_EffectFalloff", m_falloff);
    const bool linear = QuorvEngine::QualitySettings::activeColorSpace == QuorvEngine::ColorSpace::Linear;
    QuorvEngine::Graphics::Blit(source, destination, mat, linear ? 1 : 0);
}

void OMColorCorrection::OnDisable()
{
    // OnRenderImage asks for the material again before using it, so it can be released while the
    // effect is off.
    if (QuorvEngine::Material* mat = material.get())
        QuorvEngine::AssetStore::Instance().Unload(mat);
}

void OMColorCorrection::OnDestroy()
{
    if (Texture3D* table = near3DLut.get())
        QuorvEngine::AssetStore::Instance().Unload(table);
}
