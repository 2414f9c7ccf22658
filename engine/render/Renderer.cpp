/*
 * Tracks which renderers are enabled, makes each renderer's own material copies and works out its
 * world box. OnEnable, OnDisable and the destructor keep one static list of plain pointers in step
 * with the living renderers. The box is computed once in the base class, from the mesh and the
 * node that the derived classes supply through shownMesh and placingNode.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshFilter.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(Renderer, "QuorvEngine.Renderer", Component)
{
    type.Abstract();
    type.Field("sharedMaterials", &Renderer::sharedMaterials);
    type.Field("lightProbeUsage", &Renderer::lightProbeUsage);
    type.Field("sortingOrder", &Renderer::sortingOrder);
    type.Field("shadowCastingMode", &Renderer::shadowCastingMode);
    type.Field("receiveShadows", &Renderer::receiveShadows);
    type.Field("motionVectorGenerationMode", &Renderer::motionVectorGenerationMode);
    type.Field("lightmapIndex", &Renderer::lightmapIndex);
}

QUORV_REGISTER_TYPE(MeshRenderer, "QuorvEngine.MeshRenderer", Renderer) {}

QUORV_REGISTER_TYPE(SkinnedMeshRenderer, "QuorvEngine.SkinnedMeshRenderer", Renderer)
{
    type.Field("sharedMesh", &SkinnedMeshRenderer::sharedMesh);
    type.Field("bones", &SkinnedMeshRenderer::bones);
    type.Field("rootBone", &SkinnedMeshRenderer::rootBone);
}

// The list holds plain pointers, so a renderer destroyed while still listed would leave a dangling
// one. Erasing one that is not listed does nothing.
Renderer::~Renderer() { std::erase(s_enabled, this); }

void Renderer::OnEnable()
{
    // Enabling twice must not list a renderer twice, or a walk over the list would visit it twice.
    if (std::find(s_enabled.begin(), s_enabled.end(), this) == s_enabled.end())
        s_enabled.push_back(this);
}

void Renderer::OnDisable() { std::erase(s_enabled, this); }

void Renderer::SetSharedMaterial(Material* material)
{
    // Only the first slot changes; further materials stay as they are.
    if (sharedMaterials.empty())
        sharedMaterials.emplace_back(material);
    else
        sharedMaterials.front() = material;
}

const std::vector<Ref<Material>>& Renderer::materials()
{
    // Keeps both lists the same length, so slot i of one belongs to slot i of the other. Copies
    // made earlier stay: going from two shared materials to three makes only the third. An empty
    // shared slot gets no copy, but still holds its place.
    m_ownMaterials.resize(sharedMaterials.size());
    for (size_t i = 0; i < sharedMaterials.size(); ++i)
    {
        Material* shared = sharedMaterials[i].get();
        if (shared != nullptr && m_ownMaterials[i].get() == nullptr)
        {
            Material* own = Material::Create(shared);
            own->SetName(shared->name() + " (Instance)");
            m_ownMaterials[i] = own;
        }
    }
    return m_ownMaterials;
}

Material* Renderer::material()
{
    const std::vector<Ref<Material>>& own = materials();
    return own.empty() ? nullptr : own.front().get();
}

const Transform* Renderer::placingNode() const { return transform(); }

Bounds Renderer::bounds() const
{
    const Transform* node = placingNode();
    if (node == nullptr)
        return Bounds();
    const Mesh* mesh = shownMesh();
    if (mesh == nullptr)
        return Bounds(node->position(), Vector3::zero);
    return TransformBounds(node->localToWorldMatrix(), mesh->bounds());
}

// The filter is looked up on each call, so a mesh swapped on it shows in the next bounds.
const Mesh* MeshRenderer::shownMesh() const
{
    const MeshFilter* filter = GetComponent<MeshFilter>();
    return filter != nullptr ? filter->sharedMesh.get() : nullptr;
}

const Transform* SkinnedMeshRenderer::placingNode() const
{
    if (const Transform* root = rootBone.get())
        return root;
    return transform();
}

Bounds TransformBounds(const Matrix4x4& localToWorld, const Bounds& local)
{
    const Vector3 lo = local.min();
    const Vector3 hi = local.max();
    // Starts from the turned low corner, since a box started at the origin would wrongly take the
    // origin in.
    Bounds world(localToWorld.MultiplyPoint3x4(lo), Vector3::zero);
    // Bits 0, 1 and 2 of corner choose the high x, y and z: corner 5 is high x, low y, high z. Two
    // corners would not do: turn a unit square by 45 degrees about its low corner and both low and
    // high land on x = 0, while the other two reach about -0.71 and 0.71.
    for (int corner = 1; corner < 8; ++corner)
        world.Encapsulate(localToWorld.MultiplyPoint3x4(
            Vector3(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z)));
    return world;
}

}  // namespace QuorvEngine
