/*
 * Checks how obstacles cut holes in the navigation mesh, when those cuts change and how much
 * rebuilding they cause. Obstacles are switched to carving, moved or disabled, and the mesh is
 * then probed by planning a path or by sampling for a nearby point. Switching takes effect at
 * once, while a changed position or shape is picked up by the next engine step. A last test on a
 * larger ground counts rebuilt tiles and covers obstacles that span many of them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/platform/Debug.h"
#include "engine/render/MeshFilter.h"
#include "tests/support/AllocationCounter.h"

using namespace QuorvEngine;

namespace {

// A 10 by 10 court with the walker at x = -3 and a 2 by 2 by 2 box at the origin, right on the way
// to x = 3. The box doesn't carve until a test asks for it.
class NavMeshObstacleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Debug::SetSink([this](LogType, std::string_view message) { m_log.emplace_back(message); });
        m_scene = m_engine.CreateScene("Court");
        Mesh* mesh = Mesh::Create("Square");
        mesh->SetVertices({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}});
        mesh->SetTriangles({0, 1, 2, 0, 2, 3});
        Entity* ground = Entity::Create("Ground", m_scene);
        ground->AddComponent<MeshFilter>()->sharedMesh = mesh;
        ground->AddComponent<NavMeshSource>();
        // The mesh is built while the box is not carving, so each test starts from uncut ground.
        ASSERT_TRUE(NavMesh::BuildForScene(m_scene));
        Entity* walker = Entity::Create("Walker", m_scene);
        walker->transform()->SetPosition({-3, 0, 0});
        m_agent = walker->AddComponent<NavMeshAgent>();
        Entity* block = Entity::Create("Block", m_scene);
        m_obstacle = block->AddComponent<NavMeshObstacle>();
        m_obstacle->shape = NavMeshObstacleShape::Box;
        m_obstacle->size = {2, 2, 2};
    }
    // The sink points into this fixture, so it is removed before the members it writes to are
    // destroyed.
    void TearDown() override { Debug::SetSink({}); }

    // Whether the planned path from the walker to the far side keeps straight.
    bool PathIsStraight()
    {
        // Planning is a side effect the callers use: the agent is left with this path and walks it
        // on the next steps. Start and goal both lie on z = 0, so a first corner away from that
        // line means a detour.
        EXPECT_TRUE(m_agent->SetDestination({3, 0, 0}));
        return std::abs(m_agent->steeringTarget().z) < 0.05f;
    }
    bool CentreIsOpen()
    {
        NavMeshHit hit;
        // The short reach matters. With a larger one the search would find the rim of the cut and
        // call the centre open.
        return NavMesh::SamplePosition({0, 0, 0}, hit, 0.2f, NavMesh::AllAreas);
    }

    Engine m_engine;
    std::vector<std::string> m_log;
    Scene* m_scene = nullptr;
    NavMeshAgent* m_agent = nullptr;
    NavMeshObstacle* m_obstacle = nullptr;
};

TEST_F(NavMeshObstacleTest, ACarvingBoxSendsPathsRoundItUntilCarvingStops)
{
    EXPECT_TRUE(PathIsStraight());
    m_obstacle->SetCarving(true);
    // No engine step lies between, so carving has to change the mesh within the call.
    EXPECT_FALSE(PathIsStraight());
    EXPECT_FALSE(CentreIsOpen());
    // The nearest point inside the cut answers from its rim.
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({0.2f, 0, 0.9f}, hit, 3, NavMesh::AllAreas));
    // The box ends at z = 1 and the cut about 0.5 further out, the same margin agents keep from
    // the outer edge. The rim at z = 1.5 is 0.6 away, nearer than the one at x = 1.5, which is 1.3
    // away.
    EXPECT_NEAR(hit.position.z, 1.5f, 0.2f);
    // The walk goes round and arrives.
    for (int frame = 0; frame < 200 && m_agent->hasPath(); ++frame)
        m_engine.Step(0.05f);
    EXPECT_FALSE(m_agent->hasPath());

    m_obstacle->SetCarving(false);
    // The walk ended on the far side, so the agent goes back to where a straight path would again
    // cross the centre.
    m_agent->Warp({-3, 0, 0});
    EXPECT_TRUE(PathIsStraight());
    EXPECT_TRUE(CentreIsOpen());
    EXPECT_TRUE(m_log.empty());
}

TEST_F(NavMeshObstacleTest, MovesBeyondTheThresholdCutAgainAndDisabledObstaclesCutNothing)
{
    // With a threshold of 100 the move by 3 is too small to count, so the hole stays at the origin
    // although the obstacle has left it.
    m_obstacle->carveMoveThreshold = 100;
    m_obstacle->SetCarving(true);
    m_obstacle->transform()->SetPosition({0, 0, 3});
    m_engine.Step(0.05f);
    EXPECT_FALSE(CentreIsOpen());

    // Lowering the threshold is enough: the next step compares the position with that of the last
    // cut, finds 3 m against 0.01 and cuts again at the new place.
    m_obstacle->carveMoveThreshold = 0.01f;
    m_engine.Step(0.05f);
    EXPECT_TRUE(CentreIsOpen());
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 3}, hit, 0.2f, NavMesh::AllAreas));

    // Disabling gives the ground back at once, without a step.
    m_obstacle->SetEnabled(false);
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 3}, hit, 0.2f, NavMesh::AllAreas));
    // The disabled obstacle is put back over the centre, far beyond its threshold, and the step
    // must still leave the mesh alone.
    m_obstacle->transform()->SetPosition({0, 0, 0});
    m_engine.Step(0.05f);
    EXPECT_TRUE(CentreIsOpen());
    EXPECT_TRUE(m_log.empty());
}

TEST_F(NavMeshObstacleTest, ShapesWithoutSizeAreReportedAndCutNothing)
{
    // One size is zero and the other negative, on different axes, so a single bad extent has to be
    // enough. Carving is switched off after each, so that the next one starts afresh and is
    // reported by itself.
    for (Vector3 size : {Vector3(0, 2, 2), Vector3(2, -1, 2)})
    {
        m_obstacle->size = size;
        m_obstacle->SetCarving(true);
        EXPECT_TRUE(CentreIsOpen());
        m_obstacle->SetCarving(false);
    }
    m_obstacle->shape = NavMeshObstacleShape::Cylinder;
    m_obstacle->radius = -1;
    m_obstacle->SetCarving(true);
    EXPECT_TRUE(CentreIsOpen());
    // One message for each of the two box sizes and one for the negative radius.
    EXPECT_EQ(m_log.size(), 3u);
    m_obstacle->radius = 1;
    // Carving is still on, so a corrected radius takes effect in the next step without another
    // call to SetCarving.
    m_engine.Step(0.05f);
    EXPECT_FALSE(CentreIsOpen());

    // Unloading the scene takes its mesh and obstacles with it.
    m_engine.UnloadSceneImmediate(m_scene);
    EXPECT_TRUE(NavMeshObstacle::Cuts().empty());
    // The centre is closed now for want of any mesh, not because of a cut: the list of cuts is
    // empty.
    EXPECT_FALSE(CentreIsOpen());
}

}  // namespace

namespace {

// Standing obstacles cost a frame nothing: only a cut asks the tile cache for work.
TEST_F(NavMeshObstacleTest, AWarmFrameWithStandingObstaclesAllocatesNothing)
{
    m_obstacle->SetCarving(true);
    Entity* post = Entity::Create("Post", m_scene);
    post->transform()->SetPosition({2, 0, -3});
    post->AddComponent<NavMeshObstacle>()->SetCarving(true);
    ASSERT_TRUE(m_agent->SetDestination({3, 0, 0}));
    // Lets the first walking frame do its one-time work before anything is counted.
    m_engine.Step(0.05f);
    const uint64_t builds = NavMesh::tileBuilds();
    BrimorTest::AllocationCounter counter;
    m_engine.Step(0.05f);
    m_engine.Step(0.05f);
    EXPECT_EQ(counter.count(), 0);
    // The tile count must stand still too, since a rebuild that reused its memory would pass the
    // allocation check.
    EXPECT_EQ(NavMesh::tileBuilds(), builds);
    // The agent is still under way, so the two counted frames included walking.
    EXPECT_TRUE(m_agent->hasPath());
}

// A field of many tiles: a cut rebuilds the tiles under it and leaves the rest as they were.
TEST(NavMeshTileCacheTest, ACutRebuildsOnlyTheTilesItTouches)
{
    Engine engine;
    Scene* scene = engine.CreateScene("Field");
    Mesh* mesh = Mesh::Create("Field");
    // The ground reaches from -16 to 16. With tiles of 6.4 the borders lie at -9.6, -3.2, 3.2 and
    // 9.6, and the positions below are chosen by them.
    mesh->SetVertices({{-16, 0, -16}, {-16, 0, 16}, {16, 0, 16}, {16, 0, -16}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    Entity* ground = Entity::Create("Ground", scene);
    ground->AddComponent<MeshFilter>()->sharedMesh = mesh;
    ground->AddComponent<NavMeshSource>();
    // The counter is shared and keeps running, so the checks use differences and not its absolute
    // value.
    uint64_t before = NavMesh::tileBuilds();
    ASSERT_TRUE(NavMesh::BuildForScene(scene));
    const uint64_t allTiles = NavMesh::tileBuilds() - before;
    EXPECT_EQ(allTiles, 25u);  // 32 m of ground in tiles of 6.4 m

    // A post well inside one tile, then moved into the corner where four tiles meet.
    Entity* postNode = Entity::Create("Post", scene);
    // The middle of the tile from -9.6 to -3.2 on both axes, far enough from its borders that the
    // cut stays within it.
    postNode->transform()->SetPosition({-6.4f, 0, -6.4f});
    auto* post = postNode->AddComponent<NavMeshObstacle>();
    post->carveMoveThreshold = 0.01f;
    before = NavMesh::tileBuilds();
    post->SetCarving(true);
    EXPECT_EQ(NavMesh::tileBuilds() - before, 1u);
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({-6.4f, 0, -6.4f}, hit, 0.2f, NavMesh::AllAreas));

    // Four tiles meet here, and the one the post stood in is among them. Clearing the old hole and
    // cutting the new one therefore takes four builds, not five.
    postNode->transform()->SetPosition({-3.2f, 0, -3.2f});
    before = NavMesh::tileBuilds();
    engine.Step(0.05f);
    EXPECT_EQ(NavMesh::tileBuilds() - before, 4u);  // the four it stands on, the one it left among them
    // The old place must be open again, or the move would have left a hole behind.
    EXPECT_TRUE(NavMesh::SamplePosition({-6.4f, 0, -6.4f}, hit, 0.2f, NavMesh::AllAreas));
    EXPECT_FALSE(NavMesh::SamplePosition({-3.2f, 0, -3.2f}, hit, 0.2f, NavMesh::AllAreas));

    // A box over more tiles than the tile cache follows for one obstacle is cut whole; a cylinder as
    // wide is cut as its bounds, with a warning.
    std::vector<std::string> log;
    // The sink writes to a local vector, so it has to be removed before the function returns. Use
    // EXPECT and not ASSERT up to that point: a failed ASSERT would return early and leave the
    // sink with a dead reference.
    Debug::SetSink([&log](LogType, std::string_view message) { log.emplace_back(message); });
    Entity* wallNode = Entity::Create("Wall", scene);
    wallNode->transform()->SetPosition({6, 0, 0});
    auto* wall = wallNode->AddComponent<NavMeshObstacle>();
    wall->shape = NavMeshObstacleShape::Box;
    // Around x = 6 the wall runs from 2 to 10 and along z from -12 to 12, which touches 3 by 5 =
    // 15 tiles. The nine samples take the middle, the long faces and places near both ends, so a
    // piece missing from the cut is likely to show.
    wall->size = {8, 2, 24};
    wall->SetCarving(true);
    for (float x : {2.0f, 6.0f, 10.0f})
        for (float z : {-11.0f, 0.0f, 11.0f})
            EXPECT_FALSE(NavMesh::SamplePosition({x, 0, z}, hit, 0.2f, NavMesh::AllAreas)) << x << ", " << z;
    EXPECT_TRUE(log.empty());
    Entity* poolNode = Entity::Create("Pool", scene);
    poolNode->transform()->SetPosition({-8, 0, 8});
    auto* pool = poolNode->AddComponent<NavMeshObstacle>();
    // From -15 to -1 in x and from 1 to 15 in z, the pool touches 3 by 3 = 9 tiles.
    pool->radius = 7;
    pool->SetCarving(true);
    EXPECT_FALSE(NavMesh::SamplePosition({-8, 0, 8}, hit, 0.2f, NavMesh::AllAreas));
    // The wall was cut without a message, so the one entry comes from the pool.
    EXPECT_EQ(log.size(), 1u);
    // The vector is destroyed before the engine, which was declared earlier, so messages from the
    // engine's shutdown must no longer reach it.
    Debug::SetSink({});

    // Cuts spread over many tiles have to be withdrawn as a whole, for the wall and for the pool.
    pool->SetCarving(false);
    wall->SetCarving(false);
    EXPECT_TRUE(NavMesh::SamplePosition({-8, 0, 8}, hit, 0.2f, NavMesh::AllAreas));
    EXPECT_TRUE(NavMesh::SamplePosition({6, 0, 0}, hit, 0.2f, NavMesh::AllAreas));
}

}  // namespace
