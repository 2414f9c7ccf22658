/*
 * Makes a volume of colours whose pixel count is fixed at construction; later writes replace the
 * whole list or nothing.
 */
#include "engine/render/Texture3D.h"

#include <string>

#include "engine/platform/Debug.h"
#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(Texture3D, "QuorvEngine.Texture3D", Object)
{
    type.Field("wrapMode", &Texture3D::wrapMode);
    type.Field("filterMode", &Texture3D::filterMode);
}

QUORV_REGISTER_TYPE(Cubemap, "QuorvEngine.Cubemap", Object) {}

Texture3D::Texture3D(int32_t width, int32_t height, int32_t depth)
{
    // Returning here leaves the zero sizes and empty pixel list of the member defaults, so the
    // object stays consistent.
    if (width < 1 || height < 1 || depth < 1)
    {
        Debug::LogError("Texture3D: cannot make a texture of " + std::to_string(width) + " by " + std::to_string(height) +
                        " by " + std::to_string(depth));
        return;
    }
    m_width = width;
    m_height = height;
    m_depth = depth;
    // Each factor is widened before multiplying, since 2048 by 2048 by 512 is 2147483648, one more
    // than int32_t holds.
    m_pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(depth), Color());
}

bool Texture3D::SetPixels(std::vector<Color> pixels)
{
    if (pixels.size() != m_pixels.size())
    {
        Debug::LogError("Texture3D.SetPixels: " + std::to_string(pixels.size()) + " colours for " +
                        std::to_string(m_pixels.size()) + " pixels of " + name());
        return false;
    }
    m_pixels = std::move(pixels);
    return true;
}

}  // namespace QuorvEngine
