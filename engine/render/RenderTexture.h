#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Color32.h"
#include "engine/render/TextureSettings.h"

namespace QuorvEngine {

// An off-screen image that cameras draw into. Headless, a camera's drawing is its clear colour, so the
// target keeps RGBA pixels, row by row from the bottom, whatever its format says, and the settings a
// device would use. The pixels exist once the target is created (Create, or the first drawing into it)
// and start at zero.
class RenderTexture final : public Object
{
    QUORV_TYPE(RenderTexture, Object)

public:
    RenderTexture() = default;
    RenderTexture(int32_t width, int32_t height, int32_t depth, RenderTextureFormat format = RenderTextureFormat::ARGB32);

    // A target made in code and created: a loose asset of the asset store, freed when nothing holds it
    // any more (or by Release). Sizes below 1 are refused with an engine log line.
    static RenderTexture* Create(int32_t width, int32_t height, int32_t depth,
                                 RenderTextureFormat format = RenderTextureFormat::ARGB32);

    int32_t width() const { return m_width; }
    int32_t height() const { return m_height; }
    // Bits of the depth buffer: 0, 16 or 24.
    int32_t depth() const { return m_depth; }
    void SetDepth(int32_t bits) { m_depth = bits; }

    RenderTextureFormat format = RenderTextureFormat::ARGB32;
    // Samples a pixel: 1, 2, 4 or 8.
    int32_t antiAliasing = 1;
    FilterMode filterMode = FilterMode::Bilinear;
    bool isPowerOfTwo = false;
    // Never saved with a scene: set on targets made in code for one run.
    bool dontSave = false;

    // Makes the pixels (all zero); false with an engine log line for an empty size. Creating a created
    // target keeps its pixels.
    bool Create();
    bool IsCreated() const { return m_created; }
    // Lets the pixels go; a later drawing makes them again.
    void Release();

    Color32 GetPixel(int32_t x, int32_t y) const;
    // Fills the pixels x0 <= x < x1, y0 <= y < y1, clipped to the image.
    void Fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Color32 color);

    // What the last blit through a material into this target asked for: the material (none after a plain
    // copy) and its pass.
    const Material* lastBlitMaterial() const { return m_lastBlitMaterial.get(); }
    int32_t lastBlitPass() const { return m_lastBlitPass; }

    // Where the texture readers take their pixels from; none is the screen, which keeps no image.
    static RenderTexture* active();
    static void SetActive(RenderTexture* texture);
    // Frees a target made by Create.
    static void Release(RenderTexture* texture);

private:
    friend class Graphics;

    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_depth = 24;
    bool m_created = false;
    std::vector<Color32> m_pixels;
    Ref<Material> m_lastBlitMaterial;
    int32_t m_lastBlitPass = -1;
};

}  // namespace QuorvEngine
