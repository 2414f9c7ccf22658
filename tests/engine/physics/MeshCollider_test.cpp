#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Debug.h"
#include "support/AllocationCounter.h"

using namespace QuorvEngine;

namespace {

// A square of the given half size in the node's xz plane, facing up.
Mesh* Square(float half, float y = 0)
{
    Mesh* mesh = Mesh::Create("Square");
    mesh->SetVertices({{-half, y, -half}, {-half, y, half}, {half, y, half}, {half, y, -half}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

class MeshColliderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Debug::SetSink([this](LogType, std::string_view message) { m_log.emplace_back(message); });
    }
    void TearDown() override { Debug::SetSink({}); }

    MeshCollider* Floor(const std::string& name, Vector3 position, Transform* parent = nullptr)
    {
        Entity* e = Entity::Create(name);
        if (parent != nullptr)
            e->transform()->SetParent(parent, false);
        e->transform()->SetLocalPosition(position);
        auto* collider = e->AddComponent<MeshCollider>();
        collider->SetSharedMesh(Square(1));
        return collider;
    }

    static RaycastHit Down(Vector3 from, int32_t mask = Physics::DefaultRaycastLayers)
    {
        RaycastHit hit;
        Physics::Raycast(Ray(from, Vector3::down), hit, Mathf::Infinity, mask);
        return hit;
    }

    Engine m_engine;
    std::vector<std::string> m_log;
};

TEST_F(MeshColliderTest, RayOntoNestedChildHitsItsColliderAtPointNormalAndDistance)
{
    // A template of three nested nodes, each with a collider, copied into the scene at a scaled root.
    Entity* root = Entity::CreateTemplate("Prop");
    root->AddComponent<MeshCollider>()->SetSharedMesh(Square(1));
    Entity* child = Entity::CreateTemplate("Shelf");
    child->transform()->SetParent(root->transform(), false);
    child->transform()->SetLocalPosition({5, 1, 0});
    child->AddComponent<MeshCollider>()->SetSharedMesh(Square(1));
    Entity* grandchild = Entity::CreateTemplate("Book");
    grandchild->transform()->SetParent(child->transform(), false);
    grandchild->transform()->SetLocalPosition({0, 1, 5});
    grandchild->AddComponent<MeshCollider>()->SetSharedMesh(Square(1));

    Entity* copy = Instantiate(root);
    copy->transform()->SetLocalScale({2, 2, 2});
    m_engine.Step(0.01f);
    Entity* book = copy->transform()->GetChild(0)->GetChild(0)->entity();
    EXPECT_EQ(m_engine.physicsWorld()->colliderCount(), 3u);

    // The book sits at (10, 4, 10) and, scaled by 2, reaches 2 either way.
    RaycastHit hit = Down({11.5f, 10, 9});
    ASSERT_NE(hit.collider, nullptr);
    EXPECT_EQ(hit.collider->entity(), book);
    EXPECT_NEAR(hit.point.x, 11.5f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 4, 1e-4f);
    EXPECT_NEAR(hit.point.z, 9, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-5f);
    EXPECT_NEAR(hit.distance, 6, 1e-4f);
    // Beyond the scaled square there is nothing.
    EXPECT_EQ(Down({12.5f, 10, 10}).collider, nullptr);
    // The template itself never joined the world.
    EXPECT_EQ(m_engine.physicsWorld()->colliderCount(), 3u);
}

TEST_F(MeshColliderTest, MaskDisabledAndInactiveMiss)
{
    MeshCollider* floor = Floor("Floor", {0, 0, 0});
    floor->entity()->SetLayer(LayerMask::NameToLayer("GroundRaycast"));
    EXPECT_NE(Down({0, 5, 0}, LayerMask::GetMask({"GroundRaycast"})).collider, nullptr);
    EXPECT_EQ(Down({0, 5, 0}, LayerMask::GetMask({"Default", "Water"})).collider, nullptr);

    floor->entity()->SetLayer(LayerMask::NameToLayer("Ignore Raycast"));
    EXPECT_EQ(Down({0, 5, 0}).collider, nullptr);  // the default mask leaves that layer out
    EXPECT_NE(Down({0, 5, 0}, ~0).collider, nullptr);
    floor->entity()->SetLayer(0);

    floor->SetEnabled(false);
    EXPECT_EQ(Down({0, 5, 0}).collider, nullptr);
    floor->SetEnabled(true);
    EXPECT_EQ(Down({0, 5, 0}).collider, floor);

    floor->entity()->SetActive(false);
    EXPECT_EQ(Down({0, 5, 0}).collider, nullptr);
    floor->entity()->SetActive(true);
    EXPECT_EQ(Down({0, 5, 0}).collider, floor);

    DestroyImmediate(floor->entity());
    EXPECT_EQ(Down({0, 5, 0}).collider, nullptr);
    EXPECT_EQ(m_engine.physicsWorld()->colliderCount(), 0u);
}

TEST_F(MeshColliderTest, MovedNodeMovesTheHitInTheSameFrameAndTheNearerWins)
{
    MeshCollider* low = Floor("Low", {0, 0, 0});
    MeshCollider* high = Floor("High", {0, 2, 0});
    EXPECT_EQ(Down({0, 5, 0}).collider, high);
    EXPECT_NEAR(Down({0, 5, 0}).distance, 3, 1e-4f);

    high->transform()->SetPosition({10, 2, 0});
    RaycastHit hit = Down({0, 5, 0});
    EXPECT_EQ(hit.collider, low);
    EXPECT_NEAR(hit.distance, 5, 1e-4f);
    EXPECT_NEAR(Down({10, 5, 0}).point.y, 2, 1e-4f);

    // A turned node turns its shape: the square tilted on its side is no longer under the ray.
    low->transform()->SetRotation(Quaternion::Euler({0, 0, 90}));
    EXPECT_EQ(Down({0.5f, 5, 0}).collider, nullptr);

    // Within the maximum distance only.
    EXPECT_FALSE(Physics::Raycast(Ray({10, 5, 0}, Vector3::down), 2.9f));
    EXPECT_TRUE(Physics::Raycast(Ray({10, 5, 0}, Vector3::down), 3.1f));
}

TEST_F(MeshColliderTest, RayCastsOfAMovingNodeAllocateNothing)
{
    MeshCollider* floor = Floor("Floor", {0, 0, 0});
    Down({0, 5, 0});
    m_engine.Step(0.02f);
    BrimorTest::AllocationCounter counter;
    for (int32_t i = 0; i < 5; ++i)
    {
        floor->transform()->SetPosition({0, static_cast<float>(i), 0});
        m_engine.Step(0.02f);
        EXPECT_NEAR(Down({0, 10, 0}).point.y, static_cast<float>(i), 1e-4f);
    }
    EXPECT_EQ(counter.count(), 0);
}

TEST_F(MeshColliderTest, ReplacedMeshGivesTheNewHit)
{
    MeshCollider* floor = Floor("Floor", {0, 0, 0});
    EXPECT_NEAR(Down({0, 5, 0}).point.y, 0, 1e-4f);
    floor->SetSharedMesh(Square(1, 1.5f));
    EXPECT_NEAR(Down({0, 5, 0}).point.y, 1.5f, 1e-4f);
    floor->SetSharedMesh(Square(3));
    EXPECT_EQ(Down({2.5f, 5, 0}).collider, floor);
    floor->SetSharedMesh(Ref<Mesh>());
    EXPECT_EQ(Down({0, 5, 0}).collider, nullptr);
}

TEST_F(MeshColliderTest, BadInputIsReportedOrIgnored)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    MeshCollider* floor = Floor("Floor", {0, 0, 0});

    // A zero direction and a back face hit nothing; a ray from below passes up through the floor.
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Ray({0, 5, 0}, Vector3::zero), hit));
    EXPECT_EQ(hit.collider, nullptr);
    EXPECT_FALSE(Physics::Raycast(Ray({0, -5, 0}, Vector3::up)));
    EXPECT_FALSE(Physics::Raycast(Ray({0, 5, 0}, Vector3::down), 0));

    // Degenerate and NaN triangles are left out with one line for the mesh; the good one still counts.
    Mesh* mixed = Mesh::Create("Mixed");
    mixed->SetVertices({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}, {nan, 0, 0}});
    mixed->SetTriangles({0, 1, 2, 0, 0, 1, 0, 2, 2, 0, 4, 1, 0, 2, 3});
    m_log.clear();
    floor->SetSharedMesh(mixed);
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_NE(m_log[0].find("3 triangles of the mesh Mixed"), std::string::npos) << m_log[0];
    EXPECT_EQ(Down({-0.5f, 5, 0.5f}).collider, floor);
    EXPECT_EQ(Down({0.5f, 5, -0.5f}).collider, floor);

    // An empty mesh, or one with nothing but bad triangles, is never hit.
    floor->SetSharedMesh(Mesh::Create("Empty"));
    EXPECT_EQ(Down({0, 5, 0}).collider, nullptr);
    Mesh* flat = Mesh::Create("Flat");
    flat->SetVertices({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    flat->SetTriangles({0, 1, 2});
    floor->SetSharedMesh(flat);
    EXPECT_EQ(Down({1, 5, 0}).collider, nullptr);
    EXPECT_FALSE(Physics::Raycast(Ray({nan, 5, 0}, Vector3::down)));

    // A node whose position is not a number is not hit, at its old place or anywhere.
    floor->SetSharedMesh(Square(1));
    EXPECT_EQ(Down({0, 5, 0}).collider, floor);
    floor->transform()->SetPosition({nan, 0, 0});
    EXPECT_EQ(Down({0, 5, 0}).collider, nullptr);
    floor->transform()->SetPosition({0, 0, 0});
    EXPECT_EQ(Down({0, 5, 0}).collider, floor);
}

TEST_F(MeshColliderTest, DataFormSetsTheMeshThroughTheRegistry)
{
    Entity* e = Entity::Create("Data");
    auto* collider = static_cast<MeshCollider*>(e->AddComponent("MeshCollider"));
    ASSERT_NE(collider, nullptr);
    const MemberInfo* member = collider->GetType().FindMember("sharedMesh");
    ASSERT_NE(member, nullptr);
    member->Set(*collider, Value(Ref<Mesh>(Square(1))));
    EXPECT_EQ(Down({0, 5, 0}).collider, collider);
}

}  // namespace
