#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace QuorvEngine {

class Camera;
class Component;
class Entity;

// The engine's render pass, run once a frame after the deferred destroys. Nothing is drawn: every
// enabled camera on an active entity, lowest depth first (ties in the order the cameras were enabled),
// runs the steps of the components around it in order:
//   1. OnPreCull of the camera entity's components;
//   2. OnWillRenderObject of the components on the entity of each enabled renderer whose layer is in the
//      camera's culling mask;
//   3. OnPreRender of the camera entity's components;
//   4. the camera clears its image (Camera::Render);
//   5. the image chain: each component taking an image step, in component order, reads the image the
//      one before wrote and writes the next; the last writes the camera's target;
//   6. OnPostRender of the camera entity's components.
// Its lists are kept between frames, so a warm pass allocates nothing.
class RenderPass
{
public:
    RenderPass() = delete;

    // Makes sure the running engine runs the pass each frame (cameras call it when enabled).
    static void Install();
    // Runs the pass now.
    static void Run();

private:
    static void RenderCamera(Camera* camera);
    // Runs step on every enabled component of the entity, by index, so a step that adds components is
    // safe; a component's exception is logged and the pass goes on.
    template <class Step>
    static void ForEachEnabled(Entity* entity, const char* name, Step&& step);

    static inline std::vector<Ref<Camera>> s_cameras;
    static inline std::vector<Ref<Component>> s_chain;
};

}  // namespace QuorvEngine
