/*
 * Checks general helpers for text, numbers, lists, the entity tree, copying entities and layer
 * masks. Many of them exist in both UtilFunctions and CUtilFunctions, and the tests call now one,
 * now the other. The scene tests build small trees through a fixture that owns the engine, and
 * mostly compare entity pointers or local transforms. Random order and layer names are static
 * engine state, so tests seed the one and reset the other.
 */
#include "foundation/util/CUtilFunctions.h"
#include "foundation/util/UtilFunctions.h"

#include "engine/core/Engine.h"
#include "engine/core/LayerMask.h"
#include "engine/reflect/TypeRegistry.h"
#include "support/CaptureOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace QuorvEngine;

TEST(UtilFunctions, TimeStrings)
{
    struct Case {
        TimeSpan span;
        const char* dhm;
        const char* dhms;
    };
    // The first text rounds a started minute up, so 90 s is 2m and 30 s is 1m, yet 30 s beside a
    // day and hours is dropped. The second keeps seconds and rounds 0.2 s up to 1s. Blanks at the
    // end are part of the result, and zero or negative spans give an empty text.
    const Case cases[] = {
        {TimeSpan::FromParts(1, 2, 0, 30), "1d 2h ", "1d 2h 30s"},
        {TimeSpan::FromParts(0, 0, 0, 30), "1m", "30s"},
        {TimeSpan::FromParts(0, 0, 0, 59), "1m", "59s"},
        {TimeSpan::FromParts(0, 0, 0, 90), "2m", "1m 30s"},
        {TimeSpan::FromParts(0, 2, 0, 0), "2h ", "2h "},
        {TimeSpan::FromParts(0, 1, 0, 0), "1h ", "1h "},
        {TimeSpan::FromParts(0, 3, 5, 0), "3h 5m", "3h 5m "},
        {TimeSpan::FromParts(2, 0, 0, 0), "2d ", "2d "},
        {TimeSpan::FromSeconds(0.2), "1m", "1s"},
        {TimeSpan{}, "", ""},
        {TimeSpan::FromParts(0, -1, 0, 0), "", ""},
    };
    for (const Case& c : cases) {
        // Names the failing row by its ticks.
        SCOPED_TRACE(c.span.ticks);
        EXPECT_EQ(UtilFunctions::TimeStringDHM(c.span), c.dhm);
        EXPECT_EQ(CUtilFunctions::TimeStringDHMS(c.span), c.dhms);
    }
}

TEST(UtilFunctions, NumberHelpers)
{
    // Nine bits are set here, and the ninth is ignored.
    EXPECT_EQ(UtilFunctions::CountBits(0x1FF), 8) << "only the lowest 8 bits count";
    EXPECT_EQ(UtilFunctions::CountBits(0xA5), 4);
    EXPECT_EQ(CUtilFunctions::CountBits(0), 0);
    // Digits are cut off, not rounded: 1.239 gives 1.23 where rounding would give 1.24. The
    // negative case shows the cut goes towards zero.
    EXPECT_FLOAT_EQ(UtilFunctions::RoundTo2DecimalPlaces(1.239f), 1.23f);
    EXPECT_FLOAT_EQ(UtilFunctions::RoundTo2DecimalPlaces(-1.239f), -1.23f);
    EXPECT_FLOAT_EQ(UtilFunctions::RoundTo2DecimalPlaces(5.0f), 5.0f);
}

TEST(CUtilFunctions, ToTitleCase)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    // Blanks at both ends are removed but those between words are kept, and letters after the
    // first become lower case. A word that starts with a digit stays as it is.
    const Case cases[] = {
        {"  hello WORLD ", "Hello World"},
        {"", ""},
        {"   ", ""},
        {"MERROW", "Merrow"},
        {"a b", "A B"},
        {"2nd place", "2nd Place"},
        {"hello  world", "Hello  World"},  // the empty word between two blanks stays empty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CUtilFunctions::ToTitleCase(c.text), c.expected);
    }
}

TEST(UtilFunctions, RandomizeListShufflesWithTheEngineRandomSource)
{
    // Lists of zero and one item have nothing to swap and must come through unchanged.
    std::vector<int32_t> empty;
    UtilFunctions::RandomizeList(empty);
    EXPECT_TRUE(empty.empty());
    std::vector<int32_t> one{7};
    UtilFunctions::RandomizeList(one);
    EXPECT_EQ(one, std::vector<int32_t>{7});

    // A set keeps distinct orders only, and three items have 3 * 2 * 1 = 6 of them. The fixed seed
    // makes the 200 tries the same on each run.
    std::set<std::vector<int32_t>> orders;
    Random::InitState(1);
    for (int32_t i = 0; i < 200; ++i) {
        std::vector<int32_t> list{1, 2, 3};
        CUtilFunctions::RandomizeList(list);
        orders.insert(list);
    }
    EXPECT_EQ(orders.size(), 6u) << "every order can come out";

    // Seeds right before shuffling, so the result depends on the seed alone and not on earlier
    // draws.
    auto shuffled = [](uint32_t seed) {
        Random::InitState(seed);
        std::vector<int32_t> list{1, 2, 3, 4, 5, 6, 7, 8};
        UtilFunctions::RandomizeList(list);
        return list;
    };
    EXPECT_EQ(shuffled(42), shuffled(42)) << "the same seed gives the same order";
    // Sorting the result shows that no item was lost or doubled.
    auto sorted = shuffled(42);
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
}

namespace {

class Marker : public Component {
    QUORV_TYPE(Marker, Component)
};

class SceneHelpers : public ::testing::Test {
protected:
    // A null parent leaves the entity at the top level. Otherwise its local transform is kept, so
    // children follow in the order of the calls.
    Entity* Make(const std::string& name, Entity* parent)
    {
        Entity* e = Entity::Create(name);
        if (parent != nullptr) {
            e->transform()->SetParent(parent->transform(), false);
        }
        return e;
    }

    Engine engine;
};

} // namespace

QUORV_REGISTER_TYPE(Marker, "Tests.UtilMarker", Component) {}

TEST_F(SceneHelpers, FindDescendentLooksDirectlyBelowBeforeDescending)
{
    Entity* root = Make("root", nullptr);
    Entity* first = Make("first", root);
    Entity* middle = Make("middle", first);
    Entity* deep = Make("target", middle);
    Entity* second = Make("second", root);
    Entity* underSecond = Make("target", second);
    EXPECT_EQ(UtilFunctions::FindDescendentWithName(root->transform(), "target"), deep->transform())
        << "depth first: the earlier child's subtree is searched before the later child";
    // Added last, behind both subtrees, so it can win only if direct children are checked before
    // any descent.
    Entity* direct = Make("target", root);
    EXPECT_EQ(CUtilFunctions::FindDescendentWithName(root->transform(), "target"), direct->transform())
        << "a match directly below wins over a deeper one under an earlier child";
    EXPECT_EQ(UtilFunctions::FindDescendentWithName(second->transform(), "target"), underSecond->transform());
    // The path is tried below each node on the way down: it fails at the root, which has no direct
    // child named middle, and fits below first.
    EXPECT_EQ(UtilFunctions::FindDescendentWithName(root->transform(), "middle/target"), deep->transform()) << "paths work below any level";
    EXPECT_EQ(UtilFunctions::FindDescendentWithName(root->transform(), "none"), nullptr);
    // Capturing starts here, so the one error counted belongs to the null start.
    BrimorTest::CaptureOutput output;
    EXPECT_EQ(UtilFunctions::FindDescendentWithName(nullptr, "x"), nullptr);
    EXPECT_EQ(output.Errors().size(), 1u);
}

TEST_F(SceneHelpers, TreeWalksAndActivation)
{
    Entity* root = Make("root", nullptr);
    Entity* a = Make("a", root);
    Entity* a1 = Make("a1", a);
    Entity* b = Make("b", root);
    root->AddComponent<Marker>();
    auto* onA = a->AddComponent<Marker>();

    std::vector<Entity*> all;
    UtilFunctions::GetChildrenEntitiesRecursively(root->transform(), true, all);
    // A parent comes before its children, and a whole subtree before the next sibling. The flag
    // decides whether the start itself is included.
    EXPECT_EQ(all, (std::vector<Entity*>{root, a, a1, b}));
    std::vector<Entity*> below;
    UtilFunctions::GetChildrenEntitiesRecursively(root->transform(), false, below);
    EXPECT_EQ(below, (std::vector<Entity*>{a, a1, b}));

    // The search begins at the entity itself and climbs. a1 has no marker, so the one on a is met
    // before the one on the root.
    EXPECT_EQ(UtilFunctions::GetAncestor<Marker>(a1), onA) << "nearest first";
    EXPECT_EQ(CUtilFunctions::GetAncestor<Marker>(a), onA) << "the entity's own component counts";
    EXPECT_EQ(UtilFunctions::GetAncestor<Marker>(nullptr), nullptr);

    UtilFunctions::SetLayerRecursively(5, a);
    EXPECT_EQ(a->layer(), 5);
    EXPECT_EQ(a1->layer(), 5);
    // b is a sibling of a, not below it, so it keeps layer 0.
    EXPECT_EQ(b->layer(), 0);

    UtilFunctions::SetChildrenActive(root, false);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    // activeSelf reads the entity's own flag, so a1 still reports true although its parent is
    // switched off.
    EXPECT_TRUE(a1->activeSelf()) << "direct children only";
    CUtilFunctions::SetActiveChildren(root->transform(), true);
    EXPECT_TRUE(a->activeSelf() && b->activeSelf());

    Entity* highlight = Make("Highlight", b);
    // Lies three levels below the root, so neither call has it directly below its start.
    Make("Highlight", a1);
    CUtilFunctions::ShowHighlight(b, false);
    EXPECT_FALSE(highlight->activeSelf());
    CUtilFunctions::ShowHighlight(root, false);  // not directly below: nothing
    CUtilFunctions::ShowHighlight(nullptr, false);
}

TEST_F(SceneHelpers, CopiesArePlacedAsAsked)
{
    Entity* holder = Make("holder", nullptr);
    // Puts the source far from the origin, so a copy that took over world instead of local values
    // would be off by 100 in x.
    holder->transform()->SetLocalPosition(Vector3(100, 0, 0));
    Entity* source = Make("source", holder);
    source->transform()->SetLocalPosition(Vector3(1, 2, 3));
    source->transform()->SetLocalScale(Vector3(2, 2, 2));
    source->transform()->SetLocalEulerAngles(Vector3(0, 90, 0));
    Entity* other = Make("other", nullptr);
    other->transform()->SetLocalPosition(Vector3(7, 8, 9));
    Entity* parent = Make("parent", nullptr);
    parent->transform()->SetLocalPosition(Vector3(-5, 0, 0));

    // An ASSERT leaves only this lambda, so the null check protects the lines after it while the
    // test itself goes on. Positions and scales are compared with a small tolerance.
    auto expectLocal = [](const Entity* e, const Transform* parentWanted, const Vector3& pos, const Vector3& scale) {
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->transform()->parent(), parentWanted);
        EXPECT_TRUE(Vector3::Distance(e->transform()->localPosition(), pos) < 1e-4f) << e->name();
        EXPECT_TRUE(Vector3::Distance(e->transform()->localScale(), scale) < 1e-4f) << e->name();
    };
    Entity* shared = UtilFunctions::InstantiateSharedParent(source);
    expectLocal(shared, holder->transform(), Vector3(1, 2, 3), Vector3(2, 2, 2));
    EXPECT_TRUE(Quaternion::Angle(shared->transform()->localRotation(), source->transform()->localRotation()) < 0.01f);

    Entity* inPlace = CUtilFunctions::InstantiateInOthersPlace(source, other);
    // Position, parent and scale are those of the replaced entity: the scale is 1, not the
    // source's 2.
    expectLocal(inPlace, nullptr, Vector3(7, 8, 9), Vector3::one);

    Entity* child = UtilFunctions::InstantiateAsChild(parent, source);
    // The local values carry over unchanged, so in the world the copy sits at x -4, not at the
    // source's 101.
    expectLocal(child, parent->transform(), Vector3(1, 2, 3), Vector3(2, 2, 2));

    UtilFunctions::ParentAndZeroTransforms(inPlace, parent);
    expectLocal(inPlace, parent->transform(), Vector3::zero, Vector3::one);
    EXPECT_TRUE(Quaternion::Angle(inPlace->transform()->localRotation(), Quaternion::identity) < 0.01f);

    // Switched off to show that the UI copy comes out active even from an inactive source.
    source->SetActive(false);
    Entity* ui = CUtilFunctions::InstantiateNewUIObject(source, parent, Vector3(4, 5, 6));
    // Only x and y come from the given position. The 6 is not used for z, which is 3 as in the
    // source.
    expectLocal(ui, parent->transform(), Vector3(4, 5, 3), Vector3(2, 2, 2));
    EXPECT_TRUE(ui->activeSelf());
    Entity* uiAtSource = CUtilFunctions::InstantiateNewUIObject(source, parent);
    expectLocal(uiAtSource, parent->transform(), Vector3(1, 2, 3), Vector3(2, 2, 2));

    BrimorTest::CaptureOutput output;
    EXPECT_EQ(UtilFunctions::InstantiateSharedParent(nullptr), nullptr);
    EXPECT_EQ(output.Errors().size(), 1u);
}

TEST(UtilFunctionsLayers, IsLayerSetTestsTheNamedLayersBit)
{
    // Layer 8 stands for bit 8, which is 256. The mask 255 covers bits 0 to 7 and so just misses
    // it.
    QuorvEngine::LayerMask::SetLayerName(8, "GroundRaycast");
    EXPECT_TRUE(UtilFunctions::IsLayerSet(256, "GroundRaycast"));
    EXPECT_FALSE(UtilFunctions::IsLayerSet(255, "GroundRaycast"));
    // A name without a layer is not refused: this mask passes because its top bit is set, while
    // 256 does not.
    EXPECT_TRUE(UtilFunctions::IsLayerSet(static_cast<int32_t>(0x80000000u), "NoSuchLayer")) << "-1 tests bit 31";
    EXPECT_FALSE(UtilFunctions::IsLayerSet(256, "NoSuchLayer"));
    // Layer names are static, so the one set here would otherwise carry over into later tests.
    QuorvEngine::LayerMask::Reset();
}
