/*
 * Turns characters into glyphs packed in one RGBA texture and caches where each one landed. A
 * request decodes UTF-8 text, skips what is cached for that character, size and style, and renders
 * the rest. When the packer has no room, the texture is enlarged and the cached glyphs are
 * rendered again, so texture coordinates read earlier go stale. Listeners hear of it after the
 * whole text is handled. Fonts with fixed metrics take the same path, but have no FreeType face
 * and draw no pixels.
 */
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>

#include "engine/core/Utf8Decode.h"
#include "engine/platform/Debug.h"
#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_ENUM(FontStyle, "QuorvEngine.FontStyle")
{
    type.Add("Normal", FontStyle::Normal)
        .Add("Bold", FontStyle::Bold)
        .Add("Italic", FontStyle::Italic)
        .Add("BoldAndItalic", FontStyle::BoldAndItalic);
}

QUORV_REGISTER_TYPE(Font, "QuorvEngine.Font", Object) {}

namespace {

constexpr int32_t c_firstTextureSize = 256;
constexpr int32_t c_largestTextureSize = 4096;
constexpr int32_t c_padding = 1;  // empty pixels between glyphs, so filtering never reads a neighbour

// One FreeType library for the process, made on first use; fonts are used on the main thread only.
FT_Library Library()
{
    // The initialiser runs once, so a failed start is remembered as null: it is logged a single
    // time and not tried again.
    static FT_Library s_library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0)
        {
            Debug::LogError("Font: FreeType could not start");
            return static_cast<FT_Library>(nullptr);
        }
        return made;
    }();
    return s_library;
}

}  // namespace

struct Font::Face
{
    std::vector<uint8_t> bytes;  // FreeType reads the file from here for the face's whole life
    FT_Face face = nullptr;
    // This body runs before the members are destroyed, so the face is closed while the bytes it
    // reads still exist.
    ~Face()
    {
        if (face != nullptr)
            FT_Done_Face(face);
    }
};

Font::Font() : m_texture(std::make_unique<Texture2D>(c_firstTextureSize, c_firstTextureSize, "RGBA32", false))
{
    m_material = std::make_unique<Material>();
    m_material->shader = "UI/Default Font";
    m_packer.Reset(c_firstTextureSize, c_firstTextureSize);
}

// Defined here because the header only declares Face, and unique_ptr needs the complete type to
// delete it.
Font::~Font() = default;

std::unique_ptr<Font> Font::FromBytes(std::vector<uint8_t> bytes, std::string_view file)
{
    FT_Library library = Library();
    if (library == nullptr)
        return nullptr;
    auto face = std::make_unique<Face>();
    // The bytes reach their final home before FreeType gets a pointer to them; handing the Face to
    // the font later moves only its owner.
    face->bytes = std::move(bytes);
    // The order matters: empty input never reaches FreeType, and the scalable test reads a face
    // only once one was opened. A font that opens but cannot be scaled is closed by the Face
    // destructor on return.
    if (face->bytes.empty() ||
        FT_New_Memory_Face(library, face->bytes.data(), static_cast<FT_Long>(face->bytes.size()), 0, &face->face) != 0 ||
        !FT_IS_SCALABLE(face->face))
    {
        Debug::LogError("Font " + std::string(file) + ": not a font file FreeType can scale");
        return nullptr;
    }
    auto font = std::make_unique<Font>();
    if (face->face->family_name != nullptr)
        font->m_fontNames.emplace_back(face->face->family_name);
    font->m_face = std::move(face);
    font->m_texture->SetName("Font Texture");
    font->m_material->SetMainTexture(font->m_texture.get());
    return font;
}

std::unique_ptr<Font> Font::WithFixedMetrics(std::u32string_view characters, const CharacterInfo& metrics)
{
    auto font = std::make_unique<Font>();
    font->m_fixedCharacters = std::u32string(characters);
    font->m_fixedMetrics = metrics;
    font->m_material->SetMainTexture(font->m_texture.get());
    return font;
}

uint64_t Font::Key(char32_t ch, int32_t size, FontStyle style)
{
    // The character takes bits 0 to 20, enough for 0x10FFFF, the size the next 32 and the style
    // those from 53 up. 'A' (65) at size 16 in Normal gives 16 * 2097152 + 65 = 33554497. Passing
    // the size through uint32_t keeps a negative one from spreading sign bits over the style.
    return static_cast<uint64_t>(ch) | (static_cast<uint64_t>(static_cast<uint32_t>(size)) << 21) |
           (static_cast<uint64_t>(style) << 53);
}

bool Font::HasCharacter(char32_t ch) const
{
    if (m_face == nullptr)
        return m_fixedCharacters.find(ch) != std::u32string::npos;
    // Glyph index 0 is FreeType's answer for a character the file does not map.
    return FT_Get_Char_Index(m_face->face, static_cast<FT_ULong>(ch)) != 0;
}

int32_t Font::GetAscent(int32_t size) const
{
    if (m_face == nullptr || size <= 0 || size > 1000 || FT_Set_Pixel_Sizes(m_face->face, 0, static_cast<FT_UInt>(size)) != 0)
        return 0;
    // FreeType gives the ascender in 64ths of a pixel; adding 63 rounds a positive one up, so 928
    // (14.5 pixels) answers 15.
    return static_cast<int32_t>((m_face->face->size->metrics.ascender + 63) / 64);
}

bool Font::GetCharacterInfo(char32_t ch, CharacterInfo& info, int32_t size, FontStyle style) const
{
    auto found = m_characters.find(Key(ch, size, style));
    if (found == m_characters.end())
        return false;
    info = found->second;
    return true;
}

void Font::RequestCharactersInTexture(std::string_view text, int32_t size, FontStyle style)
{
    if (m_face == nullptr && m_fixedCharacters.empty())
        return;
    ++m_requestCount;
    if (size <= 0 || size > 1000)
    {
        Debug::LogError("Font " + name() + ": characters cannot be rendered at size " + std::to_string(size));
        return;
    }
    bool rebuilt = false;
    for (size_t i = 0; i < text.size();)
    {
        // The loop has no increment of its own and relies on this call to move i past the bytes it
        // read.
        const char32_t ch = NextCodePoint(text, i);
        if (m_characters.count(Key(ch, size, style)) != 0 || !HasCharacter(ch))
            continue;
        CharacterInfo info;
        bool placed = Render(ch, size, style, info);
        // Grow renders only cached characters, and this one is not cached yet, so it is tried
        // again after each growth. One growth may not do: a glyph 600 pixels wide fits neither 256
        // nor 512 and needs 1024.
        while (!placed && Grow())
        {
            rebuilt = true;
            placed = Render(ch, size, style, info);
        }
        if (!placed)
        {
            Debug::LogError("Font " + name() + ": the glyph texture is full; a character is left out");
            continue;
        }
        m_characters.emplace(Key(ch, size, style), info);
    }
    if (rebuilt || m_forceRebuild)
    {
        // Cleared before the event, so a listener that requests characters in turn does not raise
        // it again for the same flag.
        m_forceRebuild = false;
        textureRebuilt.Invoke(this);
    }
}

bool Font::Render(char32_t ch, int32_t size, FontStyle style, CharacterInfo& info)
{
    if (m_face == nullptr)
    {
        // A fixed-metrics font: every character the same, in a 16 by 16 grid of cells.
        info = m_fixedMetrics;
        info.index = static_cast<int32_t>(ch);
        info.size = size;
        info.style = style;
        const float u0 = static_cast<float>(ch % 16) / 16.0f, v0 = static_cast<float>((ch / 16) % 16) / 16.0f;
        const float step = 1.0f / 16.0f;
        info.uvBottomLeft = Vector2(u0, v0);
        info.uvBottomRight = Vector2(u0 + step, v0);
        info.uvTopLeft = Vector2(u0, v0 + step);
        info.uvTopRight = Vector2(u0 + step, v0 + step);
        return true;
    }
    FT_Face face = m_face->face;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0 ||
        FT_Load_Char(face, static_cast<FT_ULong>(ch), FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
    {
        // A glyph FreeType cannot outline is kept as an empty character with its advance.
        info = CharacterInfo{};
        info.index = static_cast<int32_t>(ch);
        info.size = size;
        info.style = style;
        return true;
    }
    FT_GlyphSlot slot = face->glyph;
    FT_Pos extraAdvance = 0;
    if (style == FontStyle::Bold || style == FontStyle::BoldAndItalic)
    {
        // In 64ths of a pixel: size 48 gives 128, or 2 pixels, while size 12 would give 32 and is
        // lifted to one whole pixel.
        const FT_Pos strength = std::max<FT_Pos>(64, static_cast<FT_Pos>(size) * 64 / 24);
        FT_Outline_Embolden(&slot->outline, strength);
        extraAdvance = strength;
    }
    if (style == FontStyle::Italic || style == FontStyle::BoldAndItalic)
    {
        // A slant of about 12 degrees, as a shear of x by y.
        FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};
        FT_Outline_Transform(&slot->outline, &shear);
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return true;
    const FT_Bitmap& bitmap = slot->bitmap;
    const auto w = static_cast<int32_t>(bitmap.width);
    const auto h = static_cast<int32_t>(bitmap.rows);
    int32_t x = 0, y = 0;
    // An empty glyph such as a space takes no room but still gets its metrics below. On a refusal
    // info is untouched, so a cached entry keeps the character, size and style Grow needs to
    // render it at the next size.
    if (w > 0 && h > 0 && !m_packer.Insert(w + c_padding, h + c_padding, x, y))
        return false;
    for (int32_t row = 0; row < h; ++row)
    {
        // The texture's rows run from the bottom, the bitmap's from the top.
        const uint8_t* source = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        // For a bitmap 10 rows high, row 0 lands on y + 9 and row 9 on y.
        const int32_t ty = y + (h - 1 - row);
        for (int32_t column = 0; column < w; ++column)
        {
            // Four bytes a pixel: white, with the glyph's coverage as alpha, so a tint can colour
            // the text.
            const size_t at = (static_cast<size_t>(ty) * static_cast<size_t>(m_texture->width) + static_cast<size_t>(x + column)) * 4;
            m_texture->pixels[at] = 255;
            m_texture->pixels[at + 1] = 255;
            m_texture->pixels[at + 2] = 255;
            m_texture->pixels[at + 3] = source[column];
        }
    }
    info.index = static_cast<int32_t>(ch);
    info.size = size;
    info.style = style;
    // Emboldening the outline leaves the slot's advance alone, so the extra width is added here.
    // An advance of 600 plus 64 is 10.375 pixels, stored as 10.
    info.advance = static_cast<int32_t>(std::lround(static_cast<double>(slot->advance.x + extraAdvance) / 64.0));
    info.minX = slot->bitmap_left;
    info.maxX = slot->bitmap_left + w;
    info.maxY = slot->bitmap_top;
    info.minY = slot->bitmap_top - h;
    const auto tw = static_cast<float>(m_texture->width);
    const auto th = static_cast<float>(m_texture->height);
    const float u0 = static_cast<float>(x) / tw, u1 = static_cast<float>(x + w) / tw;
    const float v0 = static_cast<float>(y) / th, v1 = static_cast<float>(y + h) / th;
    info.uvBottomLeft = Vector2(u0, v0);
    info.uvBottomRight = Vector2(u1, v0);
    info.uvTopLeft = Vector2(u0, v1);
    info.uvTopRight = Vector2(u1, v1);
    return true;
}

bool Font::Grow()
{
    int32_t size = m_texture->width;
    for (;;)
    {
        size *= 2;
        // Starting from 256, the sizes tried are 512, 1024, 2048 and 4096.
        if (size > c_largestTextureSize)
            return false;
        m_texture->width = size;
        m_texture->height = size;
        m_texture->pixels.assign(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 0);
        m_packer.Reset(size, size);
        bool all = true;
        // Each entry is updated in place through the reference. Map order can differ from the
        // order of first rendering, so the shelves fill differently and even a larger texture may
        // run out; the size then doubles again.
        for (auto& [key, info] : m_characters)
            if (!Render(static_cast<char32_t>(info.index), info.size, info.style, info))
            {
                all = false;
                break;
            }
        if (all)
            return true;
    }
}

}  // namespace QuorvEngine
