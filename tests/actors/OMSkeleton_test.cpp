#include <gtest/gtest.h>

#include "tests/timeline/BakedAnimFixture.h"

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
