/*
 * Paints the UI in software, pixel by pixel, into a render texture and can save the result as a
 * PNG. Drawing picks the enabled panels whose layer the camera shows, sorts them by depth, brings
 * each up to date and hands its draw calls to the rasteriser. Each quad is blended over what the
 * target already holds, so the order of painting decides what ends up on top. Writing a file
 * stacks an optional backdrop, then the panels, then optional recorded lines, and encodes the
 * finished image last.
 */
#include "engine/ui/UIPicture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/platform/Debug.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"

namespace QuorvEngine {

namespace {

// A material that has this property switches a quad to palette colouring: VertexColor looks the
// fill colour up, and DrawQuad takes only the alpha from the texture.
constexpr std::string_view c_palette = "_Palette";

// Edges in target pixels. An intersection of two rectangles that do not meet has x0 above x1 or y0
// above y1; the pixel loops then run zero times, so no separate test for an empty clip is needed.
struct ScreenRect
{
    float x0, y0, x1, y1;
};

// Nearest texel at (u, v); white for a texture that keeps no pixels (a sprite without a loaded atlas).
// Made once per quad: the texture's format and size are read once, not for every pixel drawn.
class TexelReader
{
public:
    explicit TexelReader(const Texture2D* texture)
    {
        // Leaves m_pixels null and m_unreadable false, the pair that reads as white, so a quad
        // without a usable texture shows its plain tint.
        if (!texture || texture->pixels.empty() || texture->width <= 0 || texture->height <= 0)
            return;
        m_size = texture->pixelSize();
        // Pixels in a format or amount they cannot be read in draw black, as a texture's own read does.
        m_unreadable = m_size == 0 || texture->pixels.size() < static_cast<size_t>(texture->width) * static_cast<size_t>(texture->height) * m_size;
        // m_pixels stays null here too; m_unreadable is what tells this black case from the white
        // one above.
        if (m_unreadable)
            return;
        m_pixels = texture->pixels.data();
        m_width = texture->width;
        m_height = texture->height;
    }
    Color operator()(float u, float v) const
    {
        if (m_pixels == nullptr)
            return m_unreadable ? Color(0, 0, 0, 1) : Color(1, 1, 1, 1);
        // The clamp holds u and v outside 0 to 1 at the border texel instead of repeating the
        // texture. With a width of 4, u = 1.0 gives 4 and is brought back to 3, which also keeps
        // the read inside the buffer.
        int32_t x = std::clamp(static_cast<int32_t>(std::floor(u * static_cast<float>(m_width))), 0, m_width - 1);
        int32_t y = std::clamp(static_cast<int32_t>(std::floor(v * static_cast<float>(m_height))), 0, m_height - 1);
        // Rows follow each other from v = 0 upwards. In a texture 4 wide with 4 bytes per pixel,
        // texel (2, 1) starts at byte (1 * 4 + 2) * 4 = 24.
        const uint8_t* p = m_pixels + (static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * m_size;
        return Color32(p[0], p[1], p[2], m_size == 4 ? p[3] : 255);
    }

private:
    const uint8_t* m_pixels = nullptr;
    size_t m_size = 0;
    bool m_unreadable = false;
    int32_t m_width = 0;
    int32_t m_height = 0;
};

// The colour a vertex asks for: its own, or for a palette material the packed fill colour and alpha.
Color VertexColor(const Color& packed, const Material* material)
{
    if (!material || !material->HasProperty(c_palette))
        return packed;
    const std::vector<Color>& palette = material->GetColorArray(c_palette);
    // The red channel carries the palette index, eight byte values to an entry: a red byte of 20
    // picks entry 20 / 8 = 2, and 255 picks 31, the highest index possible. Rounding first keeps a
    // byte that was stored as a float from slipping into the entry below.
    int32_t byte0 = static_cast<int32_t>(std::nearbyint(std::clamp(packed.r, 0.0f, 1.0f) * 255.0f));
    size_t fill = static_cast<size_t>(byte0 / 8);
    // An index past the palette becomes fully transparent, which Blend then skips.
    Color color = fill < palette.size() ? palette[fill] : Color(0, 0, 0, 0);
    color.a *= packed.a;
    return color;
}

// Keeps references only, so the camera and the target must outlive it.
class Rasteriser
{
public:
    Rasteriser(const Camera& camera, RenderTexture& target) : m_camera(camera), m_target(target) {}

    void DrawPanel(const UIPanel& panel)
    {
        const Transform* space = panel.entity()->transform();
        ScreenRect clip{0, 0, static_cast<float>(m_target.width()), static_cast<float>(m_target.height())};
        if (panel.clipping == UIPanel::Clipping::SoftClip)
        {
            // The region is stored as centre and size: centre (0, 0) with size (200, 100) gives
            // the corners (-100, -50) and (100, 50), which are then taken through the panel's
            // transform to the screen.
            const Vector4& r = panel.baseClipRegion;
            ScreenRect region = ScreenBounds(space, Vector3(r.x - r.z * 0.5f, r.y - r.w * 0.5f, 0), Vector3(r.x + r.z * 0.5f, r.y + r.w * 0.5f, 0));
            clip = {std::max(clip.x0, region.x0), std::max(clip.y0, region.y0), std::min(clip.x1, region.x1),
                    std::min(clip.y1, region.y1)};
        }
        for (const UIPanel::DrawCall& call : panel.drawCalls())
        {
            // A texture of another type turns into null here and is drawn as white texels.
            const auto* texture = dynamic_cast<const Texture2D*>(call.texture);
            const UIGeometry& g = call.geometry;
            // All three arrays must hold the whole quad, so leftover vertices are ignored: with 10
            // of them, quads start at 0 and 4, and the last two are not drawn.
            for (size_t q = 0; q + 3 < g.verts.size() && q + 3 < g.uvs.size() && q + 3 < g.cols.size(); q += 4)
                DrawQuad(space, g, q, texture, call.material, clip);
        }
    }

private:
    // The screen rectangle of two opposite corners in the panel's space.
    ScreenRect ScreenBounds(const Transform* space, Vector3 a, Vector3 b) const
    {
        // Taking the smaller and larger values makes the result independent of which corner lands
        // left or lower on the screen.
        Vector3 sa = m_camera.WorldToScreenPoint(space->TransformPoint(a));
        Vector3 sb = m_camera.WorldToScreenPoint(space->TransformPoint(b));
        return {std::min(sa.x, sb.x), std::min(sa.y, sb.y), std::max(sa.x, sb.x), std::max(sa.y, sb.y)};
    }

    void DrawQuad(const Transform* space, const UIGeometry& g, size_t q, const Texture2D* texture, const Material* material,
                  const ScreenRect& clip)
    {
        // Quads run bottom-left, top-left, top-right, bottom-right; widgets are not rotated on screen.
        Vector3 sa = m_camera.WorldToScreenPoint(space->TransformPoint(g.verts[q]));
        Vector3 sb = m_camera.WorldToScreenPoint(space->TransformPoint(g.verts[q + 2]));
        // Equal edges would divide by zero in the texture steps below, and values that are not
        // finite cannot be converted to pixel indices.
        if (!std::isfinite(sa.x) || !std::isfinite(sa.y) || !std::isfinite(sb.x) || !std::isfinite(sb.y) || sa.x == sb.x ||
            sa.y == sb.y)
            return;
        Vector2 uv0 = g.uvs[q];
        Vector2 uv1 = g.uvs[q + 2];
        // One colour serves the whole quad, taken from its first vertex; the other three colours
        // are not read.
        Color tint = VertexColor(g.cols[q], material);
        // Clipping narrows only the range of pixels. The texture position is still worked out from
        // the unclipped corners, so a quad cut in half shows half its image, not a squeezed one.
        float x0 = std::max(std::min(sa.x, sb.x), clip.x0);
        float x1 = std::min(std::max(sa.x, sb.x), clip.x1);
        float y0 = std::max(std::min(sa.y, sb.y), clip.y0);
        float y1 = std::min(std::max(sa.y, sb.y), clip.y1);
        // Pixels whose centre lies inside the quad.
        int32_t px0 = static_cast<int32_t>(std::ceil(x0 - 0.5f));
        // The end is exclusive. A quad from 10.2 to 12.6 gives ceil(9.7) = 10 and ceil(12.1) = 13,
        // so pixels 10, 11 and 12. A neighbour starting at 12.6 begins at 13, and no pixel on the
        // shared edge is blended twice.
        int32_t px1 = static_cast<int32_t>(std::ceil(x1 - 0.5f));
        int32_t py0 = static_cast<int32_t>(std::ceil(y0 - 0.5f));
        int32_t py1 = static_cast<int32_t>(std::ceil(y1 - 0.5f));
        // Looked up once per quad: a full-screen quad would otherwise hash the property name per pixel.
        const bool palette = material && material->HasProperty(c_palette);
        const TexelReader sample(texture);
        for (int32_t y = std::max(py0, 0); y < std::min(py1, m_target.height()); ++y)
            for (int32_t x = std::max(px0, 0); x < std::min(px1, m_target.width()); ++x)
            {
                // Measured from the first corner with its sign kept, so a mirrored quad samples a
                // mirrored image: from 110 to 100, pixel 100 gives -9.5 / -10 = 0.95.
                float tx = (static_cast<float>(x) + 0.5f - sa.x) / (sb.x - sa.x);
                float ty = (static_cast<float>(y) + 0.5f - sa.y) / (sb.y - sa.y);
                Color texel = sample(uv0.x + (uv1.x - uv0.x) * tx, uv0.y + (uv1.y - uv0.y) * ty);
                Blend(x, y, palette ? Color(tint.r, tint.g, tint.b, tint.a * texel.a) : tint * texel);
            }
    }

    void Blend(int32_t x, int32_t y, Color source)
    {
        if (source.a <= 0.0f)
            return;
        Color below = m_target.GetPixel(x, y);
        float a = std::clamp(source.a, 0.0f, 1.0f);
        // Colours are stored without alpha multiplied in, hence the division by the combined
        // alpha. Half-opaque white over opaque black gives alpha 1 and grey 0.5; over an empty
        // pixel it gives alpha 0.5 and stays full white.
        float outA = a + below.a * (1.0f - a);
        Color out = outA > 0.0f ? Color((source.r * a + below.r * below.a * (1.0f - a)) / outA,
                                        (source.g * a + below.g * below.a * (1.0f - a)) / outA,
                                        (source.b * a + below.b * below.a * (1.0f - a)) / outA, outA)
                                : Color(0, 0, 0, 0);
        m_target.Fill(x, y, x + 1, y + 1, Color32(out));
    }

    const Camera& m_camera;
    RenderTexture& m_target;
};

}  // namespace

bool UIPicture::Draw(const UICamera& uiCamera, RenderTexture& target)
{
    const Camera* camera = uiCamera.cachedCamera();
    if (!camera)
    {
        Debug::LogError("UIPicture: the UI camera has no camera to draw through");
        return false;
    }
    return Draw(*camera, target);
}

// The target is not cleared, so whatever it holds shows through behind the panels. Finding no
// panel to draw still counts as success.
bool UIPicture::Draw(const Camera& cameraToDrawThrough, RenderTexture& target)
{
    const Camera* camera = &cameraToDrawThrough;
    Engine* engine = Engine::Current();
    if (!engine)
    {
        Debug::LogError("UIPicture: no engine to draw in");
        return false;
    }
    // The size is tested first, so Create is not called for an image without pixels.
    if (target.width() <= 0 || target.height() <= 0 || !target.Create())
    {
        Debug::LogError("UIPicture: cannot draw into an empty image");
        return false;
    }
    std::vector<UIPanel*> panels = engine->FindObjectsOfType<UIPanel>();
    std::erase_if(panels, [&](const UIPanel* panel) {
        // The mask has one bit per layer: a panel on layer 5 is kept when bit 32 is set.
        return !panel->enabled() || (camera->cullingMask & (1 << panel->entity()->layer())) == 0;
    });
    // Panels of equal depth keep the order they were found in, so the picture never changes by chance.
    std::stable_sort(panels.begin(), panels.end(), [](const UIPanel* a, const UIPanel* b) { return a->depth() < b->depth(); });
    Rasteriser rasteriser(*camera, target);
    for (UIPanel* panel : panels)
    {
        // Draw calls are otherwise brought up to date in the panel's late step; without this, a
        // widget changed since then would be pictured in its old state.
        panel->Refresh();
        rasteriser.DrawPanel(*panel);
    }
    return true;
}

namespace {

// The recorded lines over the picture: view-space ends through the projection to pixels, stepped
// one pixel at a time along the longer axis, blended by the line's alpha.
void DrawRecordedLines(const Camera& camera, Texture2D& picture, int32_t width, int32_t height)
{
    const Matrix4x4 projection = camera.projectionMatrix();
    const auto toPixel = [&](const Vector3& view, float& x, float& y) {
        const Vector4 clip = projection * Vector4(view.x, view.y, view.z, 1.0f);
        // An end at or behind the eye has no valid place on the screen. The whole line is then
        // dropped rather than cut at the eye.
        if (clip.w <= 0.0f)
            return false;
        // The projection gives -1 to 1 across the view, mapped here to 0 to width: in a picture
        // 800 wide, 0 lands at 400.
        x = (clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(width);
        y = (clip.y / clip.w * 0.5f + 0.5f) * static_cast<float>(height);
        return std::isfinite(x) && std::isfinite(y);
    };
    for (const GL::Line& line : GL::recordedLines())
    {
        float x0, y0, x1, y1;
        if (!toPixel(line.start, x0, y0) || !toPixel(line.end, x1, y1))
            continue;
        const float span = std::max(std::fabs(x1 - x0), std::fabs(y1 - y0));
        if (span > 16384.0f)
            continue;  // far off the picture: nothing of it would show
        // At least one step, because t divides by it and both ends may fall on the same point. A
        // span of 3.2 takes 4 steps, which never leaves a gap along the longer axis.
        const int32_t steps = std::max(1, static_cast<int32_t>(std::ceil(span)));
        const Color32 colour = line.color;
        for (int32_t i = 0; i <= steps; ++i)
        {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            const int32_t x = static_cast<int32_t>(std::floor(x0 + (x1 - x0) * t));
            const int32_t y = static_cast<int32_t>(std::floor(y0 + (y1 - y0) * t));
            // Tested per point, so a line that is partly outside still shows its inner part.
            if (x < 0 || y < 0 || x >= width || y >= height)
                continue;
            uint8_t* pixel = &picture.pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
            const float a = line.color.a;
            // Mixes in bytes and drops the fraction: 100 under a line of 200 with alpha 0.5
            // becomes 150.
            pixel[0] = static_cast<uint8_t>(pixel[0] * (1.0f - a) + colour.r * a);
            pixel[1] = static_cast<uint8_t>(pixel[1] * (1.0f - a) + colour.g * a);
            pixel[2] = static_cast<uint8_t>(pixel[2] * (1.0f - a) + colour.b * a);
            // Keeps the larger alpha, so a line cannot make an opaque pixel see-through.
            pixel[3] = std::max<uint8_t>(pixel[3], static_cast<uint8_t>(255.0f * a));
        }
    }
}

}  // namespace

bool UIPicture::Write(const UICamera& uiCamera, std::string_view path, const Camera* lineCamera, const Camera* backdropCamera)
{
    int32_t width = static_cast<int32_t>(uiCamera.pixelWidth());
    int32_t height = static_cast<int32_t>(uiCamera.pixelHeight());
    if (width <= 0 || height <= 0)
    {
        Debug::LogError("UIPicture: the UI camera shows nothing to picture (" + std::to_string(width) + " by " +
                        std::to_string(height) + ")");
        return false;
    }
    RenderTexture image(width, height, 0);
    // Must come before the panels are drawn, since the fill and the camera's own drawing would
    // cover them.
    if (backdropCamera != nullptr && image.Create())
    {
        // A screen has no see-through pixels: outside the camera's view it is black, and its clear
        // colour counts as opaque whatever alpha it carries.
        image.Fill(0, 0, width, height, Color32(0, 0, 0, 255));
        backdropCamera->DrawInto(&image);
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
            {
                Color32 c = image.GetPixel(x, y);
                c.a = 255;
                image.Fill(x, y, x + 1, y + 1, c);
            }
    }
    // Draw has already logged the reason.
    if (!Draw(uiCamera, image))
        return false;
    // Four bytes per pixel, which both the copy below and DrawRecordedLines count on when they
    // index the pixels.
    Texture2D picture(width, height, "RGBA32", false);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
        {
            Color32 c = image.GetPixel(x, y);
            size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
            picture.pixels[at] = c.r;
            picture.pixels[at + 1] = c.g;
            picture.pixels[at + 2] = c.b;
            picture.pixels[at + 3] = c.a;
        }
    // The lines are written straight into the copied bytes, so they can only be added after the
    // copy and lie over every panel.
    if (lineCamera != nullptr)
        DrawRecordedLines(*lineCamera, picture, width, height);
    std::vector<uint8_t> png = ImageConversion::EncodeToPNG(picture);
    // An empty result means the encoding failed; testing it first keeps an empty file from being
    // written.
    if (png.empty() || !FileSystem::WriteAllBytes(path, png))
    {
        Debug::LogError("UIPicture: cannot write the picture to " + std::string(path));
        return false;
    }
    return true;
}

}  // namespace QuorvEngine
