#pragma once

#include <cstdint>
#include <vector>

namespace QuorvEngine {

class Texture2D;

// Encodes a texture's RGB24 pixels as an image file. Empty, with an engine log line, for a texture
// without pixels or when the encoder fails.
class ImageConversion
{
public:
    ImageConversion() = delete;

    static std::vector<uint8_t> EncodeToPNG(const Texture2D& texture);
    // quality 1..100; 75 is the engine's default.
    static std::vector<uint8_t> EncodeToJPG(const Texture2D& texture, int32_t quality = 75);
};

}  // namespace QuorvEngine
