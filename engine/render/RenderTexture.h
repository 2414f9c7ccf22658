#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color32.h"

namespace QuorvEngine {

// An off-screen image that cameras draw into. Headless, a camera's drawing is its clear colour, so the
// target keeps RGBA pixels, row by row from the bottom, and the size of its depth buffer.
class RenderTexture final : public Object
{
    QUORV_TYPE(RenderTexture, Object)

public:
    RenderTexture() = default;
    RenderTexture(int32_t width, int32_t height, int32_t depth);

    // A target made in code: a loose asset of the asset store, freed when nothing holds it any more
    // (or by Release). Sizes below 1 are refused with an engine log line.
    static RenderTexture* Create(int32_t width, int32_t height, int32_t depth);

    int32_t width() const { return m_width; }
    int32_t height() const { return m_height; }
    // Bits of the depth buffer: 0, 16 or 24.
    int32_t depth() const { return m_depth; }

    Color32 GetPixel(int32_t x, int32_t y) const;
    // Fills the pixels x0 <= x < x1, y0 <= y < y1, clipped to the image.
    void Fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Color32 color);

    // Where the texture readers take their pixels from; none is the screen, which keeps no image.
    static RenderTexture* active();
    static void SetActive(RenderTexture* texture);
    // Frees a target made by Create.
    static void Release(RenderTexture* texture);

private:
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_depth = 24;
    std::vector<Color32> m_pixels;
};

}  // namespace QuorvEngine
