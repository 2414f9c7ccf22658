/*
 * Builds the editing handles and the path gizmo from code: nodes, cone models, coloured materials,
 * colliders and pointer components. The three handle makers go through MakeManipulator, which
 * creates the node and its component and has BuildHandleParts hang four parts under it; each maker
 * then stores the part list in its own manipulator. The path gizmo is a template instead of a
 * scene node, and MakeGizmoLibrary registers it by name. The part index ties everything together:
 * it selects the offset, size, colour and name, and is the number the pointer component carries.
 */
#include "tools/editing/ToolViewerTemplates.h"

#include <string>
#include <vector>

#include "engine/assets/AssetObjects.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "tools/editing/CollisionComponent.h"
#include "tools/editing/GizmoLibrary.h"
#include "tools/editing/GizmoUtils.h"
#include "tools/editing/Path3DGizmo.h"
#include "tools/editing/PathPointData.h"
#include "tools/editing/RotateManipulator.h"
#include "tools/editing/ScaleManipulator.h"
#include "tools/editing/TranslateManipulator.h"

using namespace QuorvEngine;

namespace ToolViewerTemplates {

namespace {

int32_t GizmoLayer()
{
    const int32_t layer = LayerMask::NameToLayer("EditorGizmo");
    // A negative lookup result is replaced by layer 0, so SetLayer never receives a negative
    // number from here.
    return layer < 0 ? 0 : layer;
}

Material* ColouredMaterial(const std::string& name, const Color& colour)
{
    // Each call makes a new material, so changing the colour of one part leaves the others alone.
    Material* material = Material::Create();
    material->SetName(name);
    material->SetColor("_Color", colour);
    return material;
}

// A node with a model (the gizmo cone) in the given material.
Entity* ModelNode(const std::string& name, Entity* parent, Material* material, bool inScene)
{
    Entity* node = inScene ? Entity::Create(name, parent->scene()) : Entity::CreateTemplate(name);
    node->transform()->SetParent(parent->transform(), false);
    node->SetLayer(GizmoLayer());
    node->AddComponent<MeshFilter>()->SetMesh(GizmoUtils::GetConeMesh());
    node->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    return node;
}

// The four tables share one index: 0 free, 1 X, 2 Y, 3 Z. The X box is 0.6 long and centred on its
// part at 0.5, so it runs from 0.2 to 0.8 and stays clear of the free box, which ends at 0.1.
const Vector3 c_partOffsets[4] = {Vector3::zero, Vector3(0.5f, 0.0f, 0.0f), Vector3(0.0f, 0.5f, 0.0f), Vector3(0.0f, 0.0f, 0.5f)};
const Vector3 c_partSizes[4] = {Vector3(0.2f, 0.2f, 0.2f), Vector3(0.6f, 0.1f, 0.1f), Vector3(0.1f, 0.6f, 0.1f), Vector3(0.1f, 0.1f, 0.6f)};
const Color c_partColours[4] = {Color(1.0f, 1.0f, 1.0f, 1.0f), Color(1.0f, 0.0f, 0.0f, 1.0f), Color(0.0f, 1.0f, 0.0f, 1.0f),
                                Color(0.0f, 0.0f, 1.0f, 1.0f)};
const char* const c_partNames[4] = {"Free", "X", "Y", "Z"};

template <class T>
T* MakeManipulator(Scene* scene, const char* name, std::vector<Ref<Entity>>& parts)
{
    Entity* root = Entity::Create(name, scene);
    // The node stays inactive until the pointer components know their manipulator and index. The
    // callers copy the part list only after this function returns, so anything that runs inside
    // the SetActive(true) call still sees the manipulator's own list empty.
    root->SetActive(false);
    T* manipulator = root->AddComponent<T>();
    BuildHandleParts(*manipulator, parts);
    root->SetActive(true);
    return manipulator;
}

}  // namespace

void BuildHandleParts(Manipulator& manipulator, std::vector<Ref<Entity>>& parts)
{
    Entity* root = manipulator.entity();
    root->SetLayer(GizmoLayer());
    const std::string name = root->name();
    manipulator.m_selectedMaterial = ColouredMaterial(name + "Selected", Color(1.0f, 0.92156863f, 0.015686275f, 1.0f));
    // Parts are appended and the list is not cleared first, so it has to come in empty:
    // m_componentIndex must equal the part's place in the list, because the manipulators use that
    // number to find the part again.
    for (int32_t i = 0; i < 4; ++i)
    {
        Entity* part = ModelNode(name + c_partNames[i], root, ColouredMaterial(name + c_partNames[i], c_partColours[i]), true);
        part->transform()->SetLocalPosition(c_partOffsets[i]);
        part->AddComponent<BoxCollider>()->SetSize(c_partSizes[i]);
        auto* pointer = part->AddComponent<CollisionComponent>();
        pointer->m_parentManipulator = &manipulator;
        pointer->m_componentIndex = i;
        parts.emplace_back(part);
    }
}

Entity* MakePathGizmoTemplate()
{
    Entity* gizmo = Entity::CreateTemplate("Path3DGizmo");
    gizmo->SetLayer(GizmoLayer());
    ModelNode("Marker", gizmo, ColouredMaterial("PathMarker", Color(0.0f, 1.0f, 0.0f, 1.0f)), false);
    Entity* sphere = ModelNode("BaseSphere", gizmo, ColouredMaterial("PathPoint", Color(1.0f, 1.0f, 1.0f, 1.0f)), false);
    sphere->AddComponent<BoxCollider>()->SetSize(Vector3(0.5f, 0.5f, 0.5f));
    sphere->AddComponent<PathPointData>();
    sphere->SetActive(false);
    gizmo->AddComponent<Path3DGizmo>()->m_baseSphere = sphere;
    return gizmo;
}

GizmoLibrary* MakeGizmoLibrary(Entity& cameraNode)
{
    // The earlier state is remembered and put back, so a camera node that came in inactive is not
    // switched on. The template is listed before the node can become active again.
    const bool wasActive = cameraNode.activeSelf();
    cameraNode.SetActive(false);
    auto* library = cameraNode.AddComponent<GizmoLibrary>();
    library->m_gizmoPrefabs.push_back({"Path3DGizmo", MakePathGizmoTemplate()});
    cameraNode.SetActive(wasActive);
    return library;
}

TranslateManipulator* MakeTranslateManipulator(Scene* scene)
{
    std::vector<Ref<Entity>> parts;
    TranslateManipulator* manipulator = MakeManipulator<TranslateManipulator>(scene, "TranslateManipulator", parts);
    manipulator->m_axisParts = parts;
    return manipulator;
}

RotateManipulator* MakeRotateManipulator(Scene* scene)
{
    std::vector<Ref<Entity>> parts;
    RotateManipulator* manipulator = MakeManipulator<RotateManipulator>(scene, "RotateManipulator", parts);
    manipulator->m_axisBoxes = parts;
    // Index 0 is the free part, which the rotate handle also keeps separately from the full list.
    manipulator->m_freeAxis = parts[0];
    return manipulator;
}

ScaleManipulator* MakeScaleManipulator(Scene* scene)
{
    std::vector<Ref<Entity>> parts;
    ScaleManipulator* manipulator = MakeManipulator<ScaleManipulator>(scene, "ScaleManipulator", parts);
    manipulator->m_axisParts = parts;
    return manipulator;
}

}  // namespace ToolViewerTemplates
