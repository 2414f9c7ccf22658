#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <simdjson.h>

#include "engine/core/Object.h"
#include "engine/assets/AssetObjects.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"

namespace QuorvEngine {

class AssetBundle;

// One sprite of an atlas: its rectangle in atlas pixels (from the texture's top-left corner), the
// borders a sliced sprite keeps unstretched and the empty paddings trimmed around it.
struct UISpriteData
{
    std::string name;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t borderLeft = 0;
    int32_t borderRight = 0;
    int32_t borderTop = 0;
    int32_t borderBottom = 0;
    int32_t paddingLeft = 0;
    int32_t paddingRight = 0;
    int32_t paddingTop = 0;
    int32_t paddingBottom = 0;

    bool hasBorder() const { return (borderLeft | borderRight | borderTop | borderBottom) != 0; }
    bool hasPadding() const { return (paddingLeft | paddingRight | paddingTop | paddingBottom) != 0; }
};

// A texture holding many sprites, with the material that draws them. Read from a ".atlas.json"
// manifest:
//   {"texture": "MenuAtlasTex", "material": "MenuAtlasMat", "shader": "Unlit/Transparent Colored",
//    "pixelSize": 1,
//    "sprites": [{"name": "button", "x": 0, "y": 0, "width": 128, "height": 64,
//                 "border": [left, bottom, right, top], "padding": [left, bottom, right, top]}]}
// The texture and material come from the atlas's bundle (or the built-in resources); without a
// material one is made for the shader (by default "Unlit/Transparent Colored") with the texture.
class UIAtlas final : public Object
{
    QUORV_TYPE(UIAtlas, Object)

public:
    std::vector<UISpriteData> sprites;
    float pixelSize = 1.0f;

    Texture2D* texture() const { return m_texture.get(); }
    Material* spriteMaterial() const { return m_material.get(); }
    void SetTexture(Texture2D* texture);
    void SetSpriteMaterial(Material* material) { m_material = material; }
    // Whether the material's shader expects premultiplied colours (its name says "Premultiplied").
    bool premultipliedAlpha() const;

    // The sprite of that name, or none.
    const UISpriteData* GetSprite(std::string_view name) const;
    // Names of the sprites whose names start with prefix, in name order (every sprite for "").
    std::vector<std::string> GetListOfSprites(std::string_view prefix = {}) const;
    // The sprite's rectangle as texture coordinates (0..1, from the bottom); zero without a texture.
    Rect GetUVRect(const UISpriteData& sprite) const;

    // Null, with an engine log line, when the manifest holds no sprite list; damaged sprites are
    // reported and skipped, a missing texture is reported and leaves the atlas without one.
    static std::unique_ptr<UIAtlas> Read(simdjson::dom::element root, std::string_view file, AssetBundle* bundle);

private:
    Ref<Texture2D> m_texture;
    Ref<Material> m_material;
};

}  // namespace QuorvEngine
