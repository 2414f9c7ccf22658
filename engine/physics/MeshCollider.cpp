/*
 * Builds a Bullet triangle shape from a shared mesh. BuildShape copies the usable triangles into
 * m_triangles and lays a search tree over them, and the shape goes to the base, which puts it in
 * the world. The triangles stay here because the shape reads them in place.
 */
#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/math/Triangle.h"
#include "engine/platform/Debug.h"
#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(MeshCollider, "QuorvEngine.MeshCollider", Collider)
{
    type.Property("sharedMesh", &MeshCollider::sharedMesh, &MeshCollider::SetSharedMesh);
}

MeshCollider::MeshCollider(const MeshCollider& other) : Collider(other), m_sharedMesh(other.m_sharedMesh) {}

MeshCollider::MeshCollider() = default;

MeshCollider::~MeshCollider() = default;

void MeshCollider::SetSharedMesh(Ref<Mesh> mesh)
{
    // No test for the same mesh: setting it again rebuilds the shape.
    m_sharedMesh = std::move(mesh);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape()
{
    // Rebuild has already dropped the old shape, so nothing still reads these triangles.
    m_triangles.reset();
    const Mesh* mesh = m_sharedMesh.get();
    if (mesh == nullptr)
        return nullptr;
    const std::vector<Vector3>& vertices = mesh->vertices();
    const std::vector<int32_t>& indices = mesh->triangles();
    // 32-bit indices and three floats per vertex.
    auto triangles = std::make_unique<btTriangleMesh>(true, false);
    size_t dropped = 0;
    // Indices left over after the last full three are ignored: seven give two triangles.
    for (size_t i = 0; i + 2 < indices.size(); i += 3)
    {
        // The mesh refuses indices beyond its vertices, so these are in range.
        const Vector3& a = vertices[static_cast<size_t>(indices[i])];
        const Vector3& b = vertices[static_cast<size_t>(indices[i + 1])];
        const Vector3& c = vertices[static_cast<size_t>(indices[i + 2])];
        if (!IsUsableTriangle(a, b, c))
        {
            ++dropped;
            continue;
        }
        triangles->addTriangle(btVector3(a.x, a.y, a.z), btVector3(b.x, b.y, b.z), btVector3(c.x, c.y, c.z));
    }
    if (dropped > 0)
        Debug::LogWarning("MeshCollider: " + std::to_string(dropped) + " triangles of the mesh " + mesh->name() +
                          " have no area or a coordinate that is not a number; they are left out");
    if (triangles->getNumTriangles() == 0)
        return nullptr;
    // The shape keeps a plain pointer to the triangles, so m_triangles must hold them as long as
    // it lives.
    auto shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
    m_triangles = std::move(triangles);
    return shape;
}

}  // namespace QuorvEngine
