#pragma once

#include "engine/core/Component.h"

namespace QuorvEngine {

// Marks the mesh of this node's mesh filter as walkable ground. Data only: the navigation mesh of the
// node's scene is built from every marked mesh when the scene finishes loading.
class NavMeshSource final : public Component
{
    QUORV_TYPE(NavMeshSource, Component)

protected:
    bool TakesFrameSteps() const override { return false; }
};

}  // namespace QuorvEngine
