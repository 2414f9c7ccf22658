#pragma once

#include "engine/assets/AssetObjects.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace QuorvEngine {

// Holds the mesh an entity shows. The shared mesh may be an asset used by many filters; mesh() gives
// this filter a copy of its own the first time it is asked, so later edits stay on this entity.
class MeshFilter : public Component
{
    QUORV_TYPE(MeshFilter, Component)

public:
    Ref<Mesh> sharedMesh;

    // The filter's own mesh: on first access a copy of the shared mesh (or a new empty mesh when there
    // is none), which then becomes the shared mesh too. The copy is a loose asset.
    Mesh* mesh();
    // Replaces the filter's mesh at run time: the mesh becomes both its own and its shared mesh, so
    // mesh() gives it back instead of copying it.
    void SetMesh(Mesh* mesh);

protected:
    bool TakesFrameSteps() const override { return false; }

private:
    Ref<Mesh> m_ownMesh;
};

}  // namespace QuorvEngine
