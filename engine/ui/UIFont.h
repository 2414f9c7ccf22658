#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <simdjson.h>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"

namespace QuorvEngine {

class AssetBundle;
class Font;
class UIAtlas;

// One character of a bitmap font: its rectangle in the font's texture (pixels from the top-left of
// the font's region), where it is drawn from the pen (offsets, y downwards from the line top), how far
// it moves the pen, the colour channel it lives in (15 for all), and kerning after previous characters.
struct BMGlyph
{
    int32_t index = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    int32_t advance = 0;
    int32_t channel = 15;
    // Pairs of (previous character, amount).
    std::vector<int32_t> kerning;

    // The kerning after previous; 0 when the table has none.
    int32_t GetKerning(int32_t previous) const;
};

// A character sequence drawn as a picture (an emoticon, a button glyph).
struct BMSymbol
{
    std::string sequence;  // UTF-8
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    int32_t advance = 0;
};

// The toolkit's bitmap font: a glyph table over a texture (its own, or a region of an atlas sprite),
// read from a ".font.json" manifest:
//   {"size": 24, "baseOffset": 19, "width": 256, "height": 256,
//    "texture": "MenuFontTex" | "atlas": "MenuAtlas", "sprite": "menufont",
//    "material": "MenuFontMat", "shader": "Unlit/Transparent Colored",
//    "replacement": "OtherFont", "dynamicFont": "Arial",
//    "glyphs": [{"id": 65, "x": 0, "y": 0, "width": 14, "height": 17, "offsetX": 0, "offsetY": 2,
//                "advance": 15, "channel": 15, "kerning": [[86, -2]]}],
//    "symbols": [{"sequence": ":)", "x": 0, "y": 0, "width": 20, "height": 20, "offsetX": 0,
//                 "offsetY": 0, "advance": 22}]}
// A font with a replacement answers every query as the last font of its replacement chain.
class UIFont final : public Object
{
    QUORV_TYPE(UIFont, Object)

public:
    // The last font of the replacement chain (this one without a replacement).
    const UIFont& resolved() const;
    UIFont* replacement() const { return m_replacement.get(); }
    // Refuses (with an engine log line) a replacement that would lead back to this font.
    bool SetReplacement(UIFont* font);

    int32_t size() const { return resolved().m_size; }
    int32_t baseOffset() const { return resolved().m_baseOffset; }
    // The region of the texture the glyph table covers, in texture coordinates, and the texture's size.
    Rect uvRect() const;
    int32_t texWidth() const { return resolved().m_texWidth; }
    int32_t texHeight() const { return resolved().m_texHeight; }
    Material* material() const { return resolved().m_material.get(); }
    Texture2D* texture() const;
    UIAtlas* atlas() const;
    // Shaders told by name: colours premultiplied by alpha, glyphs packed in colour channels.
    bool premultipliedAlphaShader() const;
    bool packedFontShader() const;
    // The font drawn by a dynamic font instead of the glyph table, when set.
    Font* dynamicFont() const;
    bool isDynamic() const { return dynamicFont() != nullptr; }
    bool hasGlyphData() const { return !resolved().m_glyphs.empty(); }
    bool hasSymbols() const { return !resolved().m_symbols.empty(); }

    const BMGlyph* GetGlyph(uint32_t ch) const;
    // The longest symbol whose sequence starts at offset of the UTF-8 text, or none.
    const BMSymbol* MatchSymbol(std::string_view text, size_t offset) const;
    const std::vector<BMSymbol>& symbols() const { return resolved().m_symbols; }

    // Adds or replaces a glyph or a symbol (tools and tests build fonts in code this way).
    void SetGlyph(uint32_t ch, const BMGlyph& glyph) { m_glyphs[ch] = glyph; }
    void AddSymbol(BMSymbol symbol) { m_symbols.push_back(std::move(symbol)); }
    void SetSize(int32_t size) { m_size = size; }
    void SetTexture(Texture2D* texture);

    // Null, with an engine log line, for a manifest without a positive size or with no glyph table, a
    // symbol list or a dynamic font; damaged glyphs and symbols are reported and skipped.
    static std::unique_ptr<UIFont> Read(simdjson::dom::element root, std::string_view file, AssetBundle* bundle);

private:
    int32_t m_size = 16;
    int32_t m_baseOffset = 0;
    int32_t m_texWidth = 0;
    int32_t m_texHeight = 0;
    std::unordered_map<uint32_t, BMGlyph> m_glyphs;
    std::vector<BMSymbol> m_symbols;
    Ref<Texture2D> m_texture;
    Ref<UIAtlas> m_atlas;
    std::string m_spriteName;
    Ref<Material> m_material;
    Ref<UIFont> m_replacement;
    Ref<Font> m_dynamicFont;
};

}  // namespace QuorvEngine
