/*
 * Builds navigation meshes from small hand-made grounds and checks the triangulation, point
 * sampling and edge tracing against plain geometry. The base fixture collects log messages, so the
 * tests can tell a build that fails silently from one that reports a reason. The derived fixture
 * adds a scene with two overlapping areas, built once before each query test. Most expected
 * numbers come from one fact: a 10 by 10 plane loses the agent radius on each side and keeps 9 by
 * 9. Tolerances follow the cell sizes of the build grid.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Debug.h"
#include "engine/render/MeshFilter.h"

using namespace QuorvEngine;

namespace {

// A square plane of the given side in the xz plane, centred on the origin, in 1 × 1 quads facing up.
Mesh* Plane(int32_t side)
{
    Mesh* mesh = Mesh::Create("Plane");
    std::vector<Vector3> vertices;
    std::vector<int32_t> triangles;
    // Side 10 gives half = 5 and 11 × 11 = 121 vertices, since each row needs one more vertex than
    // it has quads.
    float half = static_cast<float>(side) * 0.5f;
    for (int32_t z = 0; z <= side; ++z)
        for (int32_t x = 0; x <= side; ++x)
            vertices.emplace_back(static_cast<float>(x) - half, 0.0f, static_cast<float>(z) - half);
    for (int32_t z = 0; z < side; ++z)
        for (int32_t x = 0; x < side; ++x)
        {
            // a is the quad's corner at the lowest x and z, b the one a row further on. For side
            // 10, x = 2 and z = 1: a = 13, b = 24, giving triangles 13, 24, 25 and 13, 25, 14,
            // both wound to face up.
            int32_t a = z * (side + 1) + x;
            int32_t b = a + side + 1;
            triangles.insert(triangles.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

// Sums half the cross product of two edges per triangle, which counts true surface, slopes
// included. Testing i + 2 against the size keeps an empty list at 0 without unsigned wraparound.
double Area(const NavMeshTriangulation& t)
{
    double area = 0;
    for (size_t i = 0; i + 2 < t.indices.size(); i += 3)
    {
        Vector3 a = t.vertices[static_cast<size_t>(t.indices[i])];
        Vector3 b = t.vertices[static_cast<size_t>(t.indices[i + 1])];
        Vector3 c = t.vertices[static_cast<size_t>(t.indices[i + 2])];
        area += 0.5 * Vector3::Cross(b - a, c - a).magnitude();
    }
    return area;
}

// Gives each test its own engine and an empty log that fills through the debug sink.
class NavMeshTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Debug::SetSink([this](LogType, std::string_view message) { m_log.emplace_back(message); });
    }
    // The sink holds this fixture's address. It has to go before the members do: m_log is
    // destroyed ahead of m_engine, and a message sent in between would be written to a dead
    // vector.
    void TearDown() override { Debug::SetSink({}); }

    // Puts a 10 by 10 plane in the scene. Without walkable it still has its mesh but lacks the
    // NavMeshSource that makes it count for a build.
    Entity* Ground(Scene* scene, Vector3 position, bool walkable = true)
    {
        Entity* e = Entity::Create("Ground", scene);
        e->transform()->SetPosition(position);
        e->AddComponent<MeshFilter>()->sharedMesh = Plane(10);
        if (walkable)
            e->AddComponent<NavMeshSource>();
        return e;
    }

    Engine m_engine;
    std::vector<std::string> m_log;
};

TEST_F(NavMeshTest, WalkablePlaneLessTheAgentRadius)
{
    Scene* scene = m_engine.CreateScene("Meadow");
    Ground(scene, {0, 1, 0});
    ASSERT_TRUE(NavMesh::BuildForScene(scene));
    NavMeshTriangulation t = NavMesh::CalculateTriangulation();
    ASSERT_FALSE(t.indices.empty());
    EXPECT_EQ(t.indices.size() % 3, 0u);
    // (10 - 2 × 0.5)² = 81; the 2 % slack, about 1.6, takes up the rounding of the rim to grid
    // cells.
    EXPECT_NEAR(Area(t), 81.0, 81.0 * 0.02);
    for (const Vector3& v : t.vertices)
    {
        // The surface may sit up to one cell height above the ground at y = 1, but not below it.
        EXPECT_GE(v.y, 1.0f - 1e-4f);
        EXPECT_LE(v.y, 1.0f + NavMeshBuildSettings::cellHeight + 1e-4f);
        EXPECT_LE(std::abs(v.x), 4.5f + NavMeshBuildSettings::cellSize);
    }

    // A collider over the triangulation on the ground layer is what a tap-to-walk ray finds.
    Mesh* mesh = Mesh::Create("NavMeshCollider");
    mesh->SetVertices(t.vertices);
    mesh->SetTriangles(t.indices);
    Entity* collider = Entity::Create("NavMeshCollider");
    collider->SetLayer(LayerMask::NameToLayer("GroundRaycast"));
    collider->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({1, 10, -2}, Vector3::down), hit, 100, LayerMask::GetMask({"GroundRaycast"})));
    EXPECT_EQ(hit.collider->entity(), collider);
    EXPECT_NEAR(hit.point.y, 1.0f, NavMeshBuildSettings::cellHeight + 1e-4f);
    // x = 4.9 is above the plane but past the walkable rim at 4.5. The ground has no collider of
    // its own here, so the ray finds nothing.
    EXPECT_FALSE(Physics::Raycast(Ray({4.9f, 10, 0}, Vector3::down), 100, LayerMask::GetMask({"GroundRaycast"})));

    m_engine.UnloadSceneImmediate(scene);
    EXPECT_TRUE(NavMesh::CalculateTriangulation().indices.empty());
}

TEST_F(NavMeshTest, ScenesAddTheirMeshesAndOnlyMarkedOnes)
{
    Scene* first = m_engine.CreateScene("First");
    Ground(first, {0, 0, 0});
    Scene* second = m_engine.CreateScene("Second");
    // Thirty apart, the planes span -5 to 5 and 25 to 35, so their meshes can't touch and their
    // areas simply add up.
    Ground(second, {30, 0, 0});
    Scene* plain = m_engine.CreateScene("Plain");
    Ground(plain, {60, 0, 0}, false);
    Scene* inactive = m_engine.CreateScene("Inactive");
    // Marked as a source like the first two, yet switched off, which must keep it out of the
    // build.
    Ground(inactive, {90, 0, 0})->SetActive(false);

    EXPECT_TRUE(NavMesh::BuildForScene(first));
    EXPECT_TRUE(NavMesh::BuildForScene(second));
    EXPECT_FALSE(NavMesh::BuildForScene(plain));
    EXPECT_FALSE(NavMesh::BuildForScene(inactive));
    // Having nothing to build from is an ordinary case: the two false results above come without a
    // message.
    EXPECT_TRUE(m_log.empty());
    NavMeshTriangulation both = NavMesh::CalculateTriangulation();
    EXPECT_NEAR(Area(both), 162.0, 162.0 * 0.02);
    // 15 is halfway between the two grounds. The conditional picks which flag to set, so both end
    // up true only if each scene gave vertices.
    bool near = false, far = false;
    for (const Vector3& v : both.vertices)
        (v.x < 15 ? near : far) = true;
    EXPECT_TRUE(near && far);

    // Building again replaces the scene's mesh rather than adding a second.
    EXPECT_TRUE(NavMesh::BuildForScene(first));
    EXPECT_NEAR(Area(NavMesh::CalculateTriangulation()), 162.0, 162.0 * 0.02);
    m_engine.UnloadSceneImmediate(second);
    EXPECT_NEAR(Area(NavMesh::CalculateTriangulation()), 81.0, 81.0 * 0.02);
}

TEST_F(NavMeshTest, BadGeometryIsDroppedOrIgnored)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Scene* scene = m_engine.CreateScene("Broken");
    Entity* e = Ground(scene, {0, 0, 0});
    Mesh* broken = Mesh::Create("Broken");
    broken->SetVertices({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {nan, 0, 1}});
    // Each triangle is bad in its own way: 0, 1, 2 lie on one line, 0, 3, 1 uses the NaN vertex,
    // and 0, 0, 1 repeats an index. They are reported together in one message with their count.
    broken->SetTriangles({0, 1, 2, 0, 3, 1, 0, 0, 1});
    e->GetComponent<MeshFilter>()->sharedMesh = broken;
    EXPECT_FALSE(NavMesh::BuildForScene(scene));
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_NE(m_log[0].find("3 triangles of the mesh Broken"), std::string::npos);

    // Ground too small for the agent leaves nothing walkable; no mesh, no complaint.
    m_log.clear();
    Mesh* tiny = Mesh::Create("Tiny");
    // A sound triangle with legs of 0.5, so the agent radius taken off its edges eats all of it.
    tiny->SetVertices({{0, 0, 0}, {0, 0, 0.5f}, {0.5f, 0, 0.5f}});
    tiny->SetTriangles({0, 1, 2});
    e->GetComponent<MeshFilter>()->sharedMesh = tiny;
    EXPECT_FALSE(NavMesh::BuildForScene(scene));
    EXPECT_TRUE(m_log.empty());
    EXPECT_TRUE(NavMesh::CalculateTriangulation().indices.empty());
    EXPECT_FALSE(NavMesh::BuildForScene(nullptr));

    // Ground a kilometre wide is refused, not attempted.
    e->GetComponent<MeshFilter>()->sharedMesh = Plane(10);
    // Scaling by 100 turns the 10 wide plane into one 1000 wide without changing the mesh itself.
    e->transform()->SetLocalScale({100, 1, 100});
    EXPECT_FALSE(NavMesh::BuildForScene(scene));
    // The log was last cleared before the tiny mesh, so a count of one also shows that building
    // the null scene stayed silent.
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_NE(m_log[0].find("too wide for one navigation grid"), std::string::npos);
}

}  // namespace

namespace {

// A strip 10 long and 2 wide along x, centred on the origin, lying on a plane at the same height.
Mesh* Strip()
{
    Mesh* mesh = Mesh::Create("Strip");
    mesh->SetVertices({{-5, 0, -1}, {-5, 0, 1}, {5, 0, 1}, {5, 0, -1}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

}  // namespace

// A yard where the whole plane is area 4 and a strip across its middle, z from -1 to 1, is area 9.
// Where the two overlap at equal height, the queries expect the strip's area.
class NavMeshQueryTest : public NavMeshTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first so that messages from the build below are already collected.
        NavMeshTest::SetUp();
        m_scene = m_engine.CreateScene("Yard");
        Ground(m_scene, {0, 0, 0})->GetComponent<NavMeshSource>()->area = 4;
        Entity* strip = Entity::Create("Strip", m_scene);
        strip->AddComponent<MeshFilter>()->sharedMesh = Strip();
        strip->AddComponent<NavMeshSource>()->area = 9;
        // A fatal failure here keeps the test body from running, so the tests may rely on the mesh
        // being there.
        ASSERT_TRUE(NavMesh::BuildForScene(m_scene));
    }

    Scene* m_scene = nullptr;
};

TEST_F(NavMeshQueryTest, NearestPointReportsTheAreaOfItsPolygonWithinATrueDistance)
{
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({0.5f, 0.05f, 0.2f}, hit, 0.1f, NavMesh::AllAreas));
    // z = 0.2 lies within the strip, hence bit 9 alone and not bit 4 of the plane beneath.
    EXPECT_EQ(hit.mask, 1 << 9);
    EXPECT_TRUE(hit.hit);
    EXPECT_LE(hit.distance, 0.1f);
    EXPECT_NEAR(hit.position.x, 0.5f, 1e-4f);
    EXPECT_NEAR(hit.position.z, 0.2f, 1e-4f);
    ASSERT_TRUE(NavMesh::SamplePosition({1, 0.05f, 3}, hit, 0.1f, NavMesh::AllAreas));
    EXPECT_EQ(hit.mask, 1 << 4);
    // The search box's corner lies farther than the distance: a point there is not reported.
    EXPECT_FALSE(NavMesh::SamplePosition({1, 0.25f, 3}, hit, 0.1f, NavMesh::AllAreas));
    // A miss clears the flag in the same hit object that the success above had set.
    EXPECT_FALSE(hit.hit);
    // The walkable corner is at 4.5, 4.5. It is only 0.1 away along each axis but about 0.14 on
    // the diagonal, so a test per axis would wrongly accept it.
    EXPECT_FALSE(NavMesh::SamplePosition({4.6f, 0.1f, 4.6f}, hit, 0.1f, NavMesh::AllAreas));

    // Without area 9 the strip is passed over and the plane's rim beside it answers.
    ASSERT_TRUE(NavMesh::SamplePosition({0.5f, 0.05f, 0.2f}, hit, 2.0f, ~(1 << 9)));
    EXPECT_EQ(hit.mask, 1 << 4);
    // From z = 0.2 the strip's border at z = 1 is 0.8 away, inside the reach of 2; the next check
    // repeats the query with a reach of 0.1 and must miss.
    EXPECT_NEAR(hit.position.z, 1.0f, 2 * NavMeshBuildSettings::cellSize);
    EXPECT_FALSE(NavMesh::SamplePosition({0.5f, 0.05f, 0.2f}, hit, 0.1f, 1 << 4));
    // No polygon has area 7, so even a reach that spans the yard finds nothing.
    EXPECT_FALSE(NavMesh::SamplePosition({0.5f, 0.05f, 0.2f}, hit, 10.0f, 1 << 7));
    EXPECT_TRUE(m_log.empty());
}

TEST_F(NavMeshQueryTest, BadPointsDistancesAndAMissingMeshFindNothing)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        Vector3 point;
        float distance;
    };
    for (const Case& c : {Case{{nan, 0, 0}, 1}, Case{{0, inf, 0}, 1}, Case{{0, 0, -inf}, 1}, Case{{0, 0, 0}, -1},
                          Case{{0, 0, 0}, nan}})
    {
        NavMeshHit hit;
        EXPECT_FALSE(NavMesh::SamplePosition(c.point, hit, c.distance, NavMesh::AllAreas));
        EXPECT_FALSE(hit.hit);
    }
    NavMeshHit hit;
    // Unlike NaN or a negative number, an infinite distance is valid and means no limit: the mesh
    // 50 below is found.
    EXPECT_TRUE(NavMesh::SamplePosition({0, 50, 0}, hit, inf, NavMesh::AllAreas));
    // Raycast returns true when an edge stops the trace. A NaN end gives false, the same answer as
    // a trace that met no edge.
    EXPECT_FALSE(NavMesh::Raycast({0, 0, 0}, {nan, 0, 0}, hit));

    m_engine.UnloadSceneImmediate(m_scene);
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 1, NavMesh::AllAreas));
    // A trace with no mesh under its start is stopped where it starts.
    EXPECT_TRUE(NavMesh::Raycast({1, 0, 2}, {3, 0, 2}, hit));
    EXPECT_EQ(hit.position, Vector3(1, 0, 2));
    // There is no edge to take a normal from, so it stays zero.
    EXPECT_EQ(hit.normal, Vector3::zero);
}

TEST_F(NavMeshQueryTest, TracesStopAtTheEdgeWithItsInwardNormal)
{
    // 5 - 0.5 = 4.5, the distance from the origin to the walkable edge on all four sides.
    const float rim = 5.0f - NavMeshBuildSettings::agentRadius;
    struct Case
    {
        Vector3 toward;
        Vector3 normal;
    };
    for (const Case& c : {Case{{8, 0, 0}, {-1, 0, 0}}, Case{{-8, 0, 0}, {1, 0, 0}}, Case{{0, 0, 9}, {0, 0, -1}},
                          Case{{0, 0, -9}, {0, 0, 1}}})
    {
        NavMeshHit hit;
        ASSERT_TRUE(NavMesh::Raycast({0, 0, 0}, c.toward, hit));
        EXPECT_TRUE(hit.hit);
        EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-4f);
        EXPECT_NEAR(hit.normal.y, 0.0f, 1e-4f);
        EXPECT_NEAR(hit.normal.z, c.normal.z, 1e-4f);
        // The negated normal points outward, so the dot product is the distance covered toward
        // that edge: a hit at (4.5, 0, 0) with normal (-1, 0, 0) gives 4.5. This lets one check
        // serve all four directions.
        EXPECT_NEAR(Vector3::Dot(hit.position, -c.normal), rim, 1.5f * NavMeshBuildSettings::cellSize);
        EXPECT_NEAR(hit.position.y, 0.0f, NavMeshBuildSettings::cellHeight);
    }
    NavMeshHit hit;
    // The trace leaves the strip at z = 1 and goes on over the plane: a border between two areas
    // is not an edge and must not stop it.
    EXPECT_FALSE(NavMesh::Raycast({0, 0, 0}, {3, 0, 2}, hit));
    EXPECT_FALSE(hit.hit);
    // With nothing in the way, the hit reports the end point and the length walked, √(9 + 4) ≈
    // 3.61.
    EXPECT_NEAR(hit.position.x, 3.0f, 1e-4f);
    EXPECT_NEAR(hit.position.z, 2.0f, 1e-4f);
    EXPECT_NEAR(hit.distance, std::sqrt(13.0f), 0.1f);
}

TEST_F(NavMeshTest, AnAreaOutsideTheRangeIsReportedAndBuiltAsAreaZero)
{
    Scene* scene = m_engine.CreateScene("Odd");
    // A 32-bit mask has bits for areas 0 to 31, so 32 is the first value that has none.
    Ground(scene, {0, 0, 0})->GetComponent<NavMeshSource>()->area = 32;
    ASSERT_TRUE(NavMesh::BuildForScene(scene));
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_NE(m_log[0].find("area 32"), std::string::npos);
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0.05f, 0}, hit, 0.1f, NavMesh::AllAreas));
    // Bit 0 is set, so the ground was kept as area 0 and not dropped.
    EXPECT_EQ(hit.mask, 1);
}
