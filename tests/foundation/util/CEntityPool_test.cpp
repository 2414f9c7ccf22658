/*
 * Checks an entity pool against a live engine: copies of a source row are made, handed out,
 * released and destroyed, and the results are read back from the scene tree, the pool's two lists
 * and the captured error log. AddObjects fills a free stack, GetObject and GetSceneEntity take
 * from its top and activate on request, and releasing puts a copy back. With a fourth constructor
 * argument the pool can also grow when the stack is empty. Pool and copy refer to each other, so
 * the tests also cover one of them disappearing first.
 */
#include "foundation/util/CEntityPool.h"

#include "engine/core/Engine.h"
#include "engine/platform/Debug.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace QuorvEngine;

namespace {

// Every test gets a fresh scene: List at (10, 0, 0) with Row as its child 0 at local (1, 2, 3) and
// scale 2. The offset parent makes local and world positions differ, so a mix-up of the two shows.
class CEntityPoolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Keeps error messages only, so a test can compare the exact texts or require an empty
        // list.
        Debug::SetSink([this](LogType type, std::string_view message) {
            if (type == LogType::Error) {
                errors.emplace_back(message);
            }
        });
        list = Entity::Create("List");
        list->transform()->SetLocalPosition(Vector3(10, 0, 0));
        row = Entity::Create("Row");
        row->transform()->SetParent(list->transform(), false);
        row->transform()->SetLocalPosition(Vector3(1, 2, 3));
        row->transform()->SetLocalScale(Vector3(2, 2, 2));
    }
    // The sink captures this fixture and writes to errors, so it must not stay installed once the
    // members are destroyed. Members go in reverse order, which means engine outlives errors.
    void TearDown() override { Debug::Reset(); }

    Engine engine;
    std::vector<std::string> errors;
    Entity* list = nullptr;
    Entity* row = nullptr;
};

} // namespace

TEST_F(CEntityPoolTest, FilledCopiesAreInactiveRowsUnderTheParent)
{
    // Without the fourth argument the pool cannot grow, and the 3 alone creates nothing; copies
    // exist only after AddObjects.
    CEntityPool pool(row, list->transform(), 3);
    EXPECT_EQ(pool.GetObject(true), nullptr) << "an unfilled pool without growth hands out none";
    pool.AddObjects(3);
    EXPECT_EQ(pool.m_numAllocated, 3);
    ASSERT_EQ(list->transform()->childCount(), 4);
    // Child 0 is the source row, so copy i is child i + 1. Under a parent the copy's local
    // position is reset to zero, not taken from the row's (1, 2, 3), while the scale is kept.
    for (int32_t i = 0; i < 3; ++i) {
        Entity* copy = list->transform()->GetChild(i + 1)->entity();
        EXPECT_EQ(copy->name(), "Row_" + std::to_string(i));
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->transform()->localPosition(), Vector3::zero);
        EXPECT_EQ(copy->transform()->localScale(), Vector3(2, 2, 2));
        EXPECT_NE(copy->GetComponent<CEntityPoolObject>(), nullptr);
    }
    EXPECT_EQ(pool.GetSceneEntity(true)->name(), "Row_2") << "the copy pushed last goes first";
    // Passing false hands the copy out without activating it, which the next line confirms on
    // child 2, that is Row_1.
    EXPECT_EQ(pool.GetObject(false)->entity()->name(), "Row_1");
    EXPECT_FALSE(list->transform()->GetChild(2)->entity()->activeSelf());
    pool.GetObject(true);
    EXPECT_EQ(pool.GetObject(true), nullptr);
    EXPECT_EQ(pool.m_numAllocated, 3);

    // With no parent the position is not zeroed: the copy stands at the row's world position, (10
    // + 1, 2, 3) = (11, 2, 3).
    CEntityPool rootPool(row, nullptr, 1);
    rootPool.AddObjects(1);
    Entity* atRoot = rootPool.GetSceneEntity(true);
    EXPECT_EQ(atRoot->transform()->parent(), nullptr);
    EXPECT_EQ(atRoot->name(), "Row") << "without a parent the copy keeps the engine's copy name";
    EXPECT_EQ(atRoot->transform()->position(), row->transform()->position()) << "and the source's world placement";
}

TEST_F(CEntityPoolTest, GrowthStopsAtTheMaximum)
{
    struct Case {
        int32_t maxSize;
        int32_t asked;
        int32_t expectedHandedOut;
    };
    // A maximum of 3 gives 3 copies for 4 requests and then null; a maximum of 0 means no limit,
    // so all 10 requests succeed.
    for (const Case& c : {Case{3, 4, 3}, Case{0, 10, 10}}) {
        SCOPED_TRACE(c.maxSize);
        CEntityPool pool(row, list->transform(), 0, c.maxSize);
        int32_t handedOut = 0;
        for (int32_t i = 0; i < c.asked; ++i) {
            CEntityPoolObject* object = pool.GetObject(true);
            handedOut += object != nullptr ? 1 : 0;
            if (object != nullptr) {
                EXPECT_TRUE(object->m_allocated);
                // The number in the name is the index within one batch, not a running count, so
                // every copy grown on demand is called Row_0.
                EXPECT_EQ(object->entity()->name(), "Row_0") << "growth makes one copy at a time";
            }
        }
        EXPECT_EQ(handedOut, c.expectedHandedOut);
        EXPECT_EQ(pool.m_numAllocated, c.expectedHandedOut);
        pool.RemoveObjectsFromPool();
    }
}

TEST_F(CEntityPoolTest, ReleaseAllHandsCopiesOutAgainInTheirEarlierOrder)
{
    CEntityPool pool(row, list->transform(), 0, 0);
    std::vector<CEntityPoolObject*> first;
    for (int32_t i = 0; i < 3; ++i) {
        first.push_back(pool.GetObject(true));
    }
    // The free list is a stack, so getting the same order back requires the newest copy to be
    // pushed first: handed out A, B, C, released C, B, A, and A is on top again.
    pool.ReleaseAllObjects();
    EXPECT_TRUE(pool.m_activeObjects.empty());
    for (CEntityPoolObject* object : first) {
        EXPECT_FALSE(object->m_allocated);
        EXPECT_FALSE(object->entity()->activeSelf());
    }
    std::vector<CEntityPoolObject*> again;
    for (int32_t i = 0; i < 3; ++i) {
        again.push_back(pool.GetObject(true));
    }
    EXPECT_EQ(again, first);
    EXPECT_EQ(pool.m_numAllocated, 3);
}

TEST_F(CEntityPoolTest, ReleasingTwiceReportsAndKeepsOneFreeEntry)
{
    CEntityPool pool(row, list->transform(), 2);
    pool.AddObjects(2);
    CEntityPoolObject* object = pool.GetObject(true);
    object->Release();
    EXPECT_FALSE(object->entity()->activeSelf());
    EXPECT_TRUE(errors.empty());
    // Activated by hand so that the deactivation done by the second release can be seen.
    object->entity()->SetActive(true);
    pool.ReleaseObject(object->entity());
    EXPECT_FALSE(object->entity()->activeSelf()) << "the entity is deactivated even when the release fails";
    EXPECT_EQ(errors, (std::vector<std::string>{"Error releasing Entity from active list Row_1", "Object is already free"}));
    // Row_0 was never taken and Row_1 came back once. A third entry would let one copy be handed
    // out to two users.
    EXPECT_EQ(pool.m_freeObjects.size(), 2u);
    object->Release();  // not handed out: nothing happens
    EXPECT_EQ(errors.size(), 2u);

    // Adds one more error, since there is no pool object on the row to release.
    pool.ReleaseObject(row);  // carries no pool component
    EXPECT_EQ(errors.size(), 3u);
}

TEST_F(CEntityPoolTest, AddedSourceIsHandedOutAndRemovalDestroysEveryCopy)
{
    auto pool = std::make_unique<CEntityPool>(row, list->transform(), 0, 0);
    // Puts the source itself on the free stack, so the first request returns row and only the
    // second has to make a copy.
    pool->Add(row->AddComponent<CEntityPoolObject>());
    EXPECT_EQ(pool->m_numAllocated, 0) << "an added copy is not counted as made";
    EXPECT_TRUE(row->activeSelf()) << "nor deactivated";
    // Ref tests false once its entity is destroyed, which a raw pointer could not show.
    Ref<Entity> source(pool->GetSceneEntity(true));
    EXPECT_EQ(source.get(), row);
    Ref<Entity> made(pool->GetSceneEntity(true));
    // Leaves one entity in each list, row active and the copy free, so removal has to deal with
    // both.
    pool->ReleaseObject(made->GetComponent<CEntityPoolObject>());
    pool->RemoveObjectsFromPool();
    EXPECT_TRUE(pool->m_activeObjects.empty());
    EXPECT_TRUE(pool->m_freeObjects.empty());
    // Destruction is checked after a step of the engine. The child count then drops to 0, because
    // the added source row is destroyed along with the copy.
    engine.Step(0.1f);
    EXPECT_FALSE(source);
    EXPECT_FALSE(made);
    EXPECT_EQ(list->transform()->childCount(), 0);
}

TEST_F(CEntityPoolTest, CopiesDestroyedOrOutlivingThePoolAreSafe)
{
    auto pool = std::make_unique<CEntityPool>(row, list->transform(), 2);
    pool->AddObjects(2);
    // Child 2 is Row_1. The pool is not told about its destruction and has to notice it when the
    // entry is taken from the stack, leaving Row_0 as the only usable copy.
    Destroy(list->transform()->GetChild(2)->entity());  // the copy on top of the free stack
    engine.Step(0.1f);
    CEntityPoolObject* object = pool->GetObject(true);
    ASSERT_NE(object, nullptr) << "a destroyed copy is skipped, not handed out";
    EXPECT_EQ(object->entity()->name(), "Row_0");
    EXPECT_EQ(pool->GetObject(true), nullptr);

    // Destroys the pool while a copy is still handed out. The copy survives and stays active,
    // since there is no pool left to take it back.
    pool.reset();
    object->Release();  // the pool is gone; the row must not call into it
    EXPECT_TRUE(object->entity()->activeSelf());
    EXPECT_EQ(object->m_pool, nullptr);
}

// A shown row of a window's list: each copy is drawn by the window's panel, as its source is. A copy that
// woke anywhere else would make a panel of its own, keep that panel's depth wherever it is moved and be
// drawn under the window it belongs to.
TEST_F(CEntityPoolTest, CopiesOfAShownWidgetAreDrawnByTheirParentsPanel)
{
    UIPanel* panel = list->AddComponent<UIPanel>();
    panel->SetDepth(600);
    UISprite* sprite = row->AddComponent<UISprite>();
    // The source must already be drawn by the list's panel, otherwise the comparison for the
    // copies would prove nothing.
    ASSERT_EQ(sprite->panel(), panel);

    CEntityPool pool(row, list->transform(), 2);
    pool.AddObjects(2);
    for (int32_t i = 0; i < 2; ++i) {
        Entity* copy = list->transform()->GetChild(i + 1)->entity();
        // Copies are made inactive, so the panel is checked after activation, when the widget is
        // in use.
        copy->SetActive(true);
        SCOPED_TRACE(copy->name());
        EXPECT_EQ(copy->GetComponent<UIPanel>(), nullptr);
        ASSERT_NE(copy->GetComponent<UISprite>(), nullptr);
        EXPECT_EQ(copy->GetComponent<UISprite>()->panel(), panel);
    }
    EXPECT_TRUE(errors.empty());
}
