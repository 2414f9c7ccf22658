#include <gtest/gtest.h>

#include "tests/timeline/BakedAnimFixture.h"
#include "engine/render/Renderer.h"

namespace {

// Names of the rig's baked bones.
std::vector<std::string> Names(const std::vector<QuorvEngine::Ref<QuorvEngine::Transform>>& bones)
{
    std::vector<std::string> names;
    for (const auto& bone : bones)
        names.push_back(bone->entity()->name());
    return names;
}

} // namespace

class OMSkeletonTest : public BakedAnimFixture
{
protected:
    // The face root (named "Face_Root") holds another Face_Root (with Jaw, Eyeball_L, Hair_Back),
    // Earring_L, HairTie and an inactive Brow.
    OMSkeleton* MakeHead()
    {
        OMSkeleton* rig = MakeRig("Rig", 0);
        QuorvEngine::Transform* head = rig->m_faceRoot.get();
        const auto child = [this](QuorvEngine::Transform* parent, const std::string& name) {
            QuorvEngine::Entity* node = QuorvEngine::Entity::Create(name, m_engine->entryScene());
            node->transform()->SetParent(parent, false);
            return node->transform();
        };
        QuorvEngine::Transform* inner = child(head, "Face_Root");
        child(inner, "Jaw");
        child(inner, "Eyeball_L");
        child(inner, "Hair_Back");
        child(head, "Earring_L");
        child(head, "HairTie");
        child(head, "Brow")->entity()->SetActive(false);
        return rig;
    }
};

TEST_F(OMSkeletonTest, BakedBonesFollowTheVersionsRulesAndAreKept)
{
    OMSkeleton* current = MakeHead();
    // Both Face_Root nodes, every hair and earring and the inactive node are left out.
    EXPECT_EQ(Names(current->GetBakedBones(2)), (std::vector<std::string>{"Jaw", "Eyeball_L"}));
    EXPECT_EQ(Names(current->GetBakedBones(0)), (std::vector<std::string>{"Jaw", "Eyeball_L"})) << "the first list is kept";

    OMSkeleton* old = MakeHead();
    // Version 0 starts at the node named "Face_Root" and leaves out only eyeballs and hair.
    EXPECT_EQ(Names(old->GetBakedBones(0)), (std::vector<std::string>{"Face_Root", "Face_Root", "Jaw", "Earring_L"}));

    OMSkeleton* none = MakeRig("NoFace", 0);
    none->m_faceRoot = nullptr;
    EXPECT_TRUE(none->GetBakedBones(2).empty());
}

TEST_F(OMSkeletonTest, DepthsPathsAndTheShortestSkinnedBone)
{
    using QuorvEngine::Entity;
    using QuorvEngine::Transform;
    OMSkeleton* rig = MakeRig("Rig", 2);
    Transform* root = rig->transform();
    Transform* grandchild = Bone(rig, 1);
    EXPECT_EQ(OMSkeleton::GetTransformDepth(root), 1);
    EXPECT_EQ(OMSkeleton::GetTransformDepth(grandchild), 3);
    EXPECT_EQ(OMSkeleton::GetFullTransformPath(root), "Rig");
    EXPECT_EQ(OMSkeleton::GetFullTransformPath(grandchild), "Rig/Face_Root/B1");
    EXPECT_EQ(OMSkeleton::GetFullTransformPath(nullptr), "");
    EXPECT_TRUE(m_output.HasError("OMSkeleton.GetFullTransformPath"));

    // No skinned meshes and no Hips: the rig itself.
    EXPECT_EQ(rig->GetShortestPathBone(), root);
    Entity* hips = Entity::Create("Hips", m_engine->entryScene());
    hips->transform()->SetParent(root, false);
    EXPECT_EQ(rig->GetShortestPathBone(), hips->transform()) << "the direct child named Hips";

    // The skinned bones win, the shallowest first met on a tie; an inactive mesh counts too.
    Entity* mesh = Entity::Create("Body", m_engine->entryScene());
    mesh->transform()->SetParent(root, false);
    mesh->SetActive(false);
    auto* skin = mesh->AddComponent<QuorvEngine::SkinnedMeshRenderer>();
    skin->bones = {Bone(rig, 1), Bone(rig, 0), rig->m_faceRoot};
    EXPECT_EQ(rig->GetShortestPathBone(), rig->m_faceRoot.get());
    skin->bones = {Bone(rig, 1), Bone(rig, 0)};
    EXPECT_EQ(rig->GetShortestPathBone(), Bone(rig, 1));
}

TEST_F(OMSkeletonTest, TheBoneListIsReplacedOnlyWhenTheRigsBonesDiffer)
{
    OMSkeleton* rig = MakeRig("Rig", 2);
    EXPECT_FALSE(rig->UpdateBoneList()) << "without skinned meshes nothing changes";
    EXPECT_TRUE(rig->m_boneList.empty());

    auto* skin = rig->entity()->AddComponent<QuorvEngine::SkinnedMeshRenderer>();
    skin->bones = {Bone(rig, 0), Bone(rig, 1), Bone(rig, 0)};
    EXPECT_TRUE(rig->UpdateBoneList(false)) << "differs, but only asked";
    EXPECT_TRUE(rig->m_boneList.empty());
    EXPECT_TRUE(rig->UpdateBoneList());
    EXPECT_EQ(rig->m_boneList, (std::vector<std::string>{"Rig/Face_Root/B0", "Rig/Face_Root/B1"}));
    EXPECT_FALSE(rig->UpdateBoneList()) << "the same paths";

    // Same count, another path.
    rig->m_boneList = {"Rig/Face_Root/B0", "Rig/Old"};
    EXPECT_TRUE(rig->UpdateBoneList());
    EXPECT_EQ(rig->m_boneList.back(), "Rig/Face_Root/B1");
}
