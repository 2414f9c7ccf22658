#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace QuorvEngine {

class Texture2D;

// Encodes a texture's RGB24 pixels (for PNG also RGBA32 ones) as an image file. Empty, with an engine log line, for a texture
// without pixels or when the encoder fails.
class ImageConversion
{
public:
    ImageConversion() = delete;

    static std::vector<uint8_t> EncodeToPNG(const Texture2D& texture);
    // Decodes a PNG file into the texture as RGBA32 pixels; false, with an engine log line naming the
    // file, for bytes that are not a whole PNG (the texture is then left as it was).
    static bool LoadPNG(Texture2D& texture, const std::vector<uint8_t>& bytes, std::string_view file);
    // quality 1..100; 75 is the engine's default.
    static std::vector<uint8_t> EncodeToJPG(const Texture2D& texture, int32_t quality = 75);
};

}  // namespace QuorvEngine
