/*
 * Drives the streaming of baked sequences through its stages: a slot is claimed, the header, the
 * tables and then the frame data are read, and chunks are swapped as the play time moves. The
 * tests write sequence files themselves, so that chunk limits fall on known frames, and alternate
 * Update with the engine's Step until a state is reached. They also cover a full set of slots, an
 * unload in the middle of a load, oversized tables and a file that is not there.
 */
#include <gtest/gtest.h>

#include "tests/timeline/BakedAnimFixture.h"
#include "timeline/BakedStreamingManager.h"

using namespace BakedAnims;

// Sequence files written straight from the format: eight frames of one record of 65530 bytes
// each, so that two frames fill a chunk and the sequence has four chunks.
class BakedStreamingManagerTest : public BakedAnimFixture
{
protected:
    std::string WriteSequence(const std::string& name, int32_t frames)
    {
        std::vector<QuantizedFrame> list(static_cast<size_t>(frames));
        for (int32_t i = 0; i < frames; ++i)
        {
            QuantizedFrame& frame = list[static_cast<size_t>(i)];
            QuantizedData& record = frame.m_data.emplace_back();
            // 5460 is the largest count the 16-bit size can hold: 4 + 12 * 5460 = 65524, while one
            // more would give 65536 and wrap to 0. With the 6 bytes counted for the frame itself,
            // each frame takes 65530 bytes.
            record.Init(5460);
            record.m_size = static_cast<uint16_t>(4 + 12 * 5460);
            frame.SetFrameNum(static_cast<uint16_t>(i));
            frame.SetNumObjects(1);
            frame.SetSize(6u + record.m_size);
        }
        AnimSequenceFileHeader header;
        header.m_objectIndices = {0};
        MyBinaryWriter writer;
        header.Write(writer, list, AnimSequenceFileHeader::c_maxChunkSIze);
        const std::string path = m_folder + "/" + name + ".str.bytes";
        EXPECT_TRUE(QuorvEngine::FileSystem::WriteAllBytes(path, writer.bytes()));
        return path;
    }

    // Updates and steps frames until the condition holds (at most 20 frames).
    template <class Condition>
    bool RunUntil(BakedStreamingManager& manager, Condition condition)
    {
        // The condition is tested before each pass and once more on return, so success on the
        // twentieth pass still counts. A condition that is never true simply runs twenty passes,
        // which the tests use to let pending loads finish.
        for (int32_t i = 0; i < 20 && !condition(); ++i)
        {
            manager.Update();
            m_engine->Step(1.0f / 30);
        }
        return condition();
    }

    BakedStreamingManager m_manager;
};

TEST_F(BakedStreamingManagerTest, ChunksStreamAheadOfTheCurrentFrame)
{
    const std::string path = WriteSequence("seq", 8);
    m_manager.Init();
    SequenceInfo* sequence = m_manager.ActivateSequence(path);
    ASSERT_NE(sequence, nullptr);
    EXPECT_EQ(m_manager.ActivateSequence(path), sequence);
    EXPECT_EQ(m_manager.SetSequenceTime(0.0f), -1.0f);
    ASSERT_TRUE(RunUntil(m_manager, [&] { return sequence->m_state == SequenceInfo::State::kLoadingData; }));
    EXPECT_EQ(m_manager.SetSequenceTime(0.0f), -1.0f) << "the tables are loading";
    ASSERT_TRUE(RunUntil(m_manager, [&] { return sequence->m_state == SequenceInfo::State::kInUse; })) << m_output.Dump();
    ASSERT_EQ(sequence->m_sequenceHeader.m_numChunks, 4);
    ASSERT_NE(sequence->m_loadedChunks[0], nullptr);
    EXPECT_EQ(sequence->m_loadedChunks[0]->m_chunkEntry.m_firstFrame, 0);
    EXPECT_TRUE(m_output.HasMsg("Load Chunk"));

    SequenceAnimDataChunk* first = sequence->m_loadedChunks[0];
    ASSERT_TRUE(RunUntil(m_manager, [&] { return first->m_state == SequenceAnimDataChunk::State::kInUse; }));
    // The chunk's reader takes absolute file offsets.
    EXPECT_EQ(first->m_binaryMemoryReader.Seek(sequence->m_sequenceHeader.m_frameEntries[1]->m_offset, SeekOrigin::Begin),
              sequence->m_sequenceHeader.m_frameEntries[1]->m_offset);
    EXPECT_EQ(first->m_binaryMemoryReader.ReadUInt16(), 1) << "frame 1's number";

    // The result is the play time left up to the last frame, 7: at frame 1 that is (7 - 1) / 30,
    // and a position of 1.5 frames counts as frame 1 too.
    EXPECT_FLOAT_EQ(m_manager.SetSequenceTime(1.0f / 30), 6.0f / 30);
    EXPECT_FLOAT_EQ(m_manager.SetSequenceTime(1.5f / 30), 6.0f / 30);
    EXPECT_EQ(sequence->m_loadedChunkIndex, 2) << "three chunks held";
    RunUntil(m_manager, [&] { return false; });

    m_output.Clear();
    // No Update runs before the checks below, so releasing the old chunk, queueing its buffer for
    // frames 6-7 and logging the load all take place inside this call.
    EXPECT_FLOAT_EQ(m_manager.SetSequenceTime(2.0f / 30), 5.0f / 30);
    // Frames 0-1 are behind: their buffer is released and, the first free one, takes the last chunk.
    EXPECT_EQ(sequence->m_loadedChunkIndex, 3);
    EXPECT_EQ(first->m_state, SequenceAnimDataChunk::State::kQueuedForLoad);
    EXPECT_EQ(first->m_chunkEntry.m_firstFrame, 6);
    EXPECT_TRUE(m_output.HasMsg("Load Chunk"));
    EXPECT_FLOAT_EQ(m_manager.SetSequenceTime(100.0f), 0.0f) << "clamped to the last frame";
}

TEST_F(BakedStreamingManagerTest, SlotsRunOutAndCancelledLoadsEndAvailable)
{
    m_manager.Init();
    const std::string path = WriteSequence("seq", 2);
    SequenceInfo* first = m_manager.LoadSequence(path);
    // LoadSequence hands out a slot even for names without a file. Three names fit; a fourth gets
    // null, while a name already held still finds its slot.
    EXPECT_NE(m_manager.LoadSequence("b"), nullptr);
    EXPECT_NE(m_manager.LoadSequence("c"), nullptr);
    EXPECT_EQ(m_manager.LoadSequence("d"), nullptr);
    EXPECT_EQ(m_manager.LoadSequence(path), first);

    m_manager.UnloadSequence("c");
    m_manager.Update();
    ASSERT_EQ(first->m_state, SequenceInfo::State::kLoadingHeader);
    // The header read is under way, so the slot is not freed at once: it passes through
    // kCancelLoading and becomes available, with its name cleared, in a later update.
    m_manager.UnloadSequence(path);
    EXPECT_EQ(first->m_state, SequenceInfo::State::kCancelLoading);
    ASSERT_TRUE(RunUntil(m_manager, [&] { return first->m_state == SequenceInfo::State::kAvailable; }));
    EXPECT_EQ(first->m_sequenceFilename, "");
}

TEST_F(BakedStreamingManagerTest, TablesLargerThanTheBufferAreRefusedAndFailedLoadsReported)
{
    MyBinaryWriter writer;
    writer.WriteUInt32(14);
    writer.WriteUInt32(0);
    // Fourteen bytes in all, as the first field says; the two 16-bit fields at 65535 ask for
    // tables larger than the sequence buffer.
    writer.WriteUInt16(0xFFFF);
    writer.WriteUInt16(0xFFFF);
    writer.WriteUInt16(0);
    const std::string path = m_folder + "/huge.str.bytes";
    ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllBytes(path, writer.bytes()));
    m_manager.Init();
    SequenceInfo* huge = m_manager.ActivateSequence(path);
    ASSERT_TRUE(RunUntil(m_manager, [&] { return huge->m_state == SequenceInfo::State::kAvailable; }));
    EXPECT_TRUE(m_output.HasError("do not fit the sequence buffer"));
    // Idle again, so the refusal does not hold up the activation that follows.
    EXPECT_EQ(m_manager.state(), BakedStreamingManager::State::kIdle);

    m_manager.ActivateSequence(m_folder + "/missing.str.bytes");
    RunUntil(m_manager, [&] { return false; });
    EXPECT_TRUE(m_output.HasError("Error with file load"));
}
