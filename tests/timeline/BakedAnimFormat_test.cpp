/*
 * Pins the byte layout of baked animation: the scene header, the sequence header with its chunk
 * and frame tables, and the quantised transform of each object. Most cases write with the real
 * writer, then check the raw bytes or read them back. A transform takes 12 bytes, three 16-bit
 * positions followed by a 48-bit rotation, and the helpers' offsets depend on that. Expected
 * numbers are worked out by hand, so a change of format has to change them here too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/files/MyBinaryReader.h"
#include "foundation/files/MyBinaryWriter.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/CaptureOutput.h"
#include "timeline/AnimSceneData.h"
#include "timeline/AnimSequenceFileHeader.h"

using namespace BakedAnims;
using QuorvEngine::Quaternion;
using QuorvEngine::Vector3;

namespace {

// The additive flag and the rate differ from what older versions read back, so it shows whether a
// version stores them.
AnimSceneData TwoObjectScene(uint16_t version)
{
    AnimSceneData scene;
    scene.m_dataVersion = version;
    scene.m_additiveData = true;
    scene.m_framesPerSecond = 30;
    scene.m_numObjects = 2;
    scene.m_objects = {{"actor-a", 0, {"jaw", "lip_l"}}, {"", 1, {"brow"}}};
    scene.m_numSequences = 1;
    scene.m_sequenceIds = {"seq-1"};
    scene.m_sequenceOffsets = {0};
    return scene;
}

// Sets the size a frame claims, without giving it object records to match.
QuantizedFrame FrameOfSize(uint16_t number, uint32_t size)
{
    QuantizedFrame frame;
    frame.SetFrameNum(number);
    frame.SetSize(size);
    return frame;
}

// The offset counts bytes, and the low byte comes first: 38 is stored as 0x26, 0x00.
int16_t StoredShort(const QuantizedData& data, size_t offset)
{
    return static_cast<int16_t>(data.m_data[offset] | (data.m_data[offset + 1] << 8));
}

uint64_t StoredRotation(const QuantizedData& data)
{
    uint64_t bits = 0;
    // Starts at the highest of the six bytes because the lowest is stored first; they follow the 6
    // position bytes of object 0.
    for (int i = 5; i >= 0; --i)
        bits = (bits << 8) | data.m_data[6 + static_cast<size_t>(i)];
    return bits;
}

// The caller's data keep the written bytes, so the packed bits can be checked as well as the
// result.
Quaternion RotationRoundTrip(const Quaternion& rotation, QuantizedData& data)
{
    data.Init(1);
    data.SetRotate(rotation, 0);
    MyBinaryReader reader(std::span<const uint8_t>(data.m_data).subspan(6));
    Quaternion back;
    QuantizedData::ReadRotate(back, reader);
    return back;
}

} // namespace

TEST(BakedAnimFormat, SceneHeaderVersionsReadTheirFlagsAndRate)
{
    for (uint16_t version : {0, 1, 2})
    {
        SCOPED_TRACE(version);
        MyBinaryWriter writer;
        TwoObjectScene(version).Write(writer);
        MyBinaryReader reader(writer.bytes());
        AnimSceneData read;
        ASSERT_TRUE(read.Read(reader));
        EXPECT_EQ(read.m_dataVersion, version);
        // Version 0 stores neither value and reads as not additive at 60 frames a second, version
        // 1 adds the flag, and version 2 adds the rate.
        EXPECT_EQ(read.m_additiveData, version != 0);
        EXPECT_EQ(read.m_framesPerSecond, version == 2 ? 30 : 60);
        ASSERT_EQ(read.m_objects.size(), 2u);
        EXPECT_EQ(read.m_objects[0].m_objId, "actor-a");
        EXPECT_EQ(read.m_objects[0].m_boneNames, (std::vector<std::string>{"jaw", "lip_l"}));
        EXPECT_EQ(read.m_objects[1].m_objIndex, 1);
        EXPECT_EQ(read.m_sequenceIds, std::vector<std::string>{"seq-1"});
        EXPECT_EQ(read.m_sequenceOffsets, std::vector<uint32_t>{0});
    }
}

TEST(BakedAnimFormat, TruncatedSceneHeaderFails)
{
    BrimorTest::CaptureOutput output;
    MyBinaryWriter writer;
    TwoObjectScene(2).Write(writer);
    // Every shorter prefix has to fail, from no bytes at all to one byte missing.
    for (size_t length = 0; length < writer.bytes().size(); ++length)
    {
        MyBinaryReader reader(std::span<const uint8_t>(writer.bytes()).first(length));
        AnimSceneData read;
        EXPECT_FALSE(read.Read(reader)) << length;
    }
}

TEST(BakedAnimFormat, SequenceHeaderSizeAndChunkLayout)
{
    // Two objects, three chunks (of 40, 40 and 20 frames) and a hundred frames.
    AnimSequenceFileHeader header;
    header.m_objectIndices = {0, 1};
    std::vector<QuantizedFrame> frames;
    for (uint16_t i = 0; i < 100; ++i)
        frames.push_back(FrameOfSize(i, 50));
    MyBinaryWriter sizing;
    header.Write(sizing, frames, 2000);
    EXPECT_EQ(header.m_numChunks, 3);
    // The size is 14 fixed bytes, 2 for each object index, 12 for each chunk and 6 for each frame:
    // 14 + 4 + 36 + 600 = 654.
    EXPECT_EQ(header.m_headerSize, 654u);
    EXPECT_EQ(sizing.bytes().size(), 654u + 100 * QuantizedFrame::c_structSize) << "frames without records";

    // Frames of 64 KiB pair up; a frame past a chunk's size sits alone. Written after 10 bytes, so
    // every offset must be absolute.
    std::vector<QuantizedFrame> big = {FrameOfSize(0, 65536), FrameOfSize(1, 65536), FrameOfSize(2, 65536),
                                       FrameOfSize(3, 65536), FrameOfSize(4, 140000), FrameOfSize(5, 6)};
    for (QuantizedFrame& frame : big)
        frame.SetNumObjects(0);
    MyBinaryWriter writer;
    for (int i = 0; i < 10; ++i)
        writer.WriteByte(0xEE);
    BrimorTest::CaptureOutput output;
    header.m_objectIndices = {2};
    header.Write(writer, big, AnimSequenceFileHeader::c_maxChunkSIze);
    EXPECT_EQ(output.Count(), 0u) << output.Dump();

    MyBinaryReader reader(writer.bytes());
    reader.Seek(10, SeekOrigin::Begin);
    AnimSequenceFileHeader read;
    read.Read(reader);
    ASSERT_FALSE(reader.Failed());
    // That makes 14 + 2 + 48 + 36 = 100, so the first frame starts at 10 + 100 = 110 and frame 1
    // at 110 + 65536 = 65646.
    EXPECT_EQ(read.m_headerSize, 14u + 2 + 4 * 12 + 6 * 6);
    EXPECT_EQ(read.m_largestFrame, 140000u);
    EXPECT_EQ(read.m_objectIndices, std::vector<uint16_t>{2});
    ASSERT_EQ(read.m_numChunks, 4);
    std::vector<uint16_t> chunkOfFrame;
    for (const FrameEntry* entry : read.m_frameEntries)
        chunkOfFrame.push_back(entry->m_chunkIndex);
    EXPECT_EQ(chunkOfFrame, (std::vector<uint16_t>{0, 0, 1, 1, 2, 3}));
    EXPECT_EQ(read.m_chunkEntries[0]->m_chunkSize, 131072u);
    EXPECT_EQ(read.m_chunkEntries[1]->m_firstFrame, 2);
    EXPECT_EQ(read.m_chunkEntries[1]->m_lastFrame, 3);
    EXPECT_EQ(read.m_chunkEntries[2]->m_chunkSize, 140000u);
    const uint32_t firstFrame = 10 + read.m_headerSize;
    EXPECT_EQ(read.m_chunkEntries[0]->m_offset, firstFrame);
    EXPECT_EQ(read.m_frameEntries[1]->m_offset, firstFrame + 65536);
    // Chunk 3 follows four frames of 65536 and the one of 140000, so it starts at 110 + 402144 =
    // 402254.
    EXPECT_EQ(read.m_chunkEntries[3]->m_offset, firstFrame + 4 * 65536 + 140000);

    // Reading the header again reuses its pooled entries.
    BrimorTest::AllocationCounter counter;
    reader.Seek(10, SeekOrigin::Begin);
    read.Read(reader);
    EXPECT_EQ(counter.count(), 0);
    EXPECT_EQ(read.m_frameEntries.size(), 6u);
}

TEST(BakedAnimFormat, PositionsQuantiseWithHalvesToEven)
{
    BrimorTest::CaptureOutput output;
    QuantizedData data;
    data.Init(2);
    // Positions are scaled by 3200, which makes these 12.5, 37.5 and -12.5. Halves go to the even
    // neighbour: 12, 38 and -12. Object 1 starts at byte 12.
    data.SetTranslate(Vector3(1.0f / 256, 3.0f / 256, -1.0f / 256), 1);
    EXPECT_EQ(StoredShort(data, 12), 12);
    EXPECT_EQ(StoredShort(data, 14), 38);
    EXPECT_EQ(StoredShort(data, 16), -12);
    EXPECT_EQ(output.Count(), 0u);

    // 10.24 * 3200 is 32768, one more than a 16-bit value holds. The error is reported and the
    // stored value wraps to -32768.
    data.SetTranslate(Vector3(10.24f, 0.0f, 0.0f), 0);
    EXPECT_TRUE(output.HasError("Error, a short value is out of range"));
    EXPECT_EQ(StoredShort(data, 0), static_cast<int16_t>(32768));

    MyBinaryReader reader(std::span<const uint8_t>(data.m_data).subspan(12));
    Vector3 back;
    QuantizedData::ReadTranslate(back, reader);
    EXPECT_FLOAT_EQ(back.y, 38.0f / 3200);
}

TEST(BakedAnimFormat, RotationsDropTheLargestComponent)
{
    BrimorTest::CaptureOutput output;
    QuantizedData data;
    struct Case {
        Quaternion rotation;
        uint64_t dropped;
        bool negative;
    };
    // On a tie the first component is dropped, as with four halves. Bits 45 and 46 hold the
    // dropped index and bit 47 its sign; negative zero does not count as negative.
    const Case cases[] = {
        {{0.5f, 0.5f, 0.5f, 0.5f}, 0, false},
        {{0.0f, 0.0f, 0.0f, -1.0f}, 3, true},
        {{0.0f, 0.6f, -0.8f, 0.0f}, 2, true},
        {{-0.0f, 0.0f, 0.0f, 0.0f}, 0, false},
    };
    for (const Case& c : cases)
    {
        const Quaternion back = RotationRoundTrip(c.rotation, data);
        const uint64_t bits = StoredRotation(data);
        EXPECT_EQ((bits >> 45) & 3u, c.dropped);
        EXPECT_EQ(((bits >> 47) & 1u) != 0, c.negative);
        // The zero rotation is left out because the dropped component is rebuilt to give unit
        // length, so zero cannot come back.
        if (c.rotation.w != 0.0f || c.rotation.x != 0.0f || c.rotation.y != 0.0f || c.rotation.z != 0.0f)
        {
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR(back[i], c.rotation[i], 1.0f / 23168);
        }
    }
    EXPECT_EQ(RotationRoundTrip({0, 0, 0, -1}, data).w, -1.0f);
    EXPECT_EQ(output.Count(), 0u);

    // Kept components quantise with halves to even; slot 0 is x once w is dropped.
    data.Init(1);
    data.SetRotate(Quaternion(1.0f / 256, 3.0f / 256, 0.0f, 0.99f), 0);
    // The scale is 23168, so x is 90.5 and goes to 90, and y is 271.5 and goes to 272. Each slot
    // takes 15 bits.
    EXPECT_EQ(StoredRotation(data) & 0x7FFF, 90u);
    EXPECT_EQ((StoredRotation(data) >> 15) & 0x7FFF, 272u);
}

TEST(BakedAnimFormat, StoredComponentsReadBackUnchanged)
{
    // A slot is a signed 15-bit number, so -16384 and 16383 are its ends.
    for (int32_t stored : {-1, -16384, 16383, 0, 90})
    {
        for (int32_t slot = 0; slot < 3; ++slot)
        {
            std::array<uint8_t, 6> packed{};
            // With all bits set, each slot reads -1. Packing has to clear the old bits of its own
            // slot, which a stored 0 shows, and leave the rest.
            packed.fill(0xFF);
            QuantizedData::PackQC(packed, static_cast<float>(stored) / 23168.0f, slot);
            EXPECT_FLOAT_EQ(QuantizedData::UnpackQC(packed, slot), static_cast<float>(stored) / 23168.0f);
            // The other slots and the flag bits are left alone.
            EXPECT_FLOAT_EQ(QuantizedData::UnpackQC(packed, (slot + 1) % 3), -1.0f / 23168.0f);
            EXPECT_EQ(packed[5] & 0xE0, 0xE0);
        }
    }
}

TEST(BakedAnimFormat, DamagedRotationTakesTheDroppedComponentAsZero)
{
    // All three kept components at -16384: their squares pass 1.
    std::array<uint8_t, 6> packed{};
    for (int32_t slot = 0; slot < 3; ++slot)
        QuantizedData::PackQC(packed, -16384.0f / 23168.0f, slot);
    MyBinaryReader reader(packed);
    Quaternion back;
    QuantizedData::ReadRotate(back, reader);
    EXPECT_EQ(back.x, 0.0f);
    EXPECT_FALSE(std::isnan(back.w));
}
