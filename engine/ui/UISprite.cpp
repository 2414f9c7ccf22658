/*
 * Turns a named atlas sprite into widget geometry, either as one stretched quad or as a grid of up
 * to nine quads that keeps the borders' size. The setters store a value and call MarkAsChanged
 * when it differs from the held one; OnFill reads that state and looks the sprite up by name
 * again. When the lookup gives null, OnFill adds nothing and MakePixelPerfect does no more than
 * its base call.
 */
#include "engine/ui/UISprite.h"

#include <algorithm>

#include "engine/assets/AssetObjects.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UIAtlas.h"

namespace QuorvEngine {

QUORV_REGISTER_ENUM(UISprite::Type, "QuorvEngine.UISprite+Type")
{
    type.Add("Simple", UISprite::Type::Simple).Add("Sliced", UISprite::Type::Sliced);
}

QUORV_REGISTER_TYPE(UISprite, "QuorvEngine.UISprite", UIWidget)
{
    // Asset references are set as fields; a widget fills itself anew when it is enabled.
    type.Field("atlas", &UISprite::m_atlas);
    type.Property("spriteName", &UISprite::spriteName, &UISprite::SetSpriteName);
    type.Property("type", &UISprite::type, &UISprite::SetType);
    type.Property("fillAmount", &UISprite::fillAmount, &UISprite::SetFillAmount);
}

void UISprite::SetAtlas(UIAtlas* atlas)
{
    if (atlas == m_atlas.get())
        return;
    m_atlas = atlas;
    MarkAsChanged();
}

void UISprite::SetSpriteName(std::string_view name)
{
    if (name == m_spriteName)
        return;
    m_spriteName.assign(name);
    MarkAsChanged();
}

// Searched anew on each call, so no sprite pointer is kept across an atlas or name change. A
// non-null result also proves m_atlas is set, which lets the code below use m_atlas without its
// own check.
const UISpriteData* UISprite::GetAtlasSprite() const
{
    const UIAtlas* a = m_atlas.get();
    return a != nullptr ? a->GetSprite(m_spriteName) : nullptr;
}

void UISprite::SetType(Type value)
{
    if (value == m_type)
        return;
    m_type = value;
    MarkAsChanged();
}

void UISprite::SetFillAmount(float amount)
{
    // Clamping comes before the comparison: at 1, a request for 1.5 becomes 1 and counts as no
    // change.
    amount = Mathf::Clamp01(amount);
    if (amount == m_fillAmount)
        return;
    m_fillAmount = amount;
    MarkAsChanged();
}

Material* UISprite::material() const
{
    const UIAtlas* a = m_atlas.get();
    return a != nullptr ? a->spriteMaterial() : nullptr;
}

Object* UISprite::mainTexture() const
{
    const UIAtlas* a = m_atlas.get();
    return a != nullptr ? a->texture() : nullptr;
}

void UISprite::MakePixelPerfect()
{
    UIWidget::MakePixelPerfect();
    const UISpriteData* sprite = GetAtlasSprite();
    if (sprite == nullptr)
        return;
    const float scale = m_atlas->pixelSize;
    const int32_t w = Mathf::RoundToInt(scale * static_cast<float>(sprite->width + sprite->paddingLeft + sprite->paddingRight));
    const int32_t h = Mathf::RoundToInt(scale * static_cast<float>(sprite->height + sprite->paddingBottom + sprite->paddingTop));
    // Keeping a ratio, the natural size sets the ratio and the leading side.
    if (keepAspectRatio() != AspectRatioSource::Free && h > 0)
        aspectRatio = static_cast<float>(w) / static_cast<float>(h);
    if (keepAspectRatio() == AspectRatioSource::BasedOnHeight)
        SetHeight(h);
    else if (keepAspectRatio() == AspectRatioSource::BasedOnWidth)
        SetWidth(w);
    else
        SetDimensions(w, h);
}

void UISprite::OnFill(UIGeometry& geometry)
{
    const UISpriteData* sprite = GetAtlasSprite();
    if (sprite == nullptr)
        return;
    Color color = this->color();
    color.a = finalAlpha();
    // A sliced sprite without borders has nothing to keep, so it takes the single-quad path below.
    if (m_type == Type::Sliced && sprite->hasBorder())
    {
        FillSliced(geometry, *sprite, color);
        return;
    }
    const Vector4 d = drawingDimensions();
    const Rect uv = m_atlas->GetUVRect(*sprite);
    // Paddings are empty space around the trimmed sprite: the quad leaves them out.
    const float fullW = static_cast<float>(sprite->width + sprite->paddingLeft + sprite->paddingRight);
    const float fullH = static_cast<float>(sprite->height + sprite->paddingBottom + sprite->paddingTop);
    // Widget units per sprite pixel, paddings counted. A 20 wide sprite with paddings 4 and 8
    // drawn 64 wide gives 64 / 32 = 2, so the quad starts 8 in and ends 16 before the right edge:
    // 40 wide.
    const float sx = (d.z - d.x) / fullW;
    const float sy = (d.w - d.y) / fullH;
    Vector2 v0(d.x + static_cast<float>(sprite->paddingLeft) * sx, d.y + static_cast<float>(sprite->paddingBottom) * sy);
    Vector2 v1(d.z - static_cast<float>(sprite->paddingRight) * sx, d.w - static_cast<float>(sprite->paddingTop) * sy);
    Vector2 u0(uv.xMin(), uv.yMin());
    Vector2 u1(uv.xMax(), uv.yMax());
    if (m_fillAmount < 1.0f)
    {
        if (m_fillAmount <= 0.0f)
            return;
        // Position and texture are cut by the same share, so the picture is cropped and not
        // squeezed: at 0.25 a quad from 10 to 50 ends at 20 and shows the left quarter of its UVs.
        v1.x = v0.x + (v1.x - v0.x) * m_fillAmount;
        u1.x = u0.x + (u1.x - u0.x) * m_fillAmount;
    }
    geometry.AddQuad(v0, v1, u0, u1, color);
}

void UISprite::FillSliced(UIGeometry& geometry, const UISpriteData& sprite, const Color& color)
{
    const Vector4 d = drawingDimensions();
    const Rect uv = m_atlas->GetUVRect(sprite);
    const float scale = m_atlas->pixelSize;
    // Borders shrink together when the widget is smaller than both of them.
    const float bl = static_cast<float>(sprite.borderLeft) * scale, br = static_cast<float>(sprite.borderRight) * scale;
    const float bb = static_cast<float>(sprite.borderBottom) * scale, bt = static_cast<float>(sprite.borderTop) * scale;
    // Borders of 10 and 10 in a width of 15 give 15 / 20 = 0.75, so the column edges fall at 0,
    // 7.5, 7.5 and 15 and the middle column has no width. The 1e-6 floor keeps an axis without
    // borders from dividing by zero.
    const float fx = std::min(1.0f, (d.z - d.x) / std::max(bl + br, 1e-6f));
    const float fy = std::min(1.0f, (d.w - d.y) / std::max(bb + bt, 1e-6f));
    const float xs[4] = {d.x, d.x + bl * fx, d.z - br * fx, d.z};
    const float ys[4] = {d.y, d.y + bb * fy, d.w - bt * fy, d.w};
    const float uw = sprite.width > 0 ? uv.width / static_cast<float>(sprite.width) : 0.0f;
    const float vh = sprite.height > 0 ? uv.height / static_cast<float>(sprite.height) : 0.0f;
    // The texture cuts use the unscaled border pixels and ignore fx and fy, so a shrunken border
    // still shows its whole texture.
    const float us[4] = {uv.xMin(), uv.xMin() + static_cast<float>(sprite.borderLeft) * uw, uv.xMax() - static_cast<float>(sprite.borderRight) * uw, uv.xMax()};
    const float vs[4] = {uv.yMin(), uv.yMin() + static_cast<float>(sprite.borderBottom) * vh, uv.yMax() - static_cast<float>(sprite.borderTop) * vh, uv.yMax()};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
        {
            // A zero border or a squeezed-out middle can leave a cell without area; it adds no
            // quad.
            if (xs[column] == xs[column + 1] || ys[row] == ys[row + 1])
                continue;
            geometry.AddQuad(Vector2(xs[column], ys[row]), Vector2(xs[column + 1], ys[row + 1]), Vector2(us[column], vs[row]),
                             Vector2(us[column + 1], vs[row + 1]), color);
        }
}

}  // namespace QuorvEngine
