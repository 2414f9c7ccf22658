#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/Ref.h"
#include "engine/platform/Debug.h"
#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(RenderTexture, "QuorvEngine.RenderTexture", Object) {}

namespace {
Ref<RenderTexture>& ActiveTarget()
{
    static Ref<RenderTexture> s_active;
    return s_active;
}
}  // namespace

RenderTexture::RenderTexture(int32_t width, int32_t height, int32_t depth)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)), m_depth(depth),
      m_pixels(static_cast<size_t>(m_width) * static_cast<size_t>(m_height))
{
}

RenderTexture* RenderTexture::Create(int32_t width, int32_t height, int32_t depth)
{
    if (width < 1 || height < 1)
    {
        Debug::LogError("RenderTexture: cannot make a target of " + std::to_string(width) + " by " + std::to_string(height));
        return nullptr;
    }
    return AssetStore::Instance().AddLoose(std::make_unique<RenderTexture>(width, height, depth));
}

Color32 RenderTexture::GetPixel(int32_t x, int32_t y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return {};
    return m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)];
}

void RenderTexture::Fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Color32 color)
{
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
