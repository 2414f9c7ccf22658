/*
 * Two font steps of the content build, both reporting failure through a false return and the error
 * text. One copies the system's fallback font and its licence byte for byte. The other has a
 * TrueType font draw a fixed character set into its texture, then writes that texture as a PNG and
 * the glyph positions in it as JSON, so the two outputs belong together.
 */
#include "app/content/FontBuilder.h"

#include <cmath>
#include <vector>

#include "engine/core/Utf8Append.h"
#include "engine/core/Utf8Decode.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/JsonWriter.h"
#include "engine/render/ImageConversion.h"
#include "engine/ui/Font.h"

using namespace QuorvEngine;

namespace BrimorContent {

bool CopyFallbackFont(const std::string& resources, std::string& error)
{
    // Both files are read before either is written, so a missing licence leaves no font in the
    // resources.
    std::vector<uint8_t> font, licence;
    if (!FileSystem::ReadAllBytes(c_fallbackFontSource, font) || !FileSystem::ReadAllBytes(c_fallbackFontLicence, licence))
    {
        error = std::string("the fallback font needs ") + c_fallbackFontSource + " and " + c_fallbackFontLicence +
                " (the package fonts-dejavu-core; scripts/setup installs it)";
        return false;
    }
    if (!FileSystem::WriteAllBytes(resources + "/Arial.ttf", font) || !FileSystem::WriteAllBytes(resources + "/Arial.ttf.LICENSE.txt", licence))
    {
        error = "cannot write the fallback font into " + resources;
        return false;
    }
    return true;
}

bool BuildBitmapFont(const std::string& ttf, int size, const std::string& out, std::string& error)
{
    if (size <= 0 || size > 256)
    {
        error = "a bitmap font needs a pixel size from 1 to 256";
        return false;
    }
    std::vector<uint8_t> bytes;
    if (!FileSystem::ReadAllBytes(ttf, bytes))
    {
        error = "cannot read " + ttf;
        return false;
    }
    std::unique_ptr<Font> font = Font::FromBytes(std::move(bytes), ttf);
    if (font == nullptr)
    {
        error = ttf + " is not a font FreeType can read";
        return false;
    }
    std::string characters;
    for (char32_t ch = 32; ch < 127; ++ch)
        AppendUtf8(characters, ch);
    // Latin-1 from the no-break space on; the control codes 127 to 0x9F between the two ranges are
    // skipped.
    for (char32_t ch = 0xA0; ch <= 0xFF; ++ch)
        AppendUtf8(characters, ch);
    // The glyphs must be requested before the texture and the glyph records are read: the pixel
    // positions below are worked out from this texture's size.
    font->RequestCharactersInTexture(characters, size);
    const Texture2D& texture = *font->texture();
    const int32_t ascent = font->GetAscent(size);

    const std::string name = FileSystem::GetFileName(out);
    JsonWriter json(true);
    json.BeginObject();
    json.Key("size");
    json.Int(size);
    json.Key("baseOffset");
    json.Int(ascent);
    json.Key("texture");
    json.String(name + "Atlas");
    json.Key("width");
    json.Int(texture.width);
    json.Key("height");
    json.Int(texture.height);
    json.Key("glyphs");
    json.BeginArray();
    // NextCodePoint moves i on past the character it decodes, so the loop has no step of its own
    // and a character the font lacks can simply be skipped.
    for (size_t i = 0; i < characters.size();)
    {
        const char32_t cp = NextCodePoint(characters, i);
        CharacterInfo info;
        if (!font->GetCharacterInfo(cp, info, size))
            continue;
        json.BeginObject();
        json.Key("id");
        json.Int(static_cast<int64_t>(cp));
        // Glyph rectangles run from the texture's top-left corner.
        json.Key("x");
        json.Int(std::lround(info.uvTopLeft.x * static_cast<float>(texture.width)));
        json.Key("y");
        // The v coordinate counts from the bottom, hence the flip: in a texture 256 high, a top
        // edge at v 0.75 becomes row 64.
        json.Int(std::lround((1.0f - info.uvTopLeft.y) * static_cast<float>(texture.height)));
        json.Key("width");
        json.Int(info.maxX - info.minX);
        json.Key("height");
        json.Int(info.maxY - info.minY);
        json.Key("offsetX");
        json.Int(info.minX);
        json.Key("offsetY");
        // The gap from the ascent line down to the glyph's top: with ascent 30 and maxY 22 it is
        // 8.
        json.Int(ascent - info.maxY);
        json.Key("advance");
        json.Int(info.advance);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    const std::vector<uint8_t> png = ImageConversion::EncodeToPNG(texture);
    if (png.empty() || !FileSystem::WriteAllText(out + ".font.json", json.text()) ||
        !FileSystem::WriteAllBytes(out + "Atlas.png", png))
    {
        error = "cannot write the bitmap font " + out;
        return false;
    }
    return true;
}

}  // namespace BrimorContent
