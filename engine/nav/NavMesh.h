#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"

namespace QuorvEngine {

class Scene;

// The vertices of every navigation polygon and three indices a triangle (each convex polygon as a fan).
struct NavMeshTriangulation
{
    std::vector<Vector3> vertices;
    std::vector<int32_t> indices;
};

// The navigation meshes of the loaded scenes, one per scene that marks walkable geometry.
class NavMesh
{
public:
    // Builds the scene's mesh from the world-space meshes of its nodes that carry a NavMeshSource and a
    // mesh filter; a scene with none gets no mesh. Replaces an earlier mesh of the scene.
    static bool BuildForScene(Scene* scene);
    static void DropScene(const Scene* scene);
    static void DropAll();
    static bool HasMesh(const Scene* scene);

    static NavMeshTriangulation CalculateTriangulation();
};

}  // namespace QuorvEngine
