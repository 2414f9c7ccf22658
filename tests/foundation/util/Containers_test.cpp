/*
 * Drives two object pools, a doubly linked list and a combined stack and queue through short call
 * sequences, then checks which pointer or value comes out next. The two pools differ in reuse
 * order: one hands back the item freed last, the other the node that has been free longest.
 * Refused calls are counted through captured log output, so a test that expects errors sets up its
 * capture before the bad calls. Tests keep raw pointers from earlier reservations and compare
 * addresses to prove reuse.
 */
#include "foundation/util/CObjectPool.h"
#include "foundation/util/CObjectPoolLinked.h"
#include "foundation/util/LinkedListEx.h"
#include "foundation/util/StackQueue.h"

#include "engine/platform/DebugConsole.h"
#include "support/CaptureOutput.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Item {
    int32_t value = 0;
};

template <class Node>
std::vector<int32_t> Values(const std::list<Node>& nodes)
{
    std::vector<int32_t> out;
    for (const Node& node : nodes) {
        out.push_back(node.Value.value);
    }
    return out;
}

} // namespace

TEST(CObjectPool, FreedLastIsReservedFirst)
{
    CObjectPool<Item> pool;
    // Nothing is prepared up front, so both reservations below have to grow the pool.
    pool.Init(0);
    Item* a = pool.ReserveObject();
    Item* b = pool.ReserveObject();
    EXPECT_NE(a, b);
    a->value = 7;
    pool.FreeObject(a);
    Item* again = pool.ReserveObject();
    EXPECT_EQ(again, a);
    EXPECT_EQ(again->value, 7) << "items come back as they were left";
    ASSERT_EQ(pool.ActiveObjects().size(), 2u);
    // Reserving a again put it behind b, so the active order is now b, a.
    EXPECT_EQ(pool.ActiveObjects().front().get(), b) << "oldest reservation first";

    pool.FreeAll();
    EXPECT_TRUE(pool.ActiveObjects().empty());
    // FreeAll pushes b and then a, in active order, which leaves a on top.
    EXPECT_EQ(pool.ReserveObject(), a) << "the last reserved ends on top of the free stack";
}

TEST(CObjectPool, InitMakesItemsAndForeignFreesAreRefused)
{
    // The console is shared static state, so it is emptied first and the line count below covers
    // this test alone.
    QuorvEngine::DebugConsole::SetPlayerBuild(false);
    QuorvEngine::DebugConsole::Clear();
    CObjectPool<Item> pool;
    pool.Init(2);
    Item* a = pool.ReserveObject();
    Item* b = pool.ReserveObject();
    Item* c = pool.ReserveObject();  // grown by one
    EXPECT_TRUE(a != b && b != c && a != c);
    Item foreign;
    pool.FreeObject(&foreign);
    pool.FreeObject(b);
    pool.FreeObject(b);
    EXPECT_EQ(pool.ActiveObjects().size(), 2u);
    // The foreign item and the second free of b log one line each. The first free of b is valid
    // and silent, leaving a and c active.
    ASSERT_EQ(QuorvEngine::DebugConsole::Lines().size(), 2u);
    EXPECT_EQ(QuorvEngine::DebugConsole::Lines()[0].text, "CObjectPool - trying to free an object that is not contained in this pool!");
    QuorvEngine::DebugConsole::Reset();
}

TEST(CObjectPoolLinked, FreeQueueIsFirstInFirstOutAndRecyclingTakesTheOldest)
{
    CObjectPoolLinked<Item> pool;
    pool.Init(2);
    EXPECT_EQ(pool.numFree(), 2);
    auto* a = pool.ReserveObject();
    auto* b = pool.ReserveObject();
    a->Value.value = 1;
    b->Value.value = 2;
    EXPECT_EQ(pool.numFree(), 0);

    // With numFree at 0 the oldest active node, a, is taken and moved to the back. Its value is
    // kept, so the list reads 2, 1 instead of 1, 2.
    auto* recycled = pool.ReserveObjectRecycle();
    EXPECT_EQ(recycled, a) << "no free node: the oldest reservation is reused";
    EXPECT_EQ(Values(pool.ActiveObjects()), (std::vector<int32_t>{2, 1}));

    pool.FreeObject(b);
    pool.FreeObject(a);
    EXPECT_EQ(pool.ReserveObject(), b) << "the node free longest goes first";
    // A free node is preferred over recycling: b is the only active node here, yet a comes back
    // from the free queue.
    EXPECT_EQ(pool.ReserveObjectRecycle(), a);
    auto* c = pool.ReserveObject();  // grown by one
    EXPECT_TRUE(c != a && c != b);

    pool.FreeAll();
    EXPECT_EQ(pool.numFree(), 3);
    // The active order was b, a, c, so FreeAll queues them that way and b leads again.
    EXPECT_EQ(pool.ReserveObject(), b) << "FreeAll queues the active nodes front first";
}

TEST(CObjectPoolLinked, RefusesNodesItDidNotHandOut)
{
    BrimorTest::CaptureOutput output;
    CObjectPoolLinked<Item> pool;
    CObjectPoolLinked<Item> other;
    EXPECT_EQ(pool.ReserveObjectRecycle(), nullptr) << "nothing to recycle in an empty pool";
    // Reserving works without Init, as the pool grows on demand.
    auto* a = pool.ReserveObject();
    auto* foreign = other.ReserveObject();
    pool.FreeObject(foreign);
    pool.FreeObject(a);
    pool.FreeObject(a);
    pool.FreeObject(nullptr);
    EXPECT_EQ(pool.numFree(), 1);
    EXPECT_EQ(other.ActiveObjects().size(), 1u);
    // The four errors are the recycle on an empty pool, the foreign node, the second free of a and
    // the null pointer. The first free of a is accepted, so numFree is 1.
    EXPECT_EQ(output.Errors().size(), 4u) << output.Dump();
}

TEST(StackQueue, PushGoesToTheFrontEnqueueToTheBack)
{
    StackQueue<int32_t> queue;
    queue.Enqueue(1);
    queue.Enqueue(2);
    queue.Push(0);
    EXPECT_EQ(queue.Count(), 3);
    // Front to back the content is 0, 1, 2. PeekQueue looks at the back, while Peek, Pop and
    // Dequeue work at the front.
    EXPECT_EQ(queue.PeekQueue(), 2);
    EXPECT_EQ(queue.Peek(), 0);
    EXPECT_EQ(queue.Dequeue(), 0);
    EXPECT_EQ(queue.Pop(), 1);
    EXPECT_EQ(queue.Dequeue(), 2);
    EXPECT_EQ(queue.Count(), 0);

    BrimorTest::CaptureOutput output;
    // On an empty queue Pop and Peek report an error and give the default value, and Count stays
    // at 0 instead of going negative.
    EXPECT_EQ(queue.Pop(), 0);
    EXPECT_EQ(queue.Peek(), 0);
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_EQ(output.Errors().size(), 2u) << output.Dump();
}

TEST(LinkedListEx, LinksBothWaysAndClosesIntoARing)
{
    LinkedListEx<char> list;
    list.AddFirst('c');
    list.AddFirst('b');
    list.AddFirst('a');
    std::string forward;
    std::string backward;
    for (auto* n = list.First; n != nullptr; n = n->Next) {
        forward += n->Value;
    }
    for (auto* n = list.Last; n != nullptr; n = n->Previous) {
        backward += n->Value;
    }
    EXPECT_EQ(forward, "abc");
    EXPECT_EQ(backward, "cba");
    EXPECT_EQ(list.Count, 3);

    LinkedListEx<int32_t> ring;
    for (int32_t i = 0; i < 10; ++i) {
        ring.AddLast(i);
    }
    // Linking the last node before the first closes the ring without adding a node, so Count stays
    // 10. No Next is null from here on, so walks must be bounded by a count.
    ring.First->AddBefore(ring.Last);
    auto* node = ring.First;
    std::vector<int32_t> seen;
    for (int32_t i = 0; i < 10; ++i) {
        seen.push_back(node->Value);
        node = node->Next;
    }
    EXPECT_EQ(node, ring.First);
    EXPECT_EQ(ring.First->Previous, ring.Last);
    EXPECT_EQ(seen, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(ring.Count, 10);
}
