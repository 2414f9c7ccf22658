/*
 * Checks mesh geometry and the boxes derived from it, from the bare mesh up to the renderers that
 * place it in a scene. One three-cornered mesh feeds the tests: the first edits its lists
 * directly, the second reaches it through two filters that share it, and the third reads its world
 * box through a plain and a skinned renderer. An Engine is built at the start of each test, before
 * meshes and entities are made.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

using namespace QuorvEngine;

namespace {

// The corners span x -1..3, y 0..2 and z -4..0, so the box has centre (1, 1, -2) and size (4, 2,
// 4). The expected boxes further down follow from these numbers.
Mesh* MakeTriangle()
{
    Mesh* mesh = Mesh::Create("Wedge");
    mesh->SetVertices({Vector3(-1, 0, 0), Vector3(3, 0, 0), Vector3(1, 2, -4)});
    mesh->SetTriangles({0, 1, 2});
    return mesh;
}

}  // namespace

TEST(MeshFilter, AMeshFromVerticesAndTrianglesReportsItsBounds)
{
    Engine engine;
    Mesh* mesh = MakeTriangle();
    EXPECT_EQ(mesh->bounds().min(), Vector3(-1, 0, -4));
    EXPECT_EQ(mesh->bounds().max(), Vector3(3, 2, 0));

    mesh->SetTriangles({0, 1});
    mesh->SetTriangles({0, 1, 5});
    EXPECT_EQ(mesh->triangles().size(), 3u) << "triangles that are not whole or name a missing vertex are refused";
    // Four vertices still cover indices 0, 1 and 2, so the triangle survives the new list.
    mesh->SetVertices({Vector3(0, 0, 0), Vector3(1, 1, 1), Vector3(2, 0, 0), Vector3(9, 9, 9)});
    EXPECT_EQ(mesh->triangles().size(), 3u);
    EXPECT_EQ(mesh->bounds().max(), Vector3(3, 2, 0)) << "vertices alone leave the bounds until they are recalculated";
    mesh->RecalculateBounds();
    EXPECT_EQ(mesh->bounds().max(), Vector3(9, 9, 9));
    // With one vertex left, indices 1 and 2 point at nothing.
    mesh->SetVertices({Vector3(0, 0, 0)});
    EXPECT_TRUE(mesh->triangles().empty()) << "corners gone: the triangles go";
}

TEST(MeshFilter, OwnMeshIsACopyThatLaterEditsKeepApart)
{
    Engine engine;
    Mesh* shared = MakeTriangle();
    Entity* a = Entity::Create("A");
    Entity* b = Entity::Create("B");
    auto* filterA = a->AddComponent<MeshFilter>();
    auto* filterB = b->AddComponent<MeshFilter>();
    filterA->sharedMesh = shared;
    filterB->sharedMesh = shared;

    // The first access copies the shared mesh and puts the copy into this filter alone; filterB
    // keeps the original.
    Mesh* own = filterA->mesh();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->name(), "Wedge Instance");
    EXPECT_EQ(filterA->sharedMesh.get(), own) << "the copy becomes the filter's shared mesh";
    EXPECT_EQ(filterA->mesh(), own) << "made once";
    own->SetVertices({Vector3(5, 5, 5), Vector3(6, 5, 5), Vector3(5, 6, 5)});
    EXPECT_EQ(shared->vertices()[0], Vector3(-1, 0, 0));
    EXPECT_EQ(filterB->sharedMesh.get(), shared);

    // A filter without a shared mesh gets a new empty one instead of null.
    auto* empty = Entity::Create("C")->AddComponent<MeshFilter>();
    Mesh* made = empty->mesh();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->vertices().empty());

    // Meshes made in code are loose assets: freed once nothing holds them.
    Ref<Mesh> loose(Mesh::Create("Loose"));
    AssetStore::Instance().UnloadUnused();
    EXPECT_TRUE(loose);
    Ref<Mesh> watcher = loose;
    loose.Reset();
    watcher.Reset();
    // Read after both handles are reset, so a smaller count afterwards comes from the unload.
    const size_t before = AssetStore::Instance().count();
    EXPECT_GE(AssetStore::Instance().UnloadUnused(), 1u);
    EXPECT_LT(AssetStore::Instance().count(), before);
}

TEST(MeshFilter, RendererBoundsFollowTheirNode)
{
    Engine engine;
    Mesh* mesh = MakeTriangle();
    Entity* parent = Entity::Create("Parent");
    Entity* crate = Entity::Create("Crate");
    crate->transform()->SetParent(parent->transform(), false);
    crate->AddComponent<MeshFilter>()->sharedMesh = mesh;
    auto* renderer = crate->AddComponent<MeshRenderer>();
    EXPECT_EQ(renderer->bounds().center, Vector3(1, 1, -2));

    // Scaling by 2 gives x -2..6, y 0..4 and z -8..0; the parent's shift of 10 then moves x to
    // 8..16.
    parent->transform()->SetLocalPosition(Vector3(10, 0, 0));
    crate->transform()->SetLocalScale(Vector3(2, 2, 2));
    EXPECT_TRUE(Vector3::Approximately(renderer->bounds().min(), Vector3(8, 0, -8)));
    EXPECT_TRUE(Vector3::Approximately(renderer->bounds().max(), Vector3(16, 4, 0)));
    parent->transform()->SetLocalEulerAngles(Vector3(0, 90, 0));
    EXPECT_TRUE(Vector3::Approximately(renderer->bounds().size(), Vector3(8, 4, 8))) << "turned a quarter: x and z swap";

    auto* skinned = Entity::Create("Body")->AddComponent<SkinnedMeshRenderer>();
    EXPECT_EQ(skinned->bounds().size(), Vector3::zero) << "no mesh: an empty box at the node";
    skinned->sharedMesh = mesh;
    // The root bone lifts the mesh centre (1, 1, -2) by 5, which gives y = 6.
    Entity* hips = Entity::Create("Hips");
    hips->transform()->SetLocalPosition(Vector3(0, 5, 0));
    skinned->rootBone = hips->transform();
    EXPECT_TRUE(Vector3::Approximately(skinned->bounds().center, Vector3(1, 6, -2))) << "the skinned box follows its root bone";
}
