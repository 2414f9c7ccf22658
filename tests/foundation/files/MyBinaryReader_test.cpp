/*
 * Exercises a reader that takes typed little-endian values from a byte buffer while moving a
 * position along it. Positions are counted from an offset given to Setup, so they need not start
 * at zero. A read that does not fit returns zero or an empty string, leaves the position where it
 * was and sets a failed state that Rewind clears. The tests build their bytes by hand and compare
 * values, positions and, through CaptureOutput, the errors that were logged.
 */
#include "foundation/files/MyBinaryReader.h"

#include "support/CaptureOutput.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <vector>

using Kind = BrimorTest::CaptureOutput::Kind;

TEST(MyBinaryReader, ReadsLittleEndianValuesInOrder)
{
    // The bits of 1.5f are 0x3FC00000, so the shifts below store 00 00 C0 3F whatever the byte
    // order of the host.
    const uint32_t oneAndHalf = std::bit_cast<uint32_t>(1.5f);
    const std::vector<uint8_t> bytes = {
        static_cast<uint8_t>(oneAndHalf), static_cast<uint8_t>(oneAndHalf >> 8), static_cast<uint8_t>(oneAndHalf >> 16),
        static_cast<uint8_t>(oneAndHalf >> 24),  // float
        0x78, 0x56, 0x34, 0x12,                  // uint32
        0xFE, 0xFF, 0xFF, 0xFF,                  // int32 -2
        0x34, 0x12,                              // uint16
        0xFF, 0xFF,                              // int16 -1
        0x02, 0x00,                              // bools
        0xAB,                                    // byte
        0x02, 'h', 'i',                          // text
        9, 8, 7,                                 // raw
    };
    MyBinaryReader reader(bytes);
    EXPECT_EQ(reader.ReadFloat(), 1.5f);
    EXPECT_EQ(reader.ReadUInt32(), 0x12345678u);
    EXPECT_EQ(reader.ReadInt32(), -2);
    EXPECT_EQ(reader.ReadUInt16(), 0x1234);
    EXPECT_EQ(reader.ReadInt16(), -1);
    EXPECT_TRUE(reader.ReadBool());
    EXPECT_FALSE(reader.ReadBool());
    EXPECT_EQ(reader.ReadByte(), 0xAB);
    EXPECT_EQ(reader.ReadString(), "hi");
    std::array<uint8_t, 5> out{};
    // Three bytes go to indices 1 to 3 of the destination; the zeros left at indices 0 and 4 show
    // that its neighbours are untouched.
    EXPECT_EQ(reader.Read(out, 1, 3), 3);
    EXPECT_EQ(out, (std::array<uint8_t, 5>{0, 9, 8, 7, 0}));
    // Holds only once the last byte is consumed, so a value added to the vector needs a matching
    // read above.
    EXPECT_EQ(reader.Position(), reader.Length());
    EXPECT_FALSE(reader.Failed());
}

TEST(MyBinaryReader, StringLengthIsReadInSevenBitGroups)
{
    struct Case {
        std::vector<uint8_t> prefix;
        size_t length;
    };
    // The low group comes first and the high bit says that another follows: 0xAC 0x02 is 0x2C + (2
    // << 7) = 44 + 256 = 300. Lengths 127 and 128 sit on either side of the one-byte limit.
    const Case cases[] = {{{0x00}, 0}, {{0x05}, 5}, {{0x7F}, 127}, {{0x80, 0x01}, 128}, {{0xAC, 0x02}, 300}};
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = c.prefix;
        bytes.insert(bytes.end(), c.length, 'x');
        bytes.push_back(0x42);  // what follows the text
        MyBinaryReader reader(bytes);
        EXPECT_EQ(reader.ReadString(), std::string(c.length, 'x')) << c.length;
        EXPECT_EQ(reader.ReadByte(), 0x42) << c.length;
        EXPECT_FALSE(reader.Failed());
    }
}

TEST(MyBinaryReader, PositionsAreFileOffsets)
{
    const std::vector<uint8_t> bytes(32, 0);
    MyBinaryReader reader;
    reader.Setup(bytes, 14);
    EXPECT_EQ(reader.Position(), 14);
    reader.ReadInt32();
    EXPECT_EQ(reader.Position(), 18);
    EXPECT_EQ(reader.Seek(30, SeekOrigin::Begin), 30);
    // The next read is at buffer position 16.
    std::vector<uint8_t> marked = bytes;
    marked[16] = 0x99;
    reader.Setup(marked, 14);
    reader.Seek(30, SeekOrigin::Begin);
    EXPECT_EQ(reader.ReadByte(), 0x99);
    // The byte read moved the position from 30 to 31, hence 28.
    EXPECT_EQ(reader.Seek(-3, SeekOrigin::Current), 28);
    EXPECT_EQ(reader.Seek(-2, SeekOrigin::End), 14 + 32 - 2);
    // An unknown origin leaves the position at 44 and returns it.
    EXPECT_EQ(reader.Seek(5, static_cast<SeekOrigin>(42)), 14 + 32 - 2);
    reader.Rewind();
    EXPECT_EQ(reader.Position(), 14);
    // Length counts the buffer's bytes without the offset: 32, not 46.
    EXPECT_EQ(reader.Length(), 32);
}

TEST(MyBinaryReader, ReadsPastTheEndAreReportedAndLeaveThePosition)
{
    BrimorTest::CaptureOutput output;
    const std::vector<uint8_t> bytes = {1, 2, 3};
    MyBinaryReader reader(bytes);
    reader.ReadByte();
    // Two bytes are left where four are needed.
    EXPECT_EQ(reader.ReadUInt32(), 0u);
    EXPECT_TRUE(reader.Failed());
    EXPECT_EQ(reader.Position(), 1);
    EXPECT_EQ(reader.ReadFloat(), 0.0f);
    EXPECT_EQ(reader.ReadInt16(), 0x0302);  // still fits: reads go on from where they were
    EXPECT_EQ(reader.ReadByte(), 0);
    std::array<uint8_t, 4> out{};
    EXPECT_EQ(reader.Read(out, 0, 1), 0);
    // One report for the run of failures, not one per field.
    EXPECT_EQ(output.Count(Kind::ErrorMsg), 1u) << output.Dump();
    EXPECT_TRUE(output.HasError("MyBinaryReader.ReadUInt32: 4 bytes at position 1 lie outside the 3-byte buffer"));

    reader.Rewind();
    EXPECT_FALSE(reader.Failed());
    // The three source bytes would suffice, but indices 2 to 4 do not fit a four-element
    // destination.
    EXPECT_EQ(reader.Read(out, 2, 3), 0);  // does not fit the destination
    EXPECT_EQ(reader.Position(), 0);
    EXPECT_TRUE(reader.Failed());
}

TEST(MyBinaryReader, BadStringsFailWithoutMoving)
{
    BrimorTest::CaptureOutput output;
    // In the five-group inputs the last group is shifted by 28, so just its low four bits fit:
    // 0x7F is too wide, while 0x0F gives the valid length 0xFFFFFFFF.
    const std::vector<std::vector<uint8_t>> inputs = {
        {0x05, 'a', 'b'},                      // text runs past the end
        {0x80},                                // length runs past the end
        {0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0x01},  // a sixth length group
        {0xFF, 0xFF, 0xFF, 0xFF, 0x7F},        // wider than 32 bits
        {0xFF, 0xFF, 0xFF, 0xFF, 0x0F},        // 4 GiB text in a tiny buffer
    };
    for (const auto& bytes : inputs) {
        // A new reader for each input starts a new run of failures, which is why the error count
        // equals the number of inputs.
        MyBinaryReader reader(bytes);
        EXPECT_EQ(reader.ReadString(), "");
        EXPECT_TRUE(reader.Failed());
        EXPECT_EQ(reader.Position(), 0);
    }
    EXPECT_EQ(output.Count(Kind::ErrorMsg), inputs.size()) << output.Dump();
}

TEST(MyBinaryReader, WildSeeksNeverCrash)
{
    BrimorTest::CaptureOutput output;
    const std::vector<uint8_t> bytes = {1, 2, 3, 4};
    MyBinaryReader reader;
    reader.Setup(bytes, 100);
    // Seek accepts this position although it means buffer index -50; the read is what fails.
    reader.Seek(50, SeekOrigin::Begin);  // before the buffer
    EXPECT_EQ(reader.ReadByte(), 0);
    EXPECT_TRUE(reader.Failed());
    // 50 + INT64_MAX does not fit a signed 64-bit value, so the position stays at 50.
    reader.Seek(INT64_MAX, SeekOrigin::Current);
    EXPECT_EQ(reader.Seek(INT64_MIN, SeekOrigin::Begin), 50);  // out of range: unchanged
    reader.Rewind();
    EXPECT_EQ(reader.Seek(10, SeekOrigin::End), 114);
    EXPECT_EQ(reader.ReadByte(), 0);
    EXPECT_TRUE(reader.Failed());
    // Without Setup the reader behaves as if over an empty buffer.
    MyBinaryReader empty;
    EXPECT_EQ(empty.ReadUInt32(), 0u);
    EXPECT_EQ(empty.Length(), 0);
}
