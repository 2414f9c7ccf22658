#pragma once

#include <cstdint>

namespace QuorvEngine {

class Material;
class RenderTexture;

// Whole-image drawing between targets.
class Graphics
{
public:
    Graphics() = delete;

    // Without a material, a copy: the source's pixels into a destination of the same size (other sizes
    // are not scaled headless and leave the destination as it was). Through a material, the shader would
    // draw: the destination keeps its pixels and records the material and pass. A destination of none is
    // the screen, which keeps no image.
    static void Blit(RenderTexture* source, RenderTexture* destination, Material* material = nullptr, int32_t pass = -1);
};

}  // namespace QuorvEngine
