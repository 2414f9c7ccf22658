/*
 * Carries out image copies between render textures on the CPU and notes on the destination which
 * material and pass were last asked for.
 */
#include "engine/render/Graphics.h"

#include "engine/assets/AssetObjects.h"
#include "engine/render/RenderTexture.h"

namespace QuorvEngine {

void Graphics::Blit(RenderTexture* source, RenderTexture* destination, Material* material, int32_t pass)
{
    if (destination == nullptr || destination == source)
        return;
    // Noted before the copy's own checks, so a blit that then copies nothing is still recorded.
    destination->m_lastBlitMaterial = material;
    destination->m_lastBlitPass = pass;
    if (material != nullptr || source == nullptr || !source->IsCreated())
        return;
    // Create comes last, so a destination of another size is not created just to be left without a
    // copy.
    if (source->width() != destination->width() || source->height() != destination->height() || !destination->Create())
        return;
    destination->m_pixels = source->m_pixels;
}

}  // namespace QuorvEngine
