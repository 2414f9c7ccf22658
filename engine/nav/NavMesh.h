#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"

namespace QuorvEngine {

class NavMeshObstacle;
class Scene;
struct NavMeshCut;

// The vertices of every navigation polygon and three indices a triangle (each convex polygon as a fan).
struct NavMeshTriangulation
{
    std::vector<Vector3> vertices;
    std::vector<int32_t> indices;
};

// The answer of a nearest-point query or a trace: the point found or reached, its distance from the
// query point, the area mask of the polygon (one bit, the polygon's area), whether it was found (a
// trace: whether it was stopped) and, for a stopped trace, the edge's normal pointing back inside.
struct NavMeshHit
{
    Vector3 position;
    Vector3 normal;
    float distance = 0;
    int32_t mask = 0;
    bool hit = false;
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

    static constexpr int32_t AllAreas = -1;

    // The nearest point of any loaded mesh within maxDistance of point, on a polygon whose area is in
    // areaMask (bit n for area n). False, with an empty hit, when there is none or the input is no point.
    static bool SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance, int32_t areaMask);
    // Walks the mesh in a straight line from the mesh point under from toward to. True when an edge
    // stopped it: hit holds the point reached and the edge's normal; otherwise hit.position is to on the
    // mesh. A start off the mesh is stopped at once with no normal.
    static bool Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit);

    // The corners of the shortest path over the mesh from the mesh point under from to the mesh point
    // nearest to (within reach of it), the last corner being that point; 0 when there is no path.
    static int32_t FindPath(const Vector3& from, const Vector3& to, Vector3* corners, int32_t maxCorners);
    // Slides from the mesh point under from toward to along the surface; false when from is off the mesh.
    static bool MoveAlongSurface(const Vector3& from, const Vector3& to, Vector3& reached);
    // Cuts the obstacle's shape out of every mesh in place of its earlier cut, or takes its cut away;
    // ApplyCuts rebuilds the tiles the cuts asked since its last call touch, and only those.
    static void Carve(const NavMeshCut& cut);
    static void Uncarve(const NavMeshObstacle* owner);
    static void ApplyCuts();
    // How many navigation tiles with ground were built since start, for tests and benchmarks.
    static uint64_t tileBuilds();
    // Changes whenever a mesh is built or dropped, so that holders of paths know to let them go.
    static uint64_t version();

    static NavMeshTriangulation CalculateTriangulation();
};

}  // namespace QuorvEngine
