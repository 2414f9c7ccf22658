#pragma once

#include <string_view>

namespace QuorvEngine {

class Camera;
class RenderTexture;
class UICamera;

// What a UI camera shows, drawn in software so people can look at a headless screen. Panels draw in
// depth order, their widgets in widget depth order, each quad nearest-sampled from its texture (white
// without pixels), tinted by its vertex colour and blended by alpha, inside its panel's clipping
// rectangle. Glyphs of a material with a "_Palette" colour array carry a packed palette colour: the fill
// colour at the packed index with the packed alpha (outlines are not drawn). The same state always
// gives the same pixels.
class UIPicture
{
public:
    UIPicture() = delete;

    // Draws the widgets on the camera's culled layers over the target's pixels; false (logged) without
    // a camera or for an empty target.
    static bool Draw(const UICamera& camera, RenderTexture& target);
    // The same through a plain camera: a camera that renders a text off screen takes no input.
    static bool Draw(const Camera& camera, RenderTexture& target);
    // Draws the camera's view at its pixel size onto a transparent image and writes it as a PNG file;
    // false (logged) for an empty view or a file that cannot be written.
    // With a line camera, the immediate-drawing lines recorded last (GL) are drawn over the widgets,
    // one pixel wide in their colours, through that camera's projection (the camera they were drawn
    // for); ends behind it leave the line out.
    // With a backdrop camera, the picture starts from what that camera clears its view to, opaque, as
    // the screen would show behind the UI (nothing of the scene's geometry is drawn).
    static bool Write(const UICamera& camera, std::string_view path, const Camera* lineCamera = nullptr,
                      const Camera* backdropCamera = nullptr);
};

}  // namespace QuorvEngine
