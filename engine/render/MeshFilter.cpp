/*
 * Registers the mesh filter and keeps its own mesh and its shared mesh in step.
 */
#include "engine/render/MeshFilter.h"

#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(MeshFilter, "QuorvEngine.MeshFilter", Component) { type.Field("sharedMesh", &MeshFilter::sharedMesh); }

void MeshFilter::SetMesh(Mesh* mesh)
{
    m_ownMesh = mesh;
    sharedMesh = mesh;
}

Mesh* MeshFilter::mesh()
{
    // Both must match: once sharedMesh is set to another mesh, the old own mesh no longer counts
    // and a new copy is made.
    if (m_ownMesh && m_ownMesh.get() == sharedMesh.get())
        return m_ownMesh.get();
    Mesh* own = nullptr;
    if (const Mesh* shared = sharedMesh.get())
    {
        own = Mesh::CreateCopy(*shared);
        own->SetName(shared->name() + " Instance");
    }
    else
        own = Mesh::Create();
    m_ownMesh = own;
    sharedMesh = own;
    return own;
}

}  // namespace QuorvEngine
