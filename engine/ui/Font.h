#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/ShelfPacker.h"

namespace QuorvEngine {

// The style a dynamic font renders a character in; bold and italic are made from the regular outline.
enum class FontStyle : int32_t
{
    Normal = 0,
    Bold = 1,
    Italic = 2,
    BoldAndItalic = 3,
};
QUORV_DECLARE_TYPE(FontStyle)

// Where a rendered character sits: pixel metrics from the pen on the baseline (y upwards) and the
// texture coordinates of its four corners in the font's glyph texture.
struct CharacterInfo
{
    int32_t index = 0;
    int32_t size = 0;
    FontStyle style = FontStyle::Normal;
    int32_t advance = 0;
    int32_t minX = 0;
    int32_t maxX = 0;
    int32_t minY = 0;
    int32_t maxY = 0;
    Vector2 uvBottomLeft;
    Vector2 uvBottomRight;
    Vector2 uvTopLeft;
    Vector2 uvTopRight;
};

// A dynamic font over a TrueType file (FreeType): characters are rendered on request at a pixel size
// and style into the font's glyph texture, then answer their metrics. A request that does not fit
// grows the texture and renders every character asked for so far again; then textureRebuilt is raised
// once, since all texture coordinates changed. ".ttf" assets of bundles and the built-in resources.
class Font final : public Object
{
    QUORV_TYPE(Font, Object)

public:
    Font();
    Font(const Font&) = delete;
    ~Font() override;

    // Raised with the font after its texture was rebuilt.
    static inline Event<Font*> textureRebuilt;

    // Reads the font file; null, with an engine log line, when FreeType refuses the bytes.
    static std::unique_ptr<Font> FromBytes(std::vector<uint8_t> bytes, std::string_view file);

    // A font without a file that has exactly the given characters, each rendered with the same metrics
    // at every size and style (tools and tests build fonts in code this way); each character's texture
    // coordinates are a cell of its own.
    static std::unique_ptr<Font> WithFixedMetrics(std::u32string_view characters, const CharacterInfo& metrics);
    // The next request raises textureRebuilt, as though the texture had grown.
    void ForceRebuildOnNextRequest() { m_forceRebuild = true; }
    // How many requests were made so far.
    size_t requestCount() const { return m_requestCount; }

    // The family name of the file.
    const std::vector<std::string>& fontNames() const { return m_fontNames; }
    // Whether the file has a glyph for the character.
    bool HasCharacter(char32_t ch) const;
    // Renders the characters of the UTF-8 text that are not yet in the texture at that size and style.
    // Characters the file lacks are passed over; a size of 0 or less is reported and does nothing.
    void RequestCharactersInTexture(std::string_view text, int32_t size, FontStyle style = FontStyle::Normal);
    // The metrics of a character requested before; false when it was not (or the file lacks it).
    bool GetCharacterInfo(char32_t ch, CharacterInfo& info, int32_t size, FontStyle style = FontStyle::Normal) const;
    // The height above the baseline of the font's tallest parts at a pixel size (0 without a face).
    int32_t GetAscent(int32_t size) const;
    // How many characters (of any size and style) the texture holds.
    size_t characterCount() const { return m_characters.size(); }

    Texture2D* texture() const { return m_texture.get(); }
    Material* material() const { return m_material.get(); }

private:
    struct Face;
    static uint64_t Key(char32_t ch, int32_t size, FontStyle style);
    // Renders one character into the texture; false when the texture has no room for it.
    bool Render(char32_t ch, int32_t size, FontStyle style, CharacterInfo& info);
    // Doubles the texture and renders everything again; false at the largest size.
    bool Grow();

    std::unique_ptr<Face> m_face;
    std::vector<std::string> m_fontNames;
    std::unordered_map<uint64_t, CharacterInfo> m_characters;
    std::unique_ptr<Texture2D> m_texture;
    std::unique_ptr<Material> m_material;
    ShelfPacker m_packer;
    std::u32string m_fixedCharacters;
    CharacterInfo m_fixedMetrics;
    bool m_forceRebuild = false;
    size_t m_requestCount = 0;
};

}  // namespace QuorvEngine
