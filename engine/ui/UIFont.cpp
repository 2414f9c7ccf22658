/*
 * Reads bitmap fonts from JSON manifests and answers glyph, symbol, texture and material queries
 * about them. Read builds a font in a fixed order: metrics and tables first, then the fonts it
 * refers to, then material and texture, because later steps depend on what earlier ones found.
 * Queries go through resolved(), so a font with a replacement reports the data of the last font in
 * the chain, while setters write to the font they are called on. SetReplacement keeps that chain
 * free of loops, which resolved() relies on to finish.
 */
#include "engine/ui/UIFont.h"

#include "engine/assets/AssetManifests.h"
#include "engine/assets/JsonValues.h"
#include "engine/platform/Debug.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Font.h"
#include "engine/ui/UIAtlas.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(UIFont, "QuorvEngine.UIFont", Object) {}

// Kerning is a flat list of pairs, so the scan moves two entries at a time: with {86, -2}, a
// previous character of 86 gives -2. The first matching pair wins.
int32_t BMGlyph::GetKerning(int32_t previous) const
{
    // Testing i + 1 keeps the amount in range for an empty list or one with an unpaired last
    // entry.
    for (size_t i = 0; i + 1 < kerning.size(); i += 2)
        if (kerning[i] == previous)
            return kerning[i + 1];
    return 0;
}

// Follows the chain anew on each call, so a change to a replacement further along takes effect at
// once.
const UIFont& UIFont::resolved() const
{
    const UIFont* font = this;
    // SetReplacement refuses cycles, so the walk ends.
    while (const UIFont* next = font->m_replacement.get())
        font = next;
    return *font;
}

// Passing null removes the replacement; a refused font leaves the present one in place.
bool UIFont::SetReplacement(UIFont* font)
{
    // Walks the candidate's own chain, starting with the candidate itself, so a font is also
    // refused as its own replacement. If A already leads to B, B cannot take A.
    for (const UIFont* f = font; f != nullptr; f = f->m_replacement.get())
        if (f == this)
        {
            Debug::LogError("UIFont " + name() + ": " + font->name() + " leads back to this font and cannot replace it");
            return false;
        }
    m_replacement = font;
    return true;
}

UIAtlas* UIFont::atlas() const { return resolved().m_atlas.get(); }

Font* UIFont::dynamicFont() const { return resolved().m_dynamicFont.get(); }

// An atlas takes precedence over the font's own texture, which is not consulted while an atlas is
// set.
Texture2D* UIFont::texture() const
{
    const UIFont& font = resolved();
    if (const UIAtlas* a = font.m_atlas.get())
        return a->texture();
    return font.m_texture.get();
}

// Changes this font itself, even when a replacement answers its queries.
void UIFont::SetTexture(Texture2D* texture)
{
    m_texture = texture;
    // Clearing the texture keeps the last known size, so texWidth() and texHeight() do not drop to
    // zero.
    if (texture != nullptr)
    {
        m_texWidth = texture->width;
        m_texHeight = texture->height;
    }
    if (Material* m = m_material.get())
        m->SetMainTexture(texture);
}

// Gives the atlas sprite's rectangle when the sprite is found; otherwise the glyph table is taken
// to cover the whole texture.
Rect UIFont::uvRect() const
{
    const UIFont& font = resolved();
    if (const UIAtlas* a = font.m_atlas.get())
        if (const UISpriteData* sprite = a->GetSprite(font.m_spriteName))
            return a->GetUVRect(*sprite);
    return Rect(0, 0, 1, 1);
}

// Decided by a case-sensitive search of the resolved material's shader name; a font without a
// material answers false.
bool UIFont::premultipliedAlphaShader() const
{
    const Material* m = material();
    return m != nullptr && m->shader.find("Premultiplied") != std::string::npos;
}

bool UIFont::packedFontShader() const
{
    const Material* m = material();
    return m != nullptr && m->shader.find("Packed") != std::string::npos;
}

// The pointer refers to the resolved font's own table: it stays valid while further glyphs are
// added, but SetGlyph for the same character overwrites what it points to.
const BMGlyph* UIFont::GetGlyph(uint32_t ch) const
{
    const UIFont& font = resolved();
    auto found = font.m_glyphs.find(ch);
    return found == font.m_glyphs.end() ? nullptr : &found->second;
}

// Tries every symbol and keeps the longest match: with ":)" and ":))" defined, the text ":))"
// gives the second. The pointer goes into a vector, so a later AddSymbol may invalidate it.
const BMSymbol* UIFont::MatchSymbol(std::string_view text, size_t offset) const
{
    const BMSymbol* best = nullptr;
    // The offset counts bytes, not characters. This test must precede substr, which throws for an
    // offset past the end.
    if (offset >= text.size())
        return nullptr;
    const std::string_view rest = text.substr(offset);
    // The strict length comparison means that of two symbols with the same sequence the one added
    // first wins.
    for (const BMSymbol& symbol : resolved().m_symbols)
        if (!symbol.sequence.empty() && rest.substr(0, symbol.sequence.size()) == symbol.sequence &&
            (best == nullptr || symbol.sequence.size() > best->sequence.size()))
            best = &symbol;
    return best;
}

namespace {

// Stops at the first missing or negative value, possibly with some outputs already written, so
// callers drop the entry on false. Zero width or height is accepted, which allows a glyph that
// only moves the pen.
bool ReadRectangle(simdjson::dom::element e, int32_t& x, int32_t& y, int32_t& w, int32_t& h)
{
    return JsonIntAt(e, "x", x) && JsonIntAt(e, "y", y) && JsonIntAt(e, "width", w) && JsonIntAt(e, "height", h) && x >= 0 &&
           y >= 0 && w >= 0 && h >= 0;
}

}  // namespace

std::unique_ptr<UIFont> UIFont::Read(simdjson::dom::element root, std::string_view file, AssetBundle* bundle)
{
    auto font = std::make_unique<UIFont>();
    const std::string where = "Font " + std::string(file);
    if (!JsonIntAt(root, "size", font->m_size) || font->m_size <= 0)
    {
        Debug::LogError(where + ": the manifest needs a positive size");
        return nullptr;
    }
    JsonIntAt(root, "baseOffset", font->m_baseOffset);
    simdjson::dom::array list;
    if (root["glyphs"].get_array().get(list) == simdjson::SUCCESS)
        for (simdjson::dom::element entry : list)
        {
            BMGlyph glyph;
            // The id must lie in the Unicode code point range, which also makes the later cast to
            // an unsigned key lossless.
            if (!JsonIntAt(entry, "id", glyph.index) || glyph.index < 0 || glyph.index > 0x10FFFF ||
                !ReadRectangle(entry, glyph.x, glyph.y, glyph.width, glyph.height))
            {
                Debug::LogError(where + ": a glyph needs an id and a rectangle; skipped");
                continue;
            }
            JsonIntAt(entry, "offsetX", glyph.offsetX);
            JsonIntAt(entry, "offsetY", glyph.offsetY);
            JsonIntAt(entry, "advance", glyph.advance);
            JsonIntAt(entry, "channel", glyph.channel);
            simdjson::dom::array pairs;
            if (entry["kerning"].get_array().get(pairs) == simdjson::SUCCESS)
                for (simdjson::dom::element pair : pairs)
                {
                    float v[2];
                    // Pairs are read as floats; the range checks keep both casts to int32_t
                    // defined, and fractions are cut towards zero. A pair that fails is dropped
                    // without a log line, and the glyph is kept.
                    if (JsonFloats(pair, v, 2) && v[0] >= 0 && v[0] <= 0x10FFFF && v[1] > -65536 && v[1] < 65536)
                    {
                        glyph.kerning.push_back(static_cast<int32_t>(v[0]));
                        glyph.kerning.push_back(static_cast<int32_t>(v[1]));
                    }
                }
            // A later entry with the same id replaces the earlier one.
            font->m_glyphs[static_cast<uint32_t>(glyph.index)] = std::move(glyph);
        }
    if (root["symbols"].get_array().get(list) == simdjson::SUCCESS)
        for (simdjson::dom::element entry : list)
        {
            BMSymbol symbol;
            std::string_view sequence;
            if (!JsonStringAt(entry, "sequence", sequence) || sequence.empty() ||
                !ReadRectangle(entry, symbol.x, symbol.y, symbol.width, symbol.height))
            {
                Debug::LogError(where + ": a symbol needs a sequence and a rectangle; skipped");
                continue;
            }
            symbol.sequence = std::string(sequence);
            JsonIntAt(entry, "offsetX", symbol.offsetX);
            JsonIntAt(entry, "offsetY", symbol.offsetY);
            JsonIntAt(entry, "advance", symbol.advance);
            font->m_symbols.push_back(std::move(symbol));
        }

    std::string_view name;
    if (JsonStringAt(root, "dynamicFont", name))
    {
        font->m_dynamicFont = dynamic_cast<Font*>(LoadNamedAsset(bundle, name));
        if (!font->m_dynamicFont)
            Debug::LogError(where + ": no dynamic font " + std::string(name));
    }
    if (JsonStringAt(root, "replacement", name))
    {
        auto* other = dynamic_cast<UIFont*>(LoadNamedAsset(bundle, name));
        if (other == nullptr)
            Debug::LogError(where + ": no replacement font " + std::string(name));
        else
            font->SetReplacement(other);
    }
    // Runs after the dynamic font and replacement are loaded, so a manifest whose only source
    // failed to load is rejected too, and before any material is created.
    if (font->m_glyphs.empty() && font->m_symbols.empty() && !font->m_dynamicFont && !font->m_replacement)
    {
        Debug::LogError(where + ": the manifest has no glyphs, symbols, dynamic font or replacement");
        return nullptr;
    }
    if (JsonStringAt(root, "material", name))
    {
        font->m_material = dynamic_cast<Material*>(LoadNamedAsset(bundle, name));
        if (!font->m_material)
            Debug::LogError(where + ": no material " + std::string(name));
    }
    // The atlas and texture keys exclude each other: once an atlas is named, the texture key is
    // not read.
    if (JsonStringAt(root, "atlas", name))
    {
        font->m_atlas = dynamic_cast<UIAtlas*>(LoadNamedAsset(bundle, name));
        std::string_view sprite;
        if (!font->m_atlas)
            Debug::LogError(where + ": no atlas " + std::string(name));
        else if (JsonStringAt(root, "sprite", sprite))
            font->m_spriteName = std::string(sprite);
        // A material named in the manifest has priority over the atlas's.
        if (font->m_atlas && !font->m_material)
            font->m_material = font->m_atlas->spriteMaterial();
    }
    else if (JsonStringAt(root, "texture", name))
    {
        font->m_texture = dynamic_cast<Texture2D*>(LoadNamedAsset(bundle, name));
        if (!font->m_texture)
            Debug::LogError(where + ": no texture " + std::string(name));
    }
    // Reached when neither the manifest nor the atlas gave a material, so from here on m_material
    // can be used for the texture below.
    if (!font->m_material)
    {
        std::string_view shader = "Unlit/Transparent Colored";
        JsonStringAt(root, "shader", shader);
        font->m_material = Material::CreateForShader(shader);
    }
    // The texture's own size wins over the manifest's, which serves fonts whose texture is missing.
    JsonIntAt(root, "width", font->m_texWidth);
    JsonIntAt(root, "height", font->m_texHeight);
    // texture() resolves the chain, so a font with a replacement takes its size from the
    // replacement's texture.
    if (const Texture2D* t = font->texture())
    {
        font->m_texWidth = t->width;
        font->m_texHeight = t->height;
        // Only the font's own texture is put on the material; one that comes from an atlas or a
        // replacement is not assigned here.
        if (font->m_texture)
            font->m_material->SetMainTexture(font->m_texture.get());
    }
    return font;
}

}  // namespace QuorvEngine
