#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/render/TextureSettings.h"

namespace QuorvEngine {

// A volume texture made in code, such as a colour look-up table: width by height by depth colours,
// x fastest, then y, then z.
class Texture3D final : public Object
{
    QUORV_TYPE(Texture3D, Object)

public:
    Texture3D() = default;
    // Sizes below 1 make an empty texture, with an engine log line.
    Texture3D(int32_t width, int32_t height, int32_t depth);

    int32_t width() const { return m_width; }
    int32_t height() const { return m_height; }
    int32_t depth() const { return m_depth; }

    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    FilterMode filterMode = FilterMode::Bilinear;

    const std::vector<Color>& GetPixels() const { return m_pixels; }
    // A list of another length than width * height * depth is refused with an engine log line.
    bool SetPixels(std::vector<Color> pixels);

private:
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_depth = 0;
    std::vector<Color> m_pixels;
};

// A six-sided environment texture. Headless only the reference is kept: materials and effects name one.
class Cubemap final : public Object
{
    QUORV_TYPE(Cubemap, Object)
};

}  // namespace QuorvEngine
