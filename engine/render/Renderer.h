#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/render/LightProbeUsage.h"
#include "engine/render/MotionVectorGenerationMode.h"
#include "engine/render/ShadowCastingMode.h"

namespace QuorvEngine {

class Transform;

// What makes an entity visible: its materials, how it takes light probes, and the box it fills in the
// world. Nothing is drawn; the renderer is switched on and off as a component.
class Renderer : public Component
{
    QUORV_TYPE(Renderer, Component)

public:
    Renderer() = default;
    Renderer(const Renderer& other) = default;
    ~Renderer() override;

    // Every enabled renderer on an active entity, in the order they were enabled.
    static const std::vector<Renderer*>& allEnabled() { return s_enabled; }

    std::vector<Ref<Material>> sharedMaterials;
    LightProbeUsage lightProbeUsage = LightProbeUsage::BlendProbes;
    // Drawn after renderers of a lower order in the same sorting layer.
    int32_t sortingOrder = 0;
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;
    MotionVectorGenerationMode motionVectorGenerationMode = MotionVectorGenerationMode::Object;
    // The entry of the lightmap list (LightmapSettings) baked for this renderer; -1, or any index
    // outside the list, is none.
    int32_t lightmapIndex = -1;

    // The first of the shared materials, or none.
    Material* sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials.front().get(); }
    void SetSharedMaterial(Material* material);
    // The renderer's own copies of its shared materials, made on first access, so changing them leaves
    // every other user of the shared ones alone.
    Material* material();
    const std::vector<Ref<Material>>& materials();

    // The box around the mesh as the entity places it in the world; without a mesh, an empty box at
    // the entity's position.
    Bounds bounds() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool TakesFrameSteps() const override { return false; }
    // The mesh whose bounds are shown, and the node that places it.
    virtual const Mesh* shownMesh() const = 0;
    virtual const Transform* placingNode() const;

private:
    std::vector<Ref<Material>> m_ownMaterials;  // slot by slot beside sharedMaterials

    static inline std::vector<Renderer*> s_enabled;
};

// Shows the mesh of the mesh filter on the same entity.
class MeshRenderer : public Renderer
{
    QUORV_TYPE(MeshRenderer, Renderer)

protected:
    const Mesh* shownMesh() const override;
};

// Shows a mesh bent by a skeleton: the bones are the rig's nodes, in the mesh's bone order.
class SkinnedMeshRenderer : public Renderer
{
    QUORV_TYPE(SkinnedMeshRenderer, Renderer)

public:
    Ref<Mesh> sharedMesh;
    std::vector<Ref<Transform>> bones;
    // The node the mesh's bounds follow; the renderer's own node when none.
    Ref<Transform> rootBone;

protected:
    const Mesh* shownMesh() const override { return sharedMesh.get(); }
    const Transform* placingNode() const override;
};

// The world box around a box given in a node's space: the box through all eight turned corners.
Bounds TransformBounds(const Matrix4x4& localToWorld, const Bounds& local);

}  // namespace QuorvEngine
