#pragma once

#include <memory>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

class btTriangleMesh;

namespace QuorvEngine {

// A collider shaped as the triangles of a mesh, at its node's scale. Triangles with a repeated corner,
// no area or a coordinate that is not a number are left out, with one log line for the mesh.
class MeshCollider final : public Collider
{
    QUORV_TYPE(MeshCollider, Collider)

public:
    MeshCollider();
    MeshCollider(const MeshCollider& other);
    ~MeshCollider() override;

    Ref<Mesh> sharedMesh() const { return m_sharedMesh; }
    // Replacing the mesh makes the shape anew from the new one.
    void SetSharedMesh(Ref<Mesh> mesh);

protected:
    std::unique_ptr<btCollisionShape> BuildShape() override;

private:
    Ref<Mesh> m_sharedMesh;
    std::unique_ptr<btTriangleMesh> m_triangles;
};

}  // namespace QuorvEngine
