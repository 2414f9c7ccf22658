#include <gtest/gtest.h>

#include "ReflectTestTypes.h"
#include "engine/reflect/DeepCopy.h"

using namespace QuorvEngine;
using namespace ReflectTest;

TEST(DeepCopyTest, AChildReferencedTwiceIsCopiedOnce)
{
    Node root;
    root.label = "root";
    Node* left = root.AddChild("left");
    Node* right = root.AddChild("right");
    Node* leaf = left->AddChild("leaf");
    // right is owned once and referenced twice; leaf is referenced before its owner is reached.
    root.m_buddy = right;
    left->m_buddy = right;
    right->m_favourites = {leaf, leaf};
    root.m_byName["leaf"] = leaf;
    Node outside;
    outside.label = "outside";
    leaf->m_buddy = &outside;

    std::unique_ptr<Node> copy = DeepCopyAs(root);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->m_children.size(), 2u);
    Node* copyLeft = copy->m_children[0].get();
    Node* copyRight = copy->m_children[1].get();
    ASSERT_EQ(copyLeft->m_children.size(), 1u);
    Node* copyLeaf = copyLeft->m_children[0].get();

    EXPECT_NE(copyRight, right);
    EXPECT_EQ(copyRight->label, "right");
    EXPECT_EQ(copy->m_buddy, copyRight);
    EXPECT_EQ(copyLeft->m_buddy, copyRight);
    EXPECT_EQ(copyRight->m_favourites, (std::vector<Node*>{copyLeaf, copyLeaf}));
    EXPECT_EQ(copy->m_byName.at("leaf"), copyLeaf);
    EXPECT_EQ(copyLeaf->label, "leaf");
    // A reference out of the graph keeps pointing at the original.
    EXPECT_EQ(copyLeaf->m_buddy, &outside);

    // The copy is detached: changing it leaves the original alone.
    copyRight->label = "changed";
    EXPECT_EQ(right->label, "right");
}

TEST(DeepCopyTest, CopiesValuesAndCollections)
{
    Sample sample;
    sample.i32 = 4;
    sample.text = "hello";
    sample.mood = eMood::kSleepy;
    sample.numbers = {1, 2, 3};
    sample.grid.Resize(1, 2);
    sample.grid(0, 1) = 5.0f;
    sample.counts["a"] = 1;
    sample.SetWeight(3.0f);

    std::unique_ptr<Sample> copy = DeepCopyAs(sample);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->i32, 4);
    EXPECT_EQ(copy->text, "hello");
    EXPECT_EQ(copy->mood, eMood::kSleepy);
    EXPECT_EQ(copy->numbers, sample.numbers);
    EXPECT_EQ(copy->grid, sample.grid);
    EXPECT_EQ(copy->counts, sample.counts);
    EXPECT_EQ(copy->weight(), 3.0f);
}
