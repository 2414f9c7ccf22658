/*
 * Walks an agent over a flat square of ground and checks its speed, turning, arrival and what it
 * does with bad input. The fixture builds the navigation mesh from a ground entity and then places
 * the agent on it, and the tests set destinations and advance the engine by fixed steps. Log
 * messages are collected, so a test can demand silence or count the reports. Positions are mostly
 * compared with a tolerance, because the mesh only approximates the ground.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/platform/Debug.h"
#include "engine/render/MeshFilter.h"
#include "tests/support/AllocationCounter.h"

using namespace QuorvEngine;

namespace {

// A level square centred on the origin. The corners run clockwise seen from above, so (v1 - v0) ×
// (v2 - v0) points along +y and the triangles face up. Reversing the order would turn the ground
// face down.
Mesh* Square(float half)
{
    Mesh* mesh = Mesh::Create("Square");
    mesh->SetVertices({{-half, 0, -half}, {-half, 0, half}, {half, 0, half}, {half, 0, -half}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

// Leaves height out, since the mesh surface may lie slightly off the ground it was built from.
float FlatDistance(Vector3 a, Vector3 b) { return Vector3(a.x - b.x, 0, a.z - b.z).magnitude(); }

// Each test starts with a 10 by 10 ground, a built mesh and an agent at (-3, 0, -3) with speed 2.
class NavMeshAgentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Debug::SetSink([this](LogType, std::string_view message) { m_log.emplace_back(message); });
        m_scene = m_engine.CreateScene("Field");
        Entity* ground = Entity::Create("Ground", m_scene);
        ground->AddComponent<MeshFilter>()->sharedMesh = Square(5);
        ground->AddComponent<NavMeshSource>();
        // The ground needs its mesh and its source before the build, and the agent is placed and
        // added after it so that it starts on the mesh.
        ASSERT_TRUE(NavMesh::BuildForScene(m_scene));
        m_walker = Entity::Create("Walker", m_scene);
        m_walker->transform()->SetPosition({-3, 0, -3});
        m_agent = m_walker->AddComponent<NavMeshAgent>();
        m_agent->speed = 2;
    }
    // The sink holds a pointer to this fixture. Members are destroyed in reverse order, m_log
    // before m_engine, so the sink must be gone before the engine shuts down and might still log.
    void TearDown() override { Debug::SetSink({}); }

    Vector3 position() const { return m_walker->transform()->position(); }

    Engine m_engine;
    std::vector<std::string> m_log;
    Scene* m_scene = nullptr;
    Entity* m_walker = nullptr;
    NavMeshAgent* m_agent = nullptr;
};

TEST_F(NavMeshAgentTest, WalksItsPathAtItsSpeedTurningNoFasterThanItsAngularSpeedAndArrives)
{
    ASSERT_TRUE(m_agent->isOnNavMesh());
    m_agent->angularSpeed = 90;
    ASSERT_TRUE(m_agent->SetDestination({3, 0, 3}));
    ASSERT_TRUE(m_agent->hasPath());
    // Open ground has no corners to round, so the first steering target is the destination.
    EXPECT_NEAR(FlatDistance(m_agent->steeringTarget(), {3, 0, 3}), 0.0f, 0.05f);

    const float dt = 0.1f;
    Quaternion before = m_walker->transform()->rotation();
    Vector3 last = position();
    m_engine.Step(dt);
    // The agent covers its full 0.2 in the first step although it may turn by only 9 degrees: it
    // does not wait to face its path.
    EXPECT_NEAR(FlatDistance(position(), last), 2 * dt, 1e-3f);
    EXPECT_NEAR(m_agent->velocity().magnitude(), 2.0f, 1e-2f);
    EXPECT_NEAR(m_agent->desiredVelocity().magnitude(), 2.0f, 1e-3f);
    EXPECT_LE(Quaternion::Angle(before, m_walker->transform()->rotation()), 90 * dt + 1e-2f);
    // The turn has to have begun, or the upper limit above would hold for an agent that never
    // turns.
    EXPECT_GT(Quaternion::Angle(before, m_walker->transform()->rotation()), 1.0f);

    int frames = 1;
    // The frame limit ends the loop if the agent never arrives, and the checks below then fail.
    while (m_agent->hasPath() && frames < 100)
    {
        last = position();
        before = m_walker->transform()->rotation();
        m_engine.Step(dt);
        ++frames;
        EXPECT_LE(FlatDistance(position(), last), 2 * dt + 1e-3f);
        EXPECT_LE(Quaternion::Angle(before, m_walker->transform()->rotation()), 90 * dt + 1e-2f);
    }
    EXPECT_FALSE(m_agent->hasPath());
    EXPECT_NEAR(FlatDistance(position(), {3, 0, 3}), 0.0f, 0.05f);
    // From (-3, -3) to (3, 3) is sqrt(72) = 8.49, and at 0.2 a step that is 42.4 steps, so 43 with
    // a shorter last one. Slowing down before the goal or in turns would take more.
    EXPECT_EQ(frames, static_cast<int>(std::ceil(std::sqrt(72.0f) / (2 * dt))));
    EXPECT_EQ(m_agent->velocity(), Vector3::zero);
    EXPECT_TRUE(m_log.empty());
}

TEST_F(NavMeshAgentTest, MovesStayOnTheMeshWarpsOffItLeaveItAndResetStops)
{
    m_agent->Move({20, 0, 0});
    // The ground ends at 5 but the mesh stops about 0.5 earlier, so the agent's centre keeps its
    // distance from the edge. The move is cut short there without sliding along z.
    EXPECT_NEAR(position().x, 4.5f, 0.15f);
    EXPECT_NEAR(position().z, -3.0f, 0.05f);
    EXPECT_TRUE(m_agent->isOnNavMesh());

    NavMeshHit hit;
    EXPECT_TRUE(m_agent->Raycast({-10, 0, -3}, hit));
    // The normal at the left border points back into the mesh, along +x.
    EXPECT_NEAR(hit.normal.x, 1.0f, 1e-4f);

    EXPECT_TRUE(m_agent->Warp({0, 0.3f, 1}));
    EXPECT_NEAR(position().y, 0.0f, 0.1f);
    // A failed warp still moves the entity. It returns false because there is no mesh at the new
    // place, and from then on the agent refuses destinations and moves.
    EXPECT_FALSE(m_agent->Warp({40, 0, 40}));
    EXPECT_FALSE(m_agent->isOnNavMesh());
    EXPECT_EQ(position(), Vector3(40, 0, 40));
    EXPECT_FALSE(m_agent->SetDestination({0, 0, 0}));
    // This offset would lead back to the origin, but an agent off the mesh stays where it is. Only
    // a warp onto the mesh brings it back.
    m_agent->Move({-40, 0, -40});
    EXPECT_EQ(position(), Vector3(40, 0, 40));

    ASSERT_TRUE(m_agent->Warp({-3, 0, 0}));
    ASSERT_TRUE(m_agent->SetDestination({3, 0, 0}));
    m_agent->isStopped = true;
    Vector3 held = position();
    m_engine.Step(0.1f);
    // Stopping holds the agent and keeps its path, whereas ResetPath drops the path. Without one,
    // steeringTarget answers with the agent's own position.
    EXPECT_EQ(position(), held);
    EXPECT_TRUE(m_agent->hasPath());
    m_agent->isStopped = false;
    m_agent->ResetPath();
    EXPECT_FALSE(m_agent->hasPath());
    m_engine.Step(0.1f);
    EXPECT_EQ(position(), held);
    EXPECT_EQ(m_agent->steeringTarget(), held);
}

TEST_F(NavMeshAgentTest, BadInputIsRefusedAndUnloadingDropsThePath)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(m_agent->SetDestination({nan, 0, 0}));
    // The refused destination is reported once, and the destination is left unset.
    EXPECT_EQ(m_log.size(), 1u);
    EXPECT_FALSE(m_agent->Warp({0, std::numeric_limits<float>::infinity(), 0}));
    Vector3 here = position();
    m_agent->Move({nan, 0, 0});
    EXPECT_EQ(position(), here);
    m_agent->speed = -3;
    // A negative speed doesn't stop a path from being planned, but it must not walk the agent
    // backwards: the step leaves it in place.
    ASSERT_TRUE(m_agent->SetDestination({3, 0, 3}));
    m_engine.Step(0.1f);
    EXPECT_EQ(position(), here);

    // Another scene's agent walking this scene's mesh loses its path and its footing with the mesh.
    Scene* other = m_engine.CreateScene("Other");
    Entity* visitor = Entity::Create("Visitor", other);
    visitor->transform()->SetPosition({0, 0, 0});
    auto* agent = visitor->AddComponent<NavMeshAgent>();
    ASSERT_TRUE(agent->SetDestination({3, 0, 0}));
    Vector3 standing = visitor->transform()->position();
    // The walker and its agent belong to this scene, so from here on only the visitor is used.
    m_engine.UnloadSceneImmediate(m_scene);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_FALSE(agent->isOnNavMesh());
    m_engine.Step(0.1f);
    EXPECT_EQ(visitor->transform()->position(), standing);
}

}  // namespace

namespace {

TEST_F(NavMeshAgentTest, AWarmWalkingFrameAllocatesNothing)
{
    ASSERT_TRUE(m_agent->SetDestination({3, 0, 3}));
    // The first step may allocate while buffers grow to size. Counting starts after it, so only
    // the repeated frame is measured.
    m_engine.Step(0.05f);
    BrimorTest::AllocationCounter counter;
    m_engine.Step(0.05f);
    EXPECT_EQ(counter.count(), 0);
    // Two steps cover 0.2 of the 8.5 to go, so the measured frame was a walking one and not an
    // idle one.
    EXPECT_TRUE(m_agent->hasPath());
}

}  // namespace
