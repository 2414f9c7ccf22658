/*
 * Builds one capsule mesh on first use and puts it on marker entities. CreateCapsule gives the
 * collider the same radius and height constants the mesh is built from, so shape and collision
 * agree. The mesh stays in s_capsule until Reset, after which the next request builds a new one.
 */
#include "engine/render/Primitives.h"

#include <cmath>
#include <vector>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace QuorvEngine {

namespace {

constexpr float c_radius = 0.5f;
constexpr float c_height = 2.0f;
constexpr int32_t c_segments = 12;  // around the axis
constexpr int32_t c_capRings = 4;   // from each pole to the cap's rim

Ref<Mesh> s_capsule;

// Rings from the top pole down to the bottom one; each hemisphere is shifted by half the straight part.
Mesh* MakeCapsule()
{
    // Half the height less one cap: 2 x 0.5 - 0.5 = 0.5.
    const float halfStraight = c_height * 0.5f - c_radius;
    std::vector<Vector3> vertices;
    std::vector<float> ringY;
    std::vector<float> ringR;
    for (int32_t i = 0; i <= c_capRings; ++i)
    {
        // The angle runs from 0 at the pole to a quarter turn at the rim, so the first ring has y
        // 1 and radius 0, the last y 0.5 and radius 0.5.
        const float a = Mathf::PI * 0.5f * static_cast<float>(i) / c_capRings;
        ringY.push_back(halfStraight + c_radius * std::cos(a));
        ringR.push_back(c_radius * std::sin(a));
    }
    // Mirrors the top rings in reverse, rim first, giving 10 rings in all; the band between the
    // two rims is the straight part.
    for (int32_t i = c_capRings; i >= 0; --i)
    {
        ringY.push_back(-ringY[static_cast<size_t>(i)]);
        ringR.push_back(ringR[static_cast<size_t>(i)]);
    }
    const int32_t rings = static_cast<int32_t>(ringY.size());
    for (int32_t r = 0; r < rings; ++r)
        for (int32_t s = 0; s < c_segments; ++s)
        {
            const float a = 2.0f * Mathf::PI * static_cast<float>(s) / c_segments;
            vertices.emplace_back(ringR[static_cast<size_t>(r)] * std::sin(a), ringY[static_cast<size_t>(r)],
                                  ringR[static_cast<size_t>(r)] * std::cos(a));
        }
    std::vector<int32_t> triangles;
    for (int32_t r = 0; r + 1 < rings; ++r)
        for (int32_t s = 0; s < c_segments; ++s)
        {
            const int32_t a = r * c_segments + s;
            // The modulo closes the ring: for r 0 and s 11, a is 11, b is 0, c is 23 and d is 12.
            // Keep the index order below, as it sets which way the faces look.
            const int32_t b = r * c_segments + (s + 1) % c_segments;
            const int32_t c = a + c_segments;
            const int32_t d = b + c_segments;
            triangles.insert(triangles.end(), {a, c, b, b, c, d});
        }
    Mesh* mesh = Mesh::Create("Capsule");
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);
    mesh->RecalculateNormals();
    return mesh;
}

}  // namespace

Mesh* Primitives::CapsuleMesh()
{
    if (!s_capsule)
        s_capsule = MakeCapsule();
    return s_capsule.get();
}

Entity* Primitives::CreateCapsule(const std::string& name, Scene* scene)
{
    Entity* node = Entity::Create(name, scene);
    node->AddComponent<MeshFilter>()->SetMesh(CapsuleMesh());
    node->AddComponent<MeshRenderer>();
    auto* collider = node->AddComponent<CapsuleCollider>();
    collider->SetRadius(c_radius);
    collider->SetHeight(c_height);
    return node;
}

void Primitives::Reset() { s_capsule = nullptr; }

}  // namespace QuorvEngine
