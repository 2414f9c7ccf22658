/*
 * Makes the line material and cone mesh that gizmos draw with, and keeps one shared copy of each.
 * The Get methods build their piece on the first call and return the same one until Reset; the
 * Make methods build a new one on every call.
 */
#include "tools/editing/GizmoUtils.h"

#include <cmath>
#include <vector>

#include "engine/assets/AssetObjects.h"
#include "engine/assets/Resources.h"
#include "engine/math/Mathf.h"
#include "engine/render/Shader.h"
#include "foundation/output/Output.h"

using namespace QuorvEngine;

Material* GizmoUtils::MakeLineMaterial()
{
    const Material* source = Resources::Load<Material>("LineMaterial");
    if (source == nullptr)
    {
        CommonTools::Output::ErrorMsg("GizmoUtils: the built-in resource LineMaterial is missing");
        return nullptr;
    }
    // Work on a copy, so that the flags and later changes do not touch the loaded resource's
    // material.
    Material* made = Material::Create(source);
    made->hideFlags = HideFlags::HideAndDontSave;
    if (Shader* shader = const_cast<Shader*>(made->shaderObject()))
        shader->hideFlags = HideFlags::HideAndDontSave;
    return made;
}

Mesh* GizmoUtils::MakeCone(float radius, float height)
{
    constexpr int32_t c_rim = 10;
    std::vector<Vector3> vertices;
    vertices.reserve(c_rim + 2);
    for (int32_t i = 0; i < c_rim; ++i)
    {
        // Ten steps of 36 degrees: vertex 0 lies on +Z at (0, 0, radius), and the angle turns
        // towards +X.
        const float angle = static_cast<float>(i) * 2.0f * Mathf::PI / static_cast<float>(c_rim);
        vertices.emplace_back(radius * std::sin(angle), 0.0f, radius * std::cos(angle));
    }
    vertices.emplace_back(0.0f, height, 0.0f);  // 10: the apex
    vertices.emplace_back(0.0f, 0.0f, 0.0f);    // 11: the base centre
    std::vector<int32_t> triangles;
    triangles.reserve(60);
    // Sides join the apex to neighbouring rim vertices, from (10, 0, 1) to (10, 8, 9); the line
    // after the loop closes the ring from 9 back to 0.
    for (int32_t i = 1; i < c_rim; ++i)
        triangles.insert(triangles.end(), {10, i - 1, i});
    triangles.insert(triangles.end(), {10, 9, 0});
    // The base takes its rim pairs in reverse order, (11, 1, 0) first, so that it faces down while
    // the sides face outwards.
    for (int32_t i = 0; i + 1 < c_rim; ++i)
        triangles.insert(triangles.end(), {11, i + 1, i});
    triangles.insert(triangles.end(), {11, 0, 9});
    Mesh* mesh = Mesh::Create("GizmoCone");
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);
    mesh->RecalculateNormals();
    mesh->hideFlags = HideFlags::HideAndDontSave;
    return mesh;
}

Material* GizmoUtils::GetLineMaterial()
{
    // A failed load leaves this empty, so the next call tries, and logs, again.
    if (!s_lineMaterial)
        s_lineMaterial = MakeLineMaterial();
    return s_lineMaterial.get();
}

Mesh* GizmoUtils::GetConeMesh()
{
    if (!s_coneMesh)
        s_coneMesh = MakeCone(c_coneRadius, c_coneHeight);
    return s_coneMesh.get();
}

void GizmoUtils::Reset()
{
    s_lineMaterial = nullptr;
    s_coneMesh = nullptr;
}
