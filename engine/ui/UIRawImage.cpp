/*
 * Fills a widget's geometry with one textured quad, or with geometry its owner has written. The
 * setters mark the widget changed only when something differs, and OnFill() then builds from the
 * stored state. Tint, alpha, rectangle and draw region come from the base widget.
 */
#include "engine/ui/UIRawImage.h"

#include "engine/assets/AssetObjects.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderTexture.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(UIRawImage, "QuorvEngine.UIRawImage", UIWidget)
{
    // Asset references are set as fields; a widget fills itself anew when it is enabled.
    type.Field("mainTexture", &UIRawImage::m_texture);
    type.Field("material", &UIRawImage::m_material);
    type.Property("fillAmount", &UIRawImage::fillAmount, &UIRawImage::SetFillAmount);
    type.Field("fillGeometry", &UIRawImage::fillGeometry);
}

void UIRawImage::SetMainTexture(Object* texture)
{
    if (texture == m_texture.get())
        return;
    m_texture = texture;
    MarkAsChanged();
}

void UIRawImage::SetMaterial(Material* material)
{
    if (material == m_material.get())
        return;
    m_material = material;
    MarkAsChanged();
}

void UIRawImage::SetFillAmount(float amount)
{
    // Clamped before the comparison, so asking for 1.5 on a full image changes nothing.
    amount = Mathf::Clamp01(amount);
    if (amount == m_fillAmount)
        return;
    m_fillAmount = amount;
    MarkAsChanged();
}

void UIRawImage::MakePixelPerfect()
{
    // The base runs first so that a known texture size has the last word; with no texture, or
    // another kind of object, the base's result stands.
    UIWidget::MakePixelPerfect();
    if (const auto* t = dynamic_cast<const Texture2D*>(m_texture.get()))
        SetDimensions(t->width, t->height);
    else if (const auto* r = dynamic_cast<const RenderTexture*>(m_texture.get()))
        SetDimensions(r->width(), r->height());
}

void UIRawImage::OnFill(UIGeometry& geometry)
{
    // Owner geometry is copied as it is: fill amount, draw region and widget colour are not
    // applied to it.
    if (!fillGeometry)
    {
        geometry.verts = m_ownGeometry.verts;
        geometry.uvs = m_ownGeometry.uvs;
        geometry.cols = m_ownGeometry.cols;
        return;
    }
    if (m_fillAmount <= 0.0f)
        return;
    Color color = this->color();
    color.a = finalAlpha();
    const Vector4 d = drawingDimensions();
    const Vector4 region = drawRegion();
    Vector2 v0(d.x, d.y), v1(d.z, d.w);
    Vector2 u0(region.x, region.y), u1(region.z, region.w);
    // Position and texture coordinate are cut by the same fraction, so the image is cropped, not
    // squeezed: x from -100 to 100 at 0.25 ends at -50, with u ending at 0.25 for a full region.
    v1.x = v0.x + (v1.x - v0.x) * m_fillAmount;
    u1.x = u0.x + (u1.x - u0.x) * m_fillAmount;
    geometry.AddQuad(v0, v1, u0, u1, color);
}

}  // namespace QuorvEngine
