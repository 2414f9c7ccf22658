#pragma once

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIWidget.h"

namespace QuorvEngine {

// A widget showing one sprite of an atlas: stretched whole (simple) or with its borders kept (sliced).
// A fill amount below 1 shows that fraction of it from the left.
class UISprite : public UIWidget
{
    QUORV_TYPE(UISprite, UIWidget)

public:
    enum class Type : int32_t
    {
        Simple = 0,
        Sliced = 1,
    };
    QUORV_DECLARE_NESTED_TYPE(Type)

    UIAtlas* atlas() const { return m_atlas.get(); }
    void SetAtlas(UIAtlas* atlas);
    const std::string& spriteName() const { return m_spriteName; }
    // Kept in place: a name set again, or one that fits the text already held, allocates nothing.
    void SetSpriteName(std::string_view name);
    // The sprite the name finds in the atlas, or none.
    const UISpriteData* GetAtlasSprite() const;

    Type type() const { return m_type; }
    void SetType(Type type);
    float fillAmount() const { return m_fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);

    Material* material() const override;
    Object* mainTexture() const override;
    // The sprite's own size, its paddings included, times the atlas's pixel size.
    void MakePixelPerfect() override;

protected:
    void OnFill(UIGeometry& geometry) override;

private:
    void FillSliced(UIGeometry& geometry, const UISpriteData& sprite, const Color& color);

    Ref<UIAtlas> m_atlas;
    std::string m_spriteName;
    Type m_type = Type::Simple;
    float m_fillAmount = 1.0f;
};

}  // namespace QuorvEngine
