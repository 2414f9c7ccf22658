/*
 * Keeps a render target's pixels in an ordinary array that is made late and can be dropped and
 * made again. Create allocates it, Fill calls Create before it writes, and Release empties it,
 * with m_created telling the others whether the array may be indexed. The target that is active is
 * one Ref shared by the whole process.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/Ref.h"
#include "engine/platform/Debug.h"
#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(RenderTexture, "QuorvEngine.RenderTexture", Object)
{
    type.Field("format", &RenderTexture::format);
    type.Field("antiAliasing", &RenderTexture::antiAliasing);
    type.Field("filterMode", &RenderTexture::filterMode);
    type.Field("isPowerOfTwo", &RenderTexture::isPowerOfTwo);
}

namespace {
Ref<RenderTexture>& ActiveTarget()
{
    static Ref<RenderTexture> s_active;
    return s_active;
}
}  // namespace

// Negative sizes become 0, so the casts to size_t further down cannot wrap round. A target of -5
// by 4 is kept as 0 by 4, which Create then refuses. No pixels are made here.
RenderTexture::RenderTexture(int32_t width, int32_t height, int32_t depth, RenderTextureFormat textureFormat)
    : format(textureFormat), m_width(std::max(width, 0)), m_height(std::max(height, 0)), m_depth(depth)
{
}

RenderTexture* RenderTexture::Create(int32_t width, int32_t height, int32_t depth, RenderTextureFormat format)
{
    if (width < 1 || height < 1)
    {
        Debug::LogError("RenderTexture: cannot make a target of " + std::to_string(width) + " by " + std::to_string(height));
        return nullptr;
    }
    auto texture = std::make_unique<RenderTexture>(width, height, depth, format);
    texture->Create();
    // The store takes ownership; the caller gets a plain pointer and must not delete it.
    return AssetStore::Instance().AddLoose(std::move(texture));
}

bool RenderTexture::Create()
{
    if (m_width < 1 || m_height < 1)
    {
        Debug::LogError("RenderTexture.Create: " + name() + " has no pixels to make (" + std::to_string(m_width) + " by " +
                        std::to_string(m_height) + ")");
        return false;
    }
    // The sizes are widened before they are multiplied: 50000 by 50000 is 2.5 billion pixels, too
    // many for an int32_t.
    if (!m_created)
        m_pixels.assign(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), Color32());
    m_created = true;
    return true;
}

void RenderTexture::Release()
{
    // Clearing alone would keep the memory reserved, so the shrink asks for it back. Resetting
    // m_created makes the next Create fill the array again.
    m_pixels.clear();
    m_pixels.shrink_to_fit();
    m_created = false;
}

Color32 RenderTexture::GetPixel(int32_t x, int32_t y) const
{
    if (!m_created || x < 0 || y < 0 || x >= m_width || y >= m_height)
        return {};
    // Rows lie one after another: in an image 4 wide, pixel (1, 2) is at 2 * 4 + 1 = 9.
    return m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)];
}

void RenderTexture::Fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Color32 color)
{
    // The size is tested before Create so that filling an empty target returns quietly and logs no
    // error.
    if (m_width < 1 || m_height < 1 || !Create())
        return;
    // With a width of 4, x from -3 to 2 becomes 0 to 2 and fills two pixels a row. A range wholly
    // outside, or with its ends swapped, fills nothing.
    x0 = std::clamp(x0, 0, m_width);
    x1 = std::clamp(x1, 0, m_width);
    y0 = std::clamp(y0, 0, m_height);
    y1 = std::clamp(y1, 0, m_height);
    for (int32_t y = y0; y < y1; ++y)
        std::fill_n(m_pixels.begin() + static_cast<std::ptrdiff_t>(y) * m_width + x0, std::max(x1 - x0, 0), color);
}

RenderTexture* RenderTexture::active() { return ActiveTarget().get(); }

void RenderTexture::SetActive(RenderTexture* texture) { ActiveTarget() = texture; }

void RenderTexture::Release(RenderTexture* texture)
{
    if (texture != nullptr)
        AssetStore::Instance().Unload(texture);
}

}  // namespace QuorvEngine
