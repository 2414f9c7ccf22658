#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace QuorvEngine {

// Marks the mesh of this node's mesh filter as walkable ground. Data only: the navigation mesh of the
// node's scene is built from every marked mesh when the scene finishes loading.
class NavMeshSource final : public Component
{
    QUORV_TYPE(NavMeshSource, Component)

public:
    static constexpr int32_t maxArea = 31;

    // The area of its ground, 0 to 31; 0, 1 and 2 are the built-in areas, 3 and up authored surfaces.
    int32_t area = 0;

protected:
    bool TakesFrameSteps() const override { return false; }
};

}  // namespace QuorvEngine
