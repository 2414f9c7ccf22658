#include "foundation/files/Encrypto.h"

#include "support/CaptureOutput.h"

#include "BrimorScrambleKey.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

TEST(Encrypto, KeyTableComesFromTheBuildSetting)
{
    ASSERT_EQ(sizeof(c_brimorScrambleKey), Encrypto::s_keysData.size());
    for (size_t i = 0; i < Encrypto::s_keysData.size(); ++i) {
        EXPECT_EQ(Encrypto::s_keysData[i], c_brimorScrambleKey[i]) << i;
    }
}

TEST(Encrypto, KeyPositionRestartsAtTheStartOfTheRange)
{
    // Zero bytes scramble to the key bytes themselves, which shows which key byte met which position.
    std::vector<uint8_t> bytes(40, 0);
    ASSERT_TRUE(Encrypto::EncryptoIt(bytes, 6, 40));
    for (size_t p = 0; p < 6; ++p) {
        EXPECT_EQ(bytes[p], 0) << p;
    }
    for (size_t p = 6; p < 38; ++p) {
        EXPECT_EQ(bytes[p], Encrypto::s_keysData[p - 6]) << p;
    }
    EXPECT_EQ(bytes[38], Encrypto::s_keysData[0]);
    EXPECT_EQ(bytes[39], Encrypto::s_keysData[1]);
}

TEST(Encrypto, ScramblingTwiceRestores)
{
    std::vector<uint8_t> original(100);
    std::iota(original.begin(), original.end(), uint8_t{7});
    struct Range {
        int32_t start, end;
    };
    for (const Range r : {Range{0, 100}, Range{6, 40}, Range{33, 34}, Range{99, 100}}) {
        std::vector<uint8_t> bytes = original;
        ASSERT_TRUE(Encrypto::EncryptoIt(bytes, r.start, r.end));
        EXPECT_NE(bytes, original) << r.start;
        ASSERT_TRUE(Encrypto::EncryptoIt(bytes, r.start, r.end));
        EXPECT_EQ(bytes, original) << r.start;
    }
    std::vector<uint8_t> whole = original;
    Encrypto::EncryptoIt(whole);
    EXPECT_EQ(whole[32], original[32] ^ Encrypto::s_keysData[0]);
    Encrypto::EncryptoIt(whole);
    EXPECT_EQ(whole, original);
}

TEST(Encrypto, EmptyAndOutsideRangesChangeNothing)
{
    BrimorTest::CaptureOutput output;
    const std::vector<uint8_t> original(10, 0x55);
    std::vector<uint8_t> bytes = original;
    EXPECT_TRUE(Encrypto::EncryptoIt(bytes, 5, 5));
    EXPECT_TRUE(Encrypto::EncryptoIt(bytes, 8, 2));
    EXPECT_TRUE(Encrypto::EncryptoIt(bytes, 50, 50));
    EXPECT_EQ(output.Count(), 0u);
    EXPECT_FALSE(Encrypto::EncryptoIt(bytes, 5, 11));
    EXPECT_FALSE(Encrypto::EncryptoIt(bytes, -1, 4));
    EXPECT_EQ(bytes, original);
    EXPECT_EQ(output.Count(BrimorTest::CaptureOutput::Kind::ErrorMsg), 2u) << output.Dump();
}

TEST(Encrypto, ReadsNumbersAndTextsAtAPosition)
{
    const std::vector<uint8_t> bytes = {0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 'h', 'i', 0xC3, 0xA9, 0xFF};
    EXPECT_EQ(Encrypto::ReadUInt16(bytes, 0), 0x1234);
    EXPECT_EQ(Encrypto::ReadUInt32(bytes, 2), 0x12345678u);
    EXPECT_EQ(Encrypto::ReadByte(bytes, 10), 0xFF);
    EXPECT_EQ(Encrypto::ReadString(bytes, 6, 4), "hi\xC3\xA9");
    EXPECT_EQ(Encrypto::ReadString(bytes, 6, 0), "");
    // Malformed bytes decode to the replacement character.
    EXPECT_EQ(Encrypto::ReadString(bytes, 8, 3), "\xC3\xA9\xEF\xBF\xBD");
    EXPECT_EQ(Encrypto::ReadString(std::vector<uint8_t>{'o', 'k'}), "ok");
}

TEST(Encrypto, ReadsPastTheEndAreReportedAndGiveNothing)
{
    BrimorTest::CaptureOutput output;
    const std::vector<uint8_t> bytes = {1, 2, 3, 4, 5};
    EXPECT_EQ(Encrypto::ReadUInt32(bytes, 2), std::nullopt);
    EXPECT_EQ(Encrypto::ReadUInt16(bytes, 4), std::nullopt);
    EXPECT_EQ(Encrypto::ReadByte(bytes, 5), std::nullopt);
    EXPECT_EQ(Encrypto::ReadByte(bytes, -1), std::nullopt);
    EXPECT_EQ(Encrypto::ReadString(bytes, 3, 3), std::nullopt);
    EXPECT_EQ(Encrypto::ReadString(bytes, 0, -1), std::nullopt);
    EXPECT_EQ(Encrypto::ReadString(bytes, INT32_MAX, INT32_MAX), std::nullopt);
    EXPECT_EQ(output.Errors().size(), 7u) << output.Dump();
    EXPECT_TRUE(output.HasError("Encrypto.ReadUInt32: 4 bytes at 2 lie outside the 5-byte array")) << output.Dump();
}
