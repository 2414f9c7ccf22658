/*
 * Exercises background serialization from request to callback. A request is queued for a worker
 * thread, which writes the object; the finished result waits until Update runs the callback on the
 * calling thread. The fixture wraps this in helpers that count outstanding callbacks, record each
 * delivery with its thread, and drain until a condition holds. A gated object can hold the worker
 * inside a write, which makes the queue's state predictable. The tests cover order, duplicates,
 * failures, throwing callbacks, requests racing the worker's stop, and the finishing step.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>

#include "JsonFormTestTypes.h"
#include "engine/platform/Debug.h"
#include "foundation/json/JsonSerializer.h"
#include "foundation/json/KZ_AsyncSerializer.h"
#include "foundation/json/KZ_AsyncSerializerCallbackHandler.h"
#include "support/CaptureOutput.h"

namespace {

using JsonTest::Gated;
using JsonTest::Leaf;
using Status = KZ_AsyncSerializer::eSerializationStatus;
using Finished = KZ_AsyncSerializer::FinishedSerialization;
using Manager = DataEditor::EditableDataObjectManager;

// The thread and insideUpdate are taken while the callback runs, so a test can check later where
// and when it was called.
struct Delivery
{
    int32_t tag;
    Status status;
    std::optional<std::vector<uint8_t>> data;
    std::thread::id thread;
    bool insideUpdate;
};

// The serializer is reached through static calls, so its state outlives a test. SetUp and TearDown
// therefore drain it and reset the gate, and a test begins with no results of an earlier one
// waiting.
class AsyncSerializerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Manager::Clear();
        QuorvEngine::Debug::SetSink([this](QuorvEngine::LogType, std::string_view text) { m_engineLog.emplace_back(text); });
        Gated::s_open = true;
        Gated::s_entered = false;
        // The condition is true at once, so this is a single Update.
        DrainUntil([] { return true; });
    }
    void TearDown() override
    {
        // The gate opens before the drain; a worker still held in a gated write could not finish,
        // and the drain would run to its time limit. The drain comes before the sink is removed
        // and the fixture goes, because the recorded callbacks hold this.
        Gated::s_open = true;
        DrainUntil([this] { return m_pending == 0; });
        QuorvEngine::Debug::SetSink({});
        Manager::Clear();
    }

    KZ_AsyncSerializer::FinishedCallback Record(int32_t tag)
    {
        // Counted when the callback is made, before the request is known to be accepted, so a
        // caller whose request is refused must take the count back, as Request does.
        ++m_pending;
        return [this, tag](Finished finished) {
            --m_pending;
            m_deliveries.push_back(Delivery{tag, finished.m_serilizationStatus, std::move(finished.m_serializedData),
                                            std::this_thread::get_id(), m_insideUpdate});
        };
    }

    bool Request(DataEditor::EditableDataObject* object, int32_t tag, bool deepCopy = false)
    {
        KZ_AsyncSerializer::FinishedCallback callback = Record(tag);
        if (KZ_AsyncSerializer::Serialize(object, callback, deepCopy))
            return true;
        --m_pending;
        return false;
    }

    void Update()
    {
        m_insideUpdate = true;
        KZ_AsyncSerializerCallbackHandler::Update();
        m_insideUpdate = false;
    }

    // Drains frame after frame until done says so. The worker runs on its own; this only waits for it,
    // giving up (as a test failure) after a generous bound rather than hanging the suite.
    bool DrainUntil(const std::function<bool()>& done)
    {
        // The steady clock keeps the limit right if the system time is changed.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (true)
        {
            // Draining comes before the test of done, so at least one Update runs even when done
            // already holds.
            Update();
            if (done())
                return true;
            if (std::chrono::steady_clock::now() > giveUp)
                return false;
            std::this_thread::yield();
        }
    }

    static std::unique_ptr<Leaf> MakeLeaf(const std::string& id, const std::string& text)
    {
        auto leaf = std::make_unique<Leaf>();
        leaf->uniqueId = id;
        leaf->text = text;
        return leaf;
    }

    static std::string Text(const Delivery& delivery)
    {
        // A delivery without data reads as an empty string.
        return delivery.data ? std::string(delivery.data->begin(), delivery.data->end()) : std::string();
    }

    // Callbacks made by Record that have not run yet; TearDown waits for zero.
    int32_t m_pending = 0;
    bool m_insideUpdate = false;
    std::vector<Delivery> m_deliveries;
    std::vector<std::string> m_engineLog;
    BrimorTest::CaptureOutput m_output;
};

TEST_F(AsyncSerializerTest, RequestsAreDeliveredInOrderOnlyInsideUpdateOnTheMainThread)
{
    EXPECT_FALSE(KZ_AsyncSerializer::Serialize(nullptr, [](Finished) {}, false));
    std::vector<std::unique_ptr<Leaf>> leaves;
    for (int32_t i = 0; i < 3; ++i)
    {
        leaves.push_back(MakeLeaf("leaf-" + std::to_string(i), "caf\xc3\xa9 " + std::to_string(i)));
        ASSERT_TRUE(Request(leaves.back().get(), i));
    }
    // Holds even if the worker has already finished, because no Update has run since the requests.
    EXPECT_TRUE(m_deliveries.empty());
    ASSERT_TRUE(DrainUntil([this] { return m_deliveries.size() == 3; }));
    for (int32_t i = 0; i < 3; ++i)
    {
        const Delivery& delivery = m_deliveries[static_cast<size_t>(i)];
        EXPECT_EQ(delivery.tag, i);
        EXPECT_EQ(delivery.status, Status::kSerialized);
        EXPECT_EQ(delivery.thread, std::this_thread::get_id());
        EXPECT_TRUE(delivery.insideUpdate);
        // The background bytes must equal those of a direct call in the streamlined layout.
        EXPECT_EQ(Text(delivery),
                  DataEditor::JsonSerializer::SerializeObject(*leaves[static_cast<size_t>(i)],
                                                              DataEditor::JsonFormat::kStreamlined));
        EXPECT_NE(Text(delivery).find("caf\\u00e9"), std::string::npos);
    }
    // After a drain the list is empty: a further drain delivers nothing.
    Update();
    EXPECT_EQ(m_deliveries.size(), 3u);
    EXPECT_EQ(QuorvEngine::ValueKindName(QuorvEngine::ValueKind::kEnum), std::string("Enum"));
    // The null pointer only picks the type; the value -1 must print as the enumerator's name.
    EXPECT_EQ(QuorvEngine::Value::Enum(QuorvTypeOf(static_cast<Status*>(nullptr)), -1).ToText(), "kFailed");
}

TEST_F(AsyncSerializerTest, AWaitingDuplicateIsRefusedButAnObjectBeingWrittenMayQueueAgain)
{
    Gated gated;
    gated.uniqueId = "gated";
    auto leaf = MakeLeaf("leaf", "before");
    // The gate must close before the request, or the worker could pass through the write before
    // the test looks.
    Gated::s_open = false;
    ASSERT_TRUE(Request(&gated, 0));
    ASSERT_TRUE(DrainUntil([] { return Gated::s_entered.load(); }));  // the worker is inside the write

    // With tag 0 held in the write, tag 1 waits as a copy and tag 2 is refused because its object
    // is already waiting. Tag 3 is accepted, since the gated object has left the queue, and tag 4
    // is refused because tag 3 now waits. Deliveries are thus 0, 1, 3.
    ASSERT_TRUE(Request(leaf.get(), 1, true));  // waits, as a deep copy
    EXPECT_FALSE(Request(leaf.get(), 2));       // the duplicate test compares the requester's object
    leaf->text = "after";                       // too late to reach the copy
    EXPECT_TRUE(Request(&gated, 3));            // the worker has taken it, so it may queue again
    EXPECT_FALSE(Request(&gated, 4));
    // One line for the one deep copy; the other requests log nothing.
    EXPECT_EQ(m_engineLog.size(), 1u);
    EXPECT_NE(m_engineLog.back().find("KZ_AsyncSerializer took "), std::string::npos);
    EXPECT_NE(m_engineLog.back().find(" miliseconds to duplicate the source object"), std::string::npos);

    Gated::s_open = true;
    ASSERT_TRUE(DrainUntil([this] { return m_deliveries.size() == 3; }));
    EXPECT_EQ(m_deliveries[0].tag, 0);
    EXPECT_EQ(m_deliveries[1].tag, 1);
    EXPECT_EQ(m_deliveries[2].tag, 3);
    // The quotes make the match cover the whole JSON string, the text from before the change.
    EXPECT_NE(Text(m_deliveries[1]).find("\"before\""), std::string::npos);
}

TEST_F(AsyncSerializerTest, AWriterFailureGivesFailedWithNoData)
{
    // A tree nested deeper than the writer goes cannot be written.
    JsonTest::Node broken;
    broken.uniqueId = "broken";
    JsonTest::NestDeeperThanTheWriterGoes(broken);
    auto fine = MakeLeaf("fine", "x");
    auto unheard = MakeLeaf("unheard", "x");
    ASSERT_TRUE(Request(&broken, 0));
    // Made without Request, so it is not counted as pending. That the request after it still
    // arrives shows that a missing callback does not stop the drain.
    ASSERT_TRUE(KZ_AsyncSerializer::Serialize(unheard.get(), nullptr, false));  // its result is dropped
    ASSERT_TRUE(Request(fine.get(), 1));
    ASSERT_TRUE(DrainUntil([this] { return m_deliveries.size() == 2; }));
    EXPECT_EQ(m_deliveries[0].status, Status::kFailed);
    EXPECT_FALSE(m_deliveries[0].data.has_value());
    EXPECT_EQ(m_deliveries[1].status, Status::kSerialized);
    // The failed write prints nothing; the status is how the requester learns of it.
    EXPECT_EQ(m_output.Count(), 0u) << m_output.Dump();
}

TEST_F(AsyncSerializerTest, ACallbackThatThrowsIsReportedAndNothingIsDeliveredTwice)
{
    auto first = MakeLeaf("first", "1");
    auto second = MakeLeaf("second", "2");
    int32_t calls = 0;
    ASSERT_TRUE(KZ_AsyncSerializer::Serialize(first.get(), [&calls](Finished) {
        ++calls;
        throw std::runtime_error("save slot gone");
    }, false));
    ASSERT_TRUE(Request(second.get(), 1));
    ASSERT_TRUE(DrainUntil([this] { return m_deliveries.size() == 1; }));
    // Two more drains would call the throwing callback again if its entry had stayed in the list.
    Update();
    Update();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(m_deliveries.size(), 1u);
    EXPECT_TRUE(m_output.HasError("a completion callback failed: save slot gone"));
}

// Requests race the worker's decision to stop: with small objects the worker empties the queue and
// stops again and again while new requests arrive. Every accepted request must come back, once.
TEST_F(AsyncSerializerTest, RequestsRacingTheWorkerStoppingAreNeverLost)
{
    std::vector<std::unique_ptr<Leaf>> pool;
    for (int32_t i = 0; i < 8; ++i)
        pool.push_back(MakeLeaf("pool-" + std::to_string(i), "x"));
    int32_t accepted = 0;
    const int32_t c_iterations = 3000;
    for (int32_t i = 0; i < c_iterations; ++i)
    {
        // A leaf still waiting from an earlier round is refused, so accepted may end below the
        // number of rounds.
        accepted += Request(pool[static_cast<size_t>(i) % pool.size()].get(), i) ? 1 : 0;
        if (i % 7 == 0)
            Update();
        // Zero to four yields vary the gap between requests, so they reach the worker both while
        // it is busy and while it is stopping.
        for (int32_t spin = 0; spin < i % 5; ++spin)
            std::this_thread::yield();
    }
    ASSERT_TRUE(DrainUntil([&] { return static_cast<int32_t>(m_deliveries.size()) == accepted; }))
        << m_deliveries.size() << " of " << accepted;
    EXPECT_GT(accepted, 0);
    for (const Delivery& delivery : m_deliveries)
        EXPECT_EQ(delivery.status, Status::kSerialized);
    // Strictly rising tags rule out repeats and reordering; together with the matching count, this
    // shows that no accepted request was lost. Gaps are allowed, as refused requests leave them.
    for (size_t i = 1; i < m_deliveries.size(); ++i)
        EXPECT_LT(m_deliveries[i - 1].tag, m_deliveries[i].tag);
}

}  // namespace

namespace {

// A requester's finishing step (the save file envelope) runs on the worker, over the written bytes,
// before they come back.
TEST_F(AsyncSerializerTest, TheFinishingStepRunsOnTheWorkerOverTheWrittenBytes)
{
    std::unique_ptr<Leaf> leaf = MakeLeaf("leaf-finish", "wrapped");
    std::thread::id finishedOn;
    ASSERT_TRUE(KZ_AsyncSerializer::Serialize(leaf.get(), Record(7), false, [&finishedOn](std::vector<uint8_t>& bytes) {
        // Written on the worker and read here only after the delivery has arrived.
        finishedOn = std::this_thread::get_id();
        bytes.insert(bytes.begin(), {'<', '<'});
    }));
    ASSERT_TRUE(DrainUntil([this] { return m_deliveries.size() == 1; }));
    EXPECT_NE(finishedOn, std::this_thread::get_id());
    EXPECT_EQ(m_deliveries[0].status, Status::kSerialized);
    // The prefix proves the step ran, and the rest must be the plain serialized text unchanged.
    EXPECT_EQ(Text(m_deliveries[0]), "<<" + DataEditor::JsonSerializer::SerializeObject(*leaf, DataEditor::JsonFormat::kStreamlined));
}

}  // namespace
