/*
 * Checks how a mesh behaves when code rewrites it after it was built: which data survives, when
 * the bounds follow, and which index lists are turned away. The quad tests share one layout of
 * sixteen vertices, whose index, colour and texture values can be worked out from the card number.
 * A further test swaps a filter's mesh at run time, and the last reads the same channels from a
 * packed JSON mesh.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/render/EngineLog.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderFixture.h"
#include "support/AllocationCounter.h"

using namespace QuorvEngine;

namespace {

// Four unit cards in a row along x, as a lens flare lays them out.
struct FourCards
{
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<Vector2> uv2;
    std::vector<Color32> colors;
    std::vector<int32_t> indices;

    FourCards()
    {
        // Card n owns vertices 4n to 4n + 3, and the indices simply count 0..15, so each run of
        // four is one quad.
        for (int32_t card = 0; card < 4; ++card)
        {
            const auto x = static_cast<float>(card);
            const Vector3 corners[] = {Vector3(-0.5f, -0.5f, 0), Vector3(0.5f, -0.5f, 0), Vector3(0.5f, 0.5f, 0),
                                       Vector3(-0.5f, 0.5f, 0)};
            for (Vector3 corner : corners)
            {
                indices.push_back(static_cast<int32_t>(vertices.size()));
                vertices.push_back(corner + Vector3(x, 0, 0));
                // Moves the corner range -0.5..0.5 to 0..1, so each card spans the whole texture.
                uv.emplace_back(corner.x + 0.5f, corner.y + 0.5f);
                // 1/256 is half of a 1/128 step, so each card samples the middle of its own step:
                // card 1 gives 3/256.
                uv2.emplace_back(static_cast<float>(card) / 128 + 1.0f / 256, 0.5f);
                // Green runs 0, 64, 128, 192 and so tells the cards apart.
                colors.emplace_back(255, static_cast<uint8_t>(64 * card), 0, 255);
            }
        }
    }
};

}  // namespace

TEST(MeshRewrite, AMeshOfQuadsFromCodeKeepsItsChannelsAndItsBoundsFollowARewrite)
{
    Engine engine;
    FourCards cards;
    Mesh* mesh = Mesh::Create("Flare");
    mesh->hideFlags = HideFlags::DontSave;
    mesh->MarkDynamic();
    mesh->SetVertices(cards.vertices);
    ASSERT_TRUE(mesh->SetIndices(cards.indices, MeshTopology::Quads, 0));
    mesh->uv = cards.uv;
    mesh->uv2 = cards.uv2;
    mesh->colors32 = cards.colors;

    EXPECT_EQ(mesh->name(), "Flare");
    // DontSave is a set of flags, so the test masks out the one bit group it asks about.
    EXPECT_EQ(mesh->hideFlags & HideFlags::DontSaveInBuild, HideFlags::DontSaveInBuild);
    EXPECT_TRUE(mesh->isDynamic());
    EXPECT_EQ(mesh->vertexCount(), 16);
    EXPECT_EQ(mesh->subMeshCount(), 1);
    EXPECT_EQ(mesh->GetTopology(0), MeshTopology::Quads);
    EXPECT_EQ(mesh->GetIndices(0).size() / 4, 4u) << "four quad faces";
    EXPECT_TRUE(mesh->triangles().empty()) << "quads are not triangles";
    // SetIndices has brought the bounds up to date without a call to RecalculateBounds. The last
    // card is centred on x = 3, so the right edge is 3 + 0.5.
    EXPECT_EQ(mesh->bounds().min(), Vector3(-0.5f, -0.5f, 0));
    EXPECT_EQ(mesh->bounds().max(), Vector3(3.5f, 0.5f, 0));

    // Each frame the cards move; the bounds follow once recomputed, and the channels stay.
    std::vector<Vector3> moved = cards.vertices;
    for (Vector3& v : moved)
        v = v * 2.0f + Vector3(0, 0, 1);
    mesh->SetVertices(moved);
    EXPECT_EQ(mesh->bounds().max(), Vector3(3.5f, 0.5f, 0)) << "until recomputed";
    mesh->RecalculateBounds();
    // The old box times 2 gives x -1..7 and y -1..1, and the added offset puts every z at 1.
    EXPECT_EQ(mesh->bounds().min(), Vector3(-1, -1, 1));
    EXPECT_EQ(mesh->bounds().max(), Vector3(7, 1, 1));
    EXPECT_EQ(mesh->GetIndices(0), cards.indices);
    // Vertex 5 is corner 1 of card 1, and vertex 15 below is corner 3 of card 3, with green 3 * 64
    // = 192.
    EXPECT_EQ(mesh->uv2[5].x, 1.0f / 128 + 1.0f / 256);
    EXPECT_EQ(mesh->uv[2], Vector2(1, 1));
    EXPECT_EQ(mesh->colors32[15], Color32(255, 192, 0, 255));

    // A warm rewrite of the same number of vertices reuses the mesh's buffers.
    {
        // The mesh already took sixteen vertices twice, so its storage is large enough by now.
        // Only work done after the counter is built is counted.
        BrimorTest::AllocationCounter counter;
        mesh->SetVertices(cards.vertices);
        mesh->RecalculateBounds();
        EXPECT_EQ(counter.count(), 0);
    }
}

TEST(MeshRewrite, SubMeshesTakeTrianglesOrQuadsAndRefuseIndicesThatMakeNoFaces)
{
    Engine engine;
    EngineLog log;
    FourCards cards;
    Mesh* mesh = Mesh::Create("Cards");
    mesh->SetVertices(cards.vertices);
    mesh->SetSubMeshCount(2);
    // Sub-mesh 0 takes cards 0 and 1 as two quads; sub-mesh 1 takes card 2, vertices 8..11, as two
    // triangles sharing the edge 8-10.
    ASSERT_TRUE(mesh->SetIndices({0, 1, 2, 3, 4, 5, 6, 7}, MeshTopology::Quads, 0));
    ASSERT_TRUE(mesh->SetIndices({8, 9, 10, 8, 10, 11}, MeshTopology::Triangles, 1));
    // Only the triangle sub-mesh shows up here; the quad indices of sub-mesh 0 are left out.
    EXPECT_EQ(mesh->triangles(), (std::vector<int32_t>{8, 9, 10, 8, 10, 11}));

    // Each of the five calls breaks one rule: whole faces, an existing sub-mesh, an index below
    // the vertex count, no negative index, a supported topology. Each logs one refusal, which the
    // count of 5 relies on.
    EXPECT_FALSE(mesh->SetIndices({0, 1, 2, 3, 4, 5}, MeshTopology::Quads, 0)) << "6 indices are no whole quads";
    EXPECT_FALSE(mesh->SetIndices({0, 1, 2, 3}, MeshTopology::Quads, 2)) << "no third sub-mesh";
    EXPECT_FALSE(mesh->SetIndices({0, 1, 2, 16}, MeshTopology::Quads, 0)) << "no vertex 16";
    EXPECT_FALSE(mesh->SetIndices({0, 1, -1}, MeshTopology::Triangles, 1));
    EXPECT_FALSE(mesh->SetIndices({0, 1, 2}, static_cast<MeshTopology>(5), 1));
    EXPECT_EQ(mesh->GetIndices(0).size(), 8u) << "refused lists change nothing";
    EXPECT_EQ(log.Count("indices refused"), 5u);
    // Reading a sub-mesh that does not exist gives an empty list and the triangle topology instead
    // of failing.
    EXPECT_TRUE(mesh->GetIndices(7).empty());
    EXPECT_EQ(mesh->GetTopology(-1), MeshTopology::Triangles);
    // A negative count is ignored, so both sub-meshes stay.
    mesh->SetSubMeshCount(-1);
    EXPECT_EQ(mesh->subMeshCount(), 2);

    // Fewer vertices drop the faces that lose their corners, sub-mesh by sub-mesh.
    mesh->SetVertices(std::vector<Vector3>(cards.vertices.begin(), cards.vertices.begin() + 8));
    // The eight vertices left are those of cards 0 and 1, so the quads 0..7 are whole while both
    // triangles on 8..11 have lost their corners.
    EXPECT_EQ(mesh->GetIndices(0).size(), 8u);
    EXPECT_TRUE(mesh->GetIndices(1).empty());
    // Setting triangles makes the mesh one triangle sub-mesh again.
    mesh->SetTriangles({0, 1, 2});
    EXPECT_EQ(mesh->subMeshCount(), 1);
    EXPECT_EQ(mesh->GetTopology(0), MeshTopology::Triangles);
}

TEST(MeshRewrite, AFiltersMeshIsReplacedAtRunTime)
{
    Engine engine;
    Mesh* authored = Mesh::Create("Authored");
    Mesh* rewritten = Mesh::Create("Rewritten");
    auto* filter = Entity::Create("Flag")->AddComponent<MeshFilter>();
    filter->sharedMesh = authored;
    // SetMesh marks the given mesh as the filter's own, so mesh() returns it as it is. Assigning
    // sharedMesh directly ends that, and the next mesh() call copies again.
    filter->SetMesh(rewritten);
    EXPECT_EQ(filter->sharedMesh.get(), rewritten);
    EXPECT_EQ(filter->mesh(), rewritten) << "the replacement is the filter's own mesh, not copied again";
    filter->sharedMesh = authored;
    Mesh* own = filter->mesh();
    EXPECT_NE(own, authored) << "a shared mesh set afterwards is copied on first access as before";
    EXPECT_NE(own, rewritten);
}

namespace {
class MeshDataTest : public RenderFixture
{
};
}  // namespace

// Each channel gives the third vertex a value of its own, so mixed-up channels or entries would
// show.
TEST_F(MeshDataTest, AMeshFileCarriesBothChannelsAndItsColours)
{
    Write("Pennant.mesh.json", R"({"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [0, 1, 2],
        "uv": [[0, 0], [1, 0], [0, 1]], "uv2": [[0.5, 0.5], [0.5, 0.5], [0.25, 0.75]],
        "colors32": [[255, 255, 255, 255], [0, 0, 0, 255], [300, -5, 128, 0]]})");
    AssetBundle* bundle = OpenBundle();
    ASSERT_NE(bundle, nullptr);
    auto* mesh = bundle->LoadAsset<Mesh>("Pennant");
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->uv2.size(), 3u);
    EXPECT_EQ(mesh->uv[2], Vector2(0, 1));
    EXPECT_EQ(mesh->uv2[2], Vector2(0.25f, 0.75f));
    ASSERT_EQ(mesh->colors32.size(), 3u);
    EXPECT_EQ(mesh->colors32[1], Color32(0, 0, 0, 255));
    // 300 becomes 255 and -5 becomes 0, while 128 passes through; the value is not wrapped to a
    // byte, which would turn 300 into 44.
    EXPECT_EQ(mesh->colors32[2], Color32(255, 0, 128, 0)) << "bytes outside 0..255 are clamped";
}
