/*
 * Builds a sprite atlas from a parsed manifest and answers lookups on it by name, by prefix and as
 * texture coordinates. Read collects the valid sprites first, then resolves the material and the
 * texture, and joins the two at the end, so the atlas it returns has a material even when the
 * manifest's one fails to load. The atlas and its material must agree on the texture, which is why
 * SetTexture updates both.
 */
#include "engine/ui/UIAtlas.h"

#include <algorithm>

#include "engine/assets/AssetManifests.h"
#include "engine/assets/AssetObjects.h"
#include "engine/assets/JsonValues.h"
#include "engine/platform/Debug.h"
#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(UIAtlas, "QuorvEngine.UIAtlas", Object) { type.Field("pixelSize", &UIAtlas::pixelSize); }

namespace {

// Four whole numbers (left, bottom, right, top); false when absent or damaged.
bool ReadSides(simdjson::dom::element e, std::string_view key, int32_t (&out)[4])
{
    float v[4];
    if (!JsonFloatsAt(e, key, v, 4))
        return false;
    // Written as a negated range test so that NaN fails too. A fraction is cut off, so 3.7 becomes
    // 3. On failure out may be partly filled, so callers use it on true alone.
    for (int i = 0; i < 4; ++i)
    {
        if (!(v[i] >= 0 && v[i] < 65536))
            return false;
        out[i] = static_cast<int32_t>(v[i]);
    }
    return true;
}

}  // namespace

void UIAtlas::SetTexture(Texture2D* texture)
{
    m_texture = texture;
    if (Material* m = m_material.get())
        m->SetMainTexture(texture);
}

bool UIAtlas::premultipliedAlpha() const
{
    const Material* m = m_material.get();
    return m != nullptr && m->shader.find("Premultiplied") != std::string::npos;
}

// A linear search where the first of two equal names wins. The pointer refers into sprites, so
// adding or removing sprites can leave it dangling.
const UISpriteData* UIAtlas::GetSprite(std::string_view name) const
{
    for (const UISpriteData& sprite : sprites)
        if (sprite.name == name)
            return &sprite;
    return nullptr;
}

std::vector<std::string> UIAtlas::GetListOfSprites(std::string_view prefix) const
{
    std::vector<std::string> names;
    for (const UISpriteData& sprite : sprites)
        if (std::string_view(sprite.name).substr(0, prefix.size()) == prefix)
            names.push_back(sprite.name);
    std::sort(names.begin(), names.end());
    return names;
}

// Sprite y counts down from the top while texture coordinates count up, so the bottom edge is y +
// height taken from 1. In a 256x256 texture, x 64, y 0, width 128, height 64 gives Rect(0.25,
// 0.75, 0.5, 0.25).
Rect UIAtlas::GetUVRect(const UISpriteData& sprite) const
{
    const Texture2D* t = m_texture.get();
    if (t == nullptr || t->width <= 0 || t->height <= 0)
        return Rect();
    const auto w = static_cast<float>(t->width);
    const auto h = static_cast<float>(t->height);
    return Rect(static_cast<float>(sprite.x) / w, 1.0f - static_cast<float>(sprite.y + sprite.height) / h,
                static_cast<float>(sprite.width) / w, static_cast<float>(sprite.height) / h);
}

std::unique_ptr<UIAtlas> UIAtlas::Read(simdjson::dom::element root, std::string_view file, AssetBundle* bundle)
{
    simdjson::dom::array list;
    if (root["sprites"].get_array().get(list) != simdjson::SUCCESS)
    {
        Debug::LogError("Atlas " + std::string(file) + ": the manifest has no sprite list");
        return nullptr;
    }
    auto atlas = std::make_unique<UIAtlas>();
    float pixelSize = 1;
    // A zero or negative size is ignored and the field's default of 1 stays.
    if (JsonNumberAt(root, "pixelSize", pixelSize) && pixelSize > 0)
        atlas->pixelSize = pixelSize;
    for (simdjson::dom::element entry : list)
    {
        UISpriteData sprite;
        std::string_view name;
        if (!JsonStringAt(entry, "name", name) || name.empty() || !JsonIntAt(entry, "x", sprite.x) || !JsonIntAt(entry, "y", sprite.y) ||
            !JsonIntAt(entry, "width", sprite.width) || !JsonIntAt(entry, "height", sprite.height) || sprite.x < 0 ||
            sprite.y < 0 || sprite.width <= 0 || sprite.height <= 0)
        {
            Debug::LogError("Atlas " + std::string(file) + ": a sprite needs a name, a position and a positive size; skipped");
            continue;
        }
        sprite.name = std::string(name);
        int32_t sides[4] = {0, 0, 0, 0};
        if (ReadSides(entry, "border", sides))
        {
            // The manifest order is left, bottom, right, top, which differs from the order of the
            // struct's fields.
            sprite.borderLeft = sides[0];
            sprite.borderBottom = sides[1];
            sprite.borderRight = sides[2];
            sprite.borderTop = sides[3];
        }
        if (ReadSides(entry, "padding", sides))
        {
            sprite.paddingLeft = sides[0];
            sprite.paddingBottom = sides[1];
            sprite.paddingRight = sides[2];
            sprite.paddingTop = sides[3];
        }
        atlas->sprites.push_back(std::move(sprite));
    }
    std::string_view name;
    if (JsonStringAt(root, "material", name))
    {
        // The cast also gives null for an asset of another type, so a wrong type is reported the
        // same way as a missing one.
        atlas->m_material = dynamic_cast<Material*>(LoadNamedAsset(bundle, name));
        if (!atlas->m_material)
            Debug::LogError("Atlas " + std::string(file) + ": no material " + std::string(name));
    }
    if (JsonStringAt(root, "texture", name))
    {
        atlas->m_texture = dynamic_cast<Texture2D*>(LoadNamedAsset(bundle, name));
        if (!atlas->m_texture)
            Debug::LogError("Atlas " + std::string(file) + ": no texture " + std::string(name));
    }
    if (!atlas->m_material)
    {
        std::string_view shader = "Unlit/Transparent Colored";
        JsonStringAt(root, "shader", shader);
        atlas->m_material = Material::CreateForShader(shader);
    }
    // This replaces the main texture of a loaded material as well; without a texture the material
    // is left as it is.
    if (atlas->m_texture)
        atlas->m_material->SetMainTexture(atlas->m_texture.get());
    return atlas;
}

}  // namespace QuorvEngine
