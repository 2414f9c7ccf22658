#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace QuorvEngine {

// The growable lists a widget fills with its quads: four vertices a quad (z = 0 in the widget's own
// space), one atlas coordinate and one colour per vertex. Clearing keeps the capacity, so refilling a
// widget of the same shape allocates nothing.
struct UIGeometry
{
    std::vector<Vector3> verts;
    std::vector<Vector2> uvs;
    std::vector<Color> cols;

    void Clear()
    {
        verts.clear();
        uvs.clear();
        cols.clear();
    }
    bool hasVertices() const { return !verts.empty(); }

    // One quad from its bottom-left and top-right corners, in the order bottom-left, top-left,
    // top-right, bottom-right, with the atlas rectangle's corners in the same order.
    void AddQuad(Vector2 v0, Vector2 v1, Vector2 uv0, Vector2 uv1, const Color& color)
    {
        verts.emplace_back(v0.x, v0.y, 0.0f);
        verts.emplace_back(v0.x, v1.y, 0.0f);
        verts.emplace_back(v1.x, v1.y, 0.0f);
        verts.emplace_back(v1.x, v0.y, 0.0f);
        uvs.emplace_back(uv0.x, uv0.y);
        uvs.emplace_back(uv0.x, uv1.y);
        uvs.emplace_back(uv1.x, uv1.y);
        uvs.emplace_back(uv1.x, uv0.y);
        for (int i = 0; i < 4; ++i)
            cols.push_back(color);
    }
};

}  // namespace QuorvEngine
