#pragma once

#include "engine/core/Component.h"

namespace QuorvEngine {
class Renderer;
}

// Re-binds the materials of the renderers under its object to the shaders loaded under their shader
// names (a bundle loaded on another platform brings shader copies the device cannot run).
class ShaderReinit : public QuorvEngine::Component
{
    QUORV_TYPE(ShaderReinit, QuorvEngine::Component)

public:
    void ReinitParticles();
    void ReinitMeshRenderers();
    // Every set shared material of the renderer gets the shader found by its shader's name; the name
    // goes to the engine's log.
    static void ReinitShaderForMaterials(QuorvEngine::Renderer& renderer);

protected:
    bool TakesFrameSteps() const override { return false; }
};
