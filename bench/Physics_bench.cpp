// Ray casts into the collision world against testing every triangle of the same scene one by one, side
// by side in one run; speed_vs_brute_force is how many times faster the world's cast is, from the
// fastest of each.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/SideBySide.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

using namespace QuorvEngine;

namespace {

// Laid out as 10 by 10 tiles of 500 triangles each, so the brute force side tests 50,000 triangles
// for each ray.
constexpr int32_t c_colliders = 100;
constexpr int32_t c_rays = 64;

// A bumpy 10 × 25 grid of quads: 500 triangles.
Mesh* Terrain()
{
    Mesh* mesh = Mesh::Create("Terrain");
    std::vector<Vector3> vertices;
    std::vector<int32_t> triangles;
    // 26 rows of 11 vertices make 286. The grid measures 10 * 0.4 = 4 by 25 * 0.16 = 4, which is
    // the spacing of the tiles in Scene100, so they meet edge to edge.
    for (int32_t z = 0; z <= 25; ++z)
        for (int32_t x = 0; x <= 10; ++x)
            vertices.emplace_back(x * 0.4f, std::sin(x * 0.7f + z * 0.3f) * 0.2f, z * 0.16f);
    for (int32_t z = 0; z < 25; ++z)
        for (int32_t x = 0; x < 10; ++x)
        {
            // a is the quad's first corner and a + 11 the vertex in the next row. The last quad, x
            // = 9 and z = 24, has a = 273 and reaches a + 12 = 285, the last vertex.
            int32_t a = z * 11 + x;
            triangles.insert(triangles.end(), {a, a + 11, a + 12, a, a + 12, a + 1});
        }
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

struct Scene100
{
    Engine engine;
    std::vector<Vector3> worldTriangles;  // three corners each
    std::vector<Ray> rays;

    Scene100()
    {
        Mesh* mesh = Terrain();
        for (int32_t i = 0; i < c_colliders; ++i)
        {
            Entity* e = Entity::Create("Tile");
            // i / 10 is an integer division that gives the row: tile 37 stands at (28, 0.3, 12).
            e->transform()->SetPosition({static_cast<float>(i % 10) * 4.0f, static_cast<float>(i / 10) * 0.1f,
                                         static_cast<float>(i / 10) * 4.0f});
            e->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
            // Corners are moved to world space ahead of time, so the brute force side pays for no
            // transforms while it is timed.
            for (size_t t = 0; t < mesh->triangles().size(); ++t)
                worldTriangles.push_back(e->transform()->TransformPoint(
                    mesh->vertices()[static_cast<size_t>(mesh->triangles()[t])]));
        }
        // The remainders spread the origins over 0 to 39.9 on both axes, the same on each run. Ray
        // 54 starts at x = 39.8 and drifts almost 1 on its way down, past the edge at 40, so
        // misses are measured too.
        for (int32_t r = 0; r < c_rays; ++r)
            rays.emplace_back(Vector3(static_cast<float>(r * 37 % 400) * 0.1f, 20, static_cast<float>(r * 53 % 400) * 0.1f),
                              Vector3(0.05f, -1, 0.02f));
        engine.Step(1 / 30.0f);
    }
};

// The nearest hit of a ray on one triangle, both faces.
bool HitTriangle(const Ray& ray, const Vector3& a, const Vector3& b, const Vector3& c, float& distance)
{
    // Solves for the hit's weights u and v along ab and ac. For corners (0,0,0), (1,0,0), (0,0,1)
    // and a ray straight down from (0.25, 5, 0.25), det is -1, u and v are 0.25 and distance is 5.
    Vector3 ab = b - a, ac = c - a;
    Vector3 p = Vector3::Cross(ray.direction(), ac);
    float det = Vector3::Dot(ab, p);
    // A determinant near zero means a ray parallel to the triangle or a triangle without area.
    // Testing the absolute value keeps hits on both faces.
    if (std::fabs(det) < 1e-9f)
        return false;
    float inv = 1 / det;
    Vector3 s = ray.origin - a;
    float u = Vector3::Dot(s, p) * inv;
    if (u < 0 || u > 1)
        return false;
    Vector3 q = Vector3::Cross(s, ab);
    float v = Vector3::Dot(ray.direction(), q) * inv;
    if (v < 0 || u + v > 1)
        return false;
    distance = Vector3::Dot(ac, q) * inv;
    // Rejects hits behind the origin. distance has been written by then, so it means something
    // only when the result is true.
    return distance >= 0;
}

}  // namespace

static void BM_RaycastCollisionWorld(benchmark::State& state)
{
    Scene100 scene;
    BrimorBench::SideBySide sideBySide;
    size_t next = 0;
    for (auto _ : state)
    {
        const Ray& ray = scene.rays[next++ % c_rays];
        sideBySide.Run(
            state,
            [&] {
                float nearest = Mathf::Infinity;
                for (size_t i = 0; i + 2 < scene.worldTriangles.size(); i += 3)
                {
                    float d = 0;
                    if (HitTriangle(ray, scene.worldTriangles[i], scene.worldTriangles[i + 1], scene.worldTriangles[i + 2], d) &&
                        d < nearest)
                        nearest = d;
                }
                benchmark::DoNotOptimize(nearest);
            },
            [&] {
                RaycastHit hit;
                benchmark::DoNotOptimize(Physics::Raycast(ray, hit));
            });
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["speed_vs_brute_force"] = sideBySide.fastestTheirs() / sideBySide.fastestOurs();
}
BENCHMARK(BM_RaycastCollisionWorld)->UseManualTime();
