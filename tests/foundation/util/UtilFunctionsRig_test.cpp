/*
 * Builds a small skeleton of entities and checks three helpers on it or on plain objects: finding
 * a node's path by name, listing bones and sockets, and joining renderer bounds. The order in
 * which children are added matters, since searches and lists follow it. Engine messages other than
 * plain logs are collected in the fixture, so a test can check the reported error.
 */
#include "foundation/util/UtilFunctions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/AttachSocket.h"
#include "engine/core/Engine.h"
#include "engine/platform/Debug.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

using namespace QuorvEngine;

namespace {

// Passing false keeps the child's local transform, so a new child sits exactly at its parent until
// it is moved.
Entity* Under(Entity* parent, const char* name)
{
    Entity* child = Entity::Create(name);
    child->transform()->SetParent(parent->transform(), false);
    return child;
}

// Quenna/Reference/Hips with Spine (and Spine1 under it) and LeftUpLeg, and a LeftHandle below the leg.
struct Rig
{
    // Members are initialised in the order they are declared, so a parent has to stand above its
    // children here.
    Entity* root = Entity::Create("Quenna");
    Entity* reference = Under(root, "Reference");
    Entity* hips = Under(reference, "Hips");
    Entity* spine = Under(hips, "Spine");
    Entity* spine1 = Under(spine, "Spine1");
    Entity* leg = Under(hips, "LeftUpLeg");
    Entity* handle = Under(leg, "LeftHandle");
};

class UtilFunctionsRig : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The sink captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        Debug::SetSink([this](LogType type, std::string_view text) {
            if (type != LogType::Log)
                m_engineErrors.emplace_back(text);
        });
    }
    void TearDown() override { Debug::Reset(); }

    Engine engine;
    std::vector<std::string> m_engineErrors;
};

}  // namespace

TEST_F(UtilFunctionsRig, TransformPathsPreferADirectMatchAtALevel)
{
    Rig rig;
    // Case is ignored, and the path starts below the given root, without its own name. Spine is
    // found before Spine1, which lies one level deeper.
    EXPECT_EQ(UtilFunctions::GetTransformPathForName("spine", rig.root), "Reference/Hips/Spine");
    EXPECT_EQ(UtilFunctions::GetTransformPathForName("SPINE1", rig.root), "Reference/Hips/Spine/Spine1");
    EXPECT_EQ(UtilFunctions::GetTransformPathForName("", rig.root), "Reference/Hips");
    // A name that is not found yields the base path, not an empty result.
    EXPECT_EQ(UtilFunctions::GetTransformPathForName("tail", rig.root), "Reference/Hips");
    // A base path that does not exist is handed back unchanged, even though the rig has a matching
    // node.
    EXPECT_EQ(UtilFunctions::GetTransformPathForName("spine", rig.root, "No/Such"), "No/Such");

    // "handle" only deep under the leg, and then also directly as the last child of the base.
    EXPECT_EQ(UtilFunctions::GetTransformPathForName("handle", rig.root), "Reference/Hips/LeftUpLeg/LeftHandle");
    // Added after LeftUpLeg, so a plain depth-first search would still find LeftHandle first. The
    // direct child has to win for the next check to hold.
    Under(rig.hips, "RightHandle");
    EXPECT_EQ(UtilFunctions::GetTransformPathForName("handle", rig.root), "Reference/Hips/RightHandle");
}

TEST_F(UtilFunctionsRig, BoneListsNameBonesThenSocketsOnceEach)
{
    Rig rig;
    // Without a skinned renderer there is no list at all, which callers can tell apart from an
    // empty one.
    EXPECT_FALSE(UtilFunctions::GetBoneList(rig.root).has_value());
    ASSERT_EQ(m_engineErrors.size(), 1u);
    EXPECT_EQ(m_engineErrors[0], "Could not find a skinned mesh renderers: Quenna");

    auto* body = rig.root->AddComponent<SkinnedMeshRenderer>();
    body->bones = {rig.hips->transform(), rig.spine->transform()};
    Entity* hidden = Under(rig.root, "Hidden");
    hidden->SetActive(false);
    auto* eyes = hidden->AddComponent<SkinnedMeshRenderer>();
    // Spine is already listed by the body, so this renderer adds just Spine1.
    eyes->bones = {rig.spine->transform(), rig.spine1->transform()};
    rig.leg->AddComponent<AttachSocket>();
    Under(hidden, "HiddenSocket")->AddComponent<AttachSocket>();

    const auto bones = UtilFunctions::GetBoneList(rig.root);
    ASSERT_TRUE(bones.has_value());
    // The two renderers give Hips, Spine and Spine1, then the socket on the leg follows. These
    // paths include the root's name, unlike those of GetTransformPathForName. HiddenSocket is
    // missing because its parent is inactive.
    const std::vector<std::string> expected = {"Quenna/Reference/Hips", "Quenna/Reference/Hips/Spine",
                                               "Quenna/Reference/Hips/Spine/Spine1", "Quenna/Reference/Hips/LeftUpLeg"};
    EXPECT_EQ(*bones, expected) << "inactive renderers count, sockets only in the active part, no repeats";
}

TEST_F(UtilFunctionsRig, EntityBoundsJoinTheActiveRenderersOrAreAUnitBox)
{
    Entity* crate = Entity::Create("Crate");
    crate->transform()->SetLocalPosition(Vector3(1, 2, 3));
    // Nothing is there to measure yet, so the result is a box of size 1 around the entity's
    // position.
    Bounds none = UtilFunctions::GetEntityAABB(crate);
    EXPECT_EQ(none.center, Vector3(1, 2, 3));
    EXPECT_EQ(none.size(), Vector3(1, 1, 1));

    Mesh* cube = Mesh::Create("Cube");
    // Two opposite corners are enough to give bounds from -0.5 to 0.5 on each axis; the third
    // vertex completes a triangle.
    cube->SetVertices({Vector3(-0.5f, -0.5f, -0.5f), Vector3(0.5f, 0.5f, 0.5f), Vector3(0.5f, -0.5f, 0.5f)});
    cube->SetTriangles({0, 1, 2});
    crate->AddComponent<MeshFilter>()->sharedMesh = cube;
    crate->AddComponent<MeshRenderer>();
    Entity* lid = Under(crate, "Lid");
    lid->transform()->SetLocalPosition(Vector3(0, 2, 0));
    lid->AddComponent<MeshFilter>()->sharedMesh = cube;
    lid->AddComponent<MeshRenderer>();
    Entity* far = Under(crate, "Far");
    far->transform()->SetLocalPosition(Vector3(50, 0, 0));
    far->AddComponent<MeshFilter>()->sharedMesh = cube;
    far->AddComponent<MeshRenderer>();
    far->SetActive(false);

    Bounds joined = UtilFunctions::GetEntityAABB(crate);
    // The crate spans y 1.5 to 2.5 and the lid, at world y 4, spans 3.5 to 4.5, so the joined box
    // reaches from 1.5 to 4.5. Counting the far piece would push x to 51.5.
    EXPECT_TRUE(Vector3::Approximately(joined.min(), Vector3(0.5f, 1.5f, 2.5f)));
    EXPECT_TRUE(Vector3::Approximately(joined.max(), Vector3(1.5f, 4.5f, 3.5f))) << "the inactive far piece is left out";
}
