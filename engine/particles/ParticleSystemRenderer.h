#pragma once

#include "engine/render/Renderer.h"

namespace QuorvEngine {

// Shows the particles of the particle system on the same entity with its material. Nothing is drawn;
// the renderer has no mesh of its own, so its bounds are an empty box at the entity.
class ParticleSystemRenderer final : public Renderer
{
    QUORV_TYPE(ParticleSystemRenderer, Renderer)

protected:
    const Mesh* shownMesh() const override { return nullptr; }
};

}  // namespace QuorvEngine
