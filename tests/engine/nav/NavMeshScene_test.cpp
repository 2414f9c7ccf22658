/*
 * Writes meshes and scenes as JSON into a bundle, loads them and checks what the navigation system
 * made of them. Each test first writes its files, then opens the bundle, and only then loads
 * scenes by name. One test follows a mesh through its scene's life, from the awaited load to the
 * unload. The other checks that fields given in data reach the ground's area, the agent and the
 * obstacle.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/AsyncOperation.h"
#include "engine/core/LayerMask.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderFixture.h"

using namespace QuorvEngine;

namespace {

// Corners run along +z and then +x, so for the first triangle (0,0,10) × (10,0,10) = (0,100,0):
// both faces point up, a 10 by 10 floor.
constexpr const char* c_plane = R"({"vertices": [[-5,0,-5],[-5,0,5],[5,0,5],[5,0,-5]], "triangles": [0,1,2, 0,2,3]})";

// Carries no behaviour; it is there because a coroutine needs a component to run on.
class Waiter : public Component
{
    QUORV_TYPE(Waiter, Component)
};
QUORV_REGISTER_TYPE(Waiter, "Tests.NavMeshSceneWaiter", Component) {}

// What a scene's story data would see on going on after the load.
Routine AwaitLoad(std::shared_ptr<AsyncOperation> load, size_t* indicesSeen)
{
    // The count is taken at the moment of resuming, so a mesh built any later than the load's
    // completion would leave 0 here.
    co_await load;
    *indicesSeen = NavMesh::CalculateTriangulation().indices.size();
}

class NavMeshSceneTest : public RenderFixture
{
};

TEST_F(NavMeshSceneTest, LoadedSceneBuildsItsMeshBeforeItsLoadIsAwaitedAndUnloadDropsIt)
{
    Write("Plane.mesh.json", c_plane);
    Write("Meadow.scene.json", R"({"roots": [{"name": "Ground", "layer": 16, "components": [
        {"type": "MeshFilter", "fields": {"sharedMesh": {"asset": "Plane"}}},
        {"type": "NavMeshSource", "fields": {}},
        {"type": "MeshCollider", "fields": {"sharedMesh": {"asset": "Plane"}}}]}]})");
    // The same geometry as Meadow but without a NavMeshSource, so a missing mesh can be put down
    // to that component alone.
    Write("Bare.scene.json", R"({"roots": [{"name": "Wall", "components": [
        {"type": "MeshFilter", "fields": {"sharedMesh": {"asset": "Plane"}}}]}]})");
    ASSERT_NE(OpenBundle(), nullptr);

    auto* waiter = Entity::Create("Waiter")->AddComponent<Waiter>();
    size_t seen = 0;
    auto load = SceneManager::LoadSceneAsync("Meadow");
    waiter->StartCoroutine(AwaitLoad(load, &seen));
    engine.Step(0.1f);
    ASSERT_TRUE(load->isDone());
    // The load is already done here; this further frame lets the waiting coroutine resume and
    // write its count.
    engine.Step(0.1f);
    EXPECT_GT(seen, 0u);
    Scene* meadow = SceneManager::GetSceneByName("Meadow");
    ASSERT_NE(meadow, nullptr);
    EXPECT_TRUE(NavMesh::HasMesh(meadow));
    size_t meadowIndices = NavMesh::CalculateTriangulation().indices.size();

    // The scene's own collider from data is on the ground layer.
    RaycastHit hit;
    // x = 4.8 is inside the plane's half width of 5 but in the margin that the agent radius takes
    // off the navigation mesh, so the ray tests the full plane.
    ASSERT_TRUE(Physics::Raycast(Ray({4.8f, 3, 0}, Vector3::down), hit, 10, LayerMask::GetMask({"GroundRaycast"})));
    EXPECT_EQ(hit.collider->entity()->name(), "Ground");

    Scene* bare = LoadScene("Bare");
    ASSERT_NE(bare, nullptr);
    EXPECT_FALSE(NavMesh::HasMesh(bare));
    // The triangulation spans the loaded scenes; Meadow is still loaded, so an unchanged count
    // shows that Bare neither added to it nor replaced it.
    EXPECT_EQ(NavMesh::CalculateTriangulation().indices.size(), meadowIndices);

    auto unload = SceneManager::UnloadSceneAsync(meadow);
    engine.Step(0.1f);
    ASSERT_TRUE(unload->isDone());
    EXPECT_TRUE(NavMesh::CalculateTriangulation().indices.empty());
    EXPECT_FALSE(Physics::Raycast(Ray({4.8f, 3, 0}, Vector3::down)));
}

}  // namespace

TEST_F(NavMeshSceneTest, AreasAgentsAndObstaclesComeFromTheirDataForms)
{
    Write("Plane.mesh.json", c_plane);
    Write("Yard.scene.json", R"({"roots": [
        {"name": "Ground", "components": [
            {"type": "MeshFilter", "fields": {"sharedMesh": {"asset": "Plane"}}},
            {"type": "NavMeshSource", "fields": {"area": 6}}]},
        {"name": "Walker", "components": [{"type": "NavMeshAgent",
            "fields": {"speed": 1.5, "angularSpeed": 200, "updateRotation": false, "isStopped": true}}]},
        {"name": "Crate", "components": [{"type": "NavMeshObstacle",
            "fields": {"shape": "Box", "center": [0, 1, 0], "size": [2, 2, 2], "radius": 0.25, "height": 3,
                       "carveMoveThreshold": 0.5, "carving": true}}]}]})");
    ASSERT_NE(OpenBundle(), nullptr);
    Scene* yard = LoadScene("Yard");
    ASSERT_NE(yard, nullptr);
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({3, 0, 3}, hit, 0.2f, NavMesh::AllAreas));
    // Masks hold one bit per area, so area 6 is reported as 64, not as 6.
    EXPECT_EQ(hit.mask, 1 << 6);
    // The carving crate covers -1 to 1 in x and z, which leaves the nearest ground about 1 away
    // from the origin, past the reach of 0.2.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.2f, NavMesh::AllAreas));

    auto* agent = yard->GetRootGameObjects()[1]->GetComponent<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_FLOAT_EQ(agent->speed, 1.5f);
    EXPECT_FLOAT_EQ(agent->angularSpeed, 200);
    EXPECT_FALSE(agent->updateRotation);
    EXPECT_TRUE(agent->isStopped);
    auto* crate = yard->GetRootGameObjects()[2]->GetComponent<NavMeshObstacle>();
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->shape, NavMeshObstacleShape::Box);
    EXPECT_EQ(crate->center, Vector3(0, 1, 0));
    EXPECT_EQ(crate->size, Vector3(2, 2, 2));
    EXPECT_FLOAT_EQ(crate->radius, 0.25f);
    EXPECT_FLOAT_EQ(crate->height, 3);
    EXPECT_FLOAT_EQ(crate->carveMoveThreshold, 0.5f);
    EXPECT_TRUE(crate->carving());
}
