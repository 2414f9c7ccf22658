/*
 * Pins down the byte-level behaviour of ProtoReader: which value a read gives, where it leaves the
 * position and how bad input ends it. Tests of single values wrap raw bytes in a Cursor, while the
 * magic and file tests use the reader's own starting position. Damaged or cut data throws
 * ProtoReadError, but a wire kind the called read does not accept logs errors, gives zero or false
 * and leaves the position alone. The pointer test adds a host with a registry of objects: ids
 * found there resolve at once, and others wait in the reader until CommitPendingFixups passes them
 * on.
 */
#include "foundation/pbl/ProtoReader.h"

#include "foundation/pbl/ProtoReadError.h"
#include "foundation/pbl/ProtoWriter.h"
#include "support/CaptureOutput.h"
#include "foundation/pbl/PBLTestSupport.h"
#include "foundation/pbl/PBLTestTypes.h"

#include "engine/platform/FileSystem.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using ProtoBufLike::ProtoReader;
using ProtoBufLike::ProtoReadError;
using ProtoBufLike::ProtoWriter;
using ProtoBufLike::WireType;

namespace {

// Takes ints so that characters such as 'a' and values above 127 can stand in one list without
// narrowing errors; the cast keeps the low eight bits.
std::vector<uint8_t> Bytes(std::initializer_list<int> values)
{
    std::vector<uint8_t> out;
    for (int v : values)
        out.push_back(static_cast<uint8_t>(v));
    return out;
}

// A cursor over bytes alone, positioned at 0 (no magic in front).
struct Cursor {
    // Has to stay declared before reader: members are initialised in declaration order, and reader
    // is constructed from this vector.
    std::vector<uint8_t> bytes;
    ProtoReader reader;
    // A new reader starts at position 4, behind the magic, so these bare bytes need the position
    // moved back to 0.
    explicit Cursor(std::vector<uint8_t> data) : bytes(std::move(data)), reader(bytes) { reader.SetPos(0); }
};

// Puts signed results into the table's single uint64_t column without losing bits; -1 becomes
// 2^64-1.
uint64_t Bits(int64_t v)
{
    return static_cast<uint64_t>(v);
}
// Compares floats by bit pattern rather than by value: 1.5f becomes 0x3FC00000, zero-extended to
// 64 bits.
uint64_t Bits(float v)
{
    return std::bit_cast<uint32_t>(v);
}

} // namespace

// One table of the cursor's edge cases: what each read gives for the bytes, where it leaves the
// position, and which ones end the read.
TEST(ProtoReader, PrimitiveReadsTable)
{
    using Read = std::function<uint64_t(ProtoReader&)>;
    const Read varUInt = [](ProtoReader& r) { return r.ReadVarUInt(); };
    const Read varIntZ = [](ProtoReader& r) { return Bits(r.ReadVarIntZ()); };
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        Read read;
        // Not looked at when endPos is -1, because a read that throws gives no value.
        uint64_t expected;
        int32_t endPos;  // -1: the read fails
        // Set for the refused wire kinds, which return normally with 0 and endPos 0, so the log is
        // the only sign of the failure.
        bool logsError = false;
    };
    // Varints hold seven bits per byte, lowest group first: 85 80 80 80 10 is 5 plus 16 << 28,
    // which is 2^32+5. Zigzag puts the sign in the lowest bit, so 5 gives -3. The narrowing reads
    // drop high bits instead of failing: AC 02 is 300, and ReadByte gives 300 - 256 = 44. The
    // negative size is 2^32-1, which is -1 as an int32_t; the huge count is 2^31-1 with a single
    // byte behind it.
    const Case cases[] = {
        {"varint 0", Bytes({0x00}), varUInt, 0, 1},
        {"varint 127", Bytes({0x7F}), varUInt, 127, 1},
        {"varint 128, two bytes", Bytes({0x80, 0x01}), varUInt, 128, 2},
        {"varint 2^32+5, five bytes", Bytes({0x85, 0x80, 0x80, 0x80, 0x10}), varUInt, (1ull << 32) + 5, 5},
        {"varint 2^63, ten bytes", Bytes({0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01}), varUInt,
         1ull << 63, 10},
        {"varint max, ten bytes", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}), varUInt,
         std::numeric_limits<uint64_t>::max(), 10},
        {"varint of eleven bytes is damage",
         Bytes({0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01}), varUInt, 0, -1},
        {"varint cut short", Bytes({0x80, 0x80}), varUInt, 0, -1},
        {"varint on no bytes", Bytes({}), varUInt, 0, -1},
        {"ReadVarInt keeps the bits", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}),
         [](ProtoReader& r) { return Bits(r.ReadVarInt()); }, Bits(int64_t{-1}), 10},
        {"zigzag 1 is -1", Bytes({0x01}), varIntZ, Bits(int64_t{-1}), 1},
        {"zigzag 4 is 2", Bytes({0x04}), varIntZ, Bits(int64_t{2}), 1},
        {"zigzag of int64 min", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}), varIntZ,
         Bits(std::numeric_limits<int64_t>::min()), 10},
        {"zigzag of int64 max", Bytes({0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}), varIntZ,
         Bits(std::numeric_limits<int64_t>::max()), 10},
        {"fixed32", Bytes({0x78, 0x56, 0x34, 0x12}), [](ProtoReader& r) { return uint64_t{r.ReadU32()}; },
         0x12345678u, 4},
        {"fixed32 cut short", Bytes({0x78, 0x56, 0x34}), [](ProtoReader& r) { return uint64_t{r.ReadU32()}; }, 0,
         -1},
        {"fixed64", Bytes({1, 2, 3, 4, 5, 6, 7, 8}), [](ProtoReader& r) { return r.ReadU64(); },
         0x0807060504030201ull, 8},
        {"float", Bytes({0x00, 0x00, 0xC0, 0x3F}), [](ProtoReader& r) { return Bits(r.ReadFloat()); }, Bits(1.5f),
         4},
        {"kind 4 all ones unsigned", Bytes({0xFF, 0xFF, 0xFF, 0xFF}),
         [](ProtoReader& r) { return r.ReadUInt(WireType::k32bit); }, 4294967295u, 4},
        {"kind 4 all ones signed is -1", Bytes({0xFF, 0xFF, 0xFF, 0xFF}),
         [](ProtoReader& r) { return Bits(r.ReadInt(WireType::k32bit)); }, Bits(int64_t{-1}), 4},
        {"kind 2 signed", Bytes({0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
         [](ProtoReader& r) { return Bits(r.ReadInt(WireType::k64bit)); }, Bits(int64_t{-2}), 8},
        {"kind 1 signed is zigzag", Bytes({0x05}), [](ProtoReader& r) { return Bits(r.ReadInt(WireType::kVarintZ)); },
         Bits(int64_t{-3}), 1},
        {"ReadInt32 keeps the low bits", Bytes({0x87, 0x80, 0x80, 0x80, 0x10}),
         [](ProtoReader& r) { return Bits(int64_t{r.ReadInt32(WireType::kVarint)}); }, 7, 5},
        {"ReadBool of 2 is true", Bytes({0x02}), [](ProtoReader& r) { return uint64_t{r.ReadBool(WireType::kVarint)}; },
         1, 1},
        {"ReadByte keeps the low bits", Bytes({0xAC, 0x02}),
         [](ProtoReader& r) { return uint64_t{r.ReadByte(WireType::kVarint)}; }, 44, 2},
        {"ReadInt of kind 3 is refused", Bytes({0x02, 0x61, 0x62}),
         [](ProtoReader& r) { return Bits(r.ReadInt(WireType::kVarLen)); }, 0, 0, true},
        {"ReadUInt of kind 1 is refused", Bytes({0x01}), [](ProtoReader& r) { return r.ReadUInt(WireType::kVarintZ); },
         0, 0, true},
        {"ReadUInt of kind 5 is refused", Bytes({0x01}),
         [](ProtoReader& r) { return r.ReadUInt(static_cast<WireType>(5)); }, 0, 0, true},
        {"skip kind 6 is refused", Bytes({0x01}),
         [](ProtoReader& r) { return uint64_t{r.SkipProperty(static_cast<WireType>(6))}; }, 0, 0, true},
        {"skip kind 7 is refused", Bytes({0x01}),
         [](ProtoReader& r) { return uint64_t{r.SkipProperty(static_cast<WireType>(7))}; }, 0, 0, true},
        {"skip kind none is refused", Bytes({0x01}), [](ProtoReader& r) { return uint64_t{r.SkipProperty(WireType::kNone)}; },
         0, 0, true},
        {"skip kind 2", Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9}),
         [](ProtoReader& r) { return uint64_t{r.SkipProperty(WireType::k64bit)}; }, 1, 8},
        {"skip kind 3 past the end", Bytes({0x05, 0x61}),
         [](ProtoReader& r) { return uint64_t{r.SkipProperty(WireType::kVarLen)}; }, 0, -1},
        {"size past the end", Bytes({0x05, 0x61}), [](ProtoReader& r) { return Bits(int64_t{r.ReadSize()}); }, 0, -1},
        {"negative size", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}),
         [](ProtoReader& r) { return Bits(int64_t{r.ReadSize()}); }, 0, -1},
        {"huge count", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x07, 0x00}),
         [](ProtoReader& r) { return Bits(int64_t{r.ReadCount(1)}); }, 0, -1},
        {"count that fits", Bytes({0x02, 0x00, 0x00}), [](ProtoReader& r) { return Bits(int64_t{r.ReadCount(1)}); }, 2,
         1},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so that errors logged by one case cannot satisfy or spoil
        // the check of the next.
        BrimorTest::CaptureOutput output;
        Cursor cursor(c.bytes);
        // Only the exception is checked here; the position after a throw is not part of what the
        // table promises.
        if (c.endPos < 0) {
            EXPECT_THROW(c.read(cursor.reader), ProtoReadError) << c.name;
            continue;
        }
        uint64_t result = 0;
        EXPECT_NO_THROW(result = c.read(cursor.reader)) << c.name;
        EXPECT_EQ(result, c.expected) << c.name;
        EXPECT_EQ(cursor.reader.GetPos(), c.endPos) << c.name;
        // Checked in both directions: a refused kind must log at least one error, and a successful
        // read must log none.
        EXPECT_EQ(output.Count(BrimorTest::CaptureOutput::Kind::ErrorMsg) > 0, c.logsError) << c.name << output.Dump();
    }
}

TEST(ProtoReader, WrongWireKindReportsTheReadAndConsumesNothing)
{
    BrimorTest::CaptureOutput output;
    // The bytes are a well-formed text "ab" behind its length, so it is the kind that gets refused
    // and not the data.
    Cursor cursor(Bytes({0x02, 0x61, 0x62}));
    EXPECT_EQ(cursor.reader.ReadInt(WireType::kVarLen), 0);
    // One refusal logs two errors; the first has a fixed text, and of the second only its presence
    // is checked.
    ASSERT_EQ(output.Errors().size(), 2u);
    EXPECT_EQ(output.Errors()[0], "Error, invalid wiretype");
    EXPECT_EQ(cursor.reader.GetPos(), 0);

    // Without this the two errors from ReadInt would still be counted below.
    output.Clear();
    EXPECT_FALSE(cursor.reader.SkipProperty(static_cast<WireType>(5)));
    ASSERT_EQ(output.Errors().size(), 2u);
    EXPECT_EQ(output.Errors()[0], "Error, invalid wiretype for SkipProperty");
}

// Every signed extreme goes through the writer's zigzag and back, as does every unsigned extreme
// through the plain varint.
TEST(ProtoReader, VarintsRoundTripThroughTheWriter)
{
    // -64 and 64 sit on either side of a length change: zigzag makes them 127, which fits one
    // byte, and 128, which needs two.
    const int64_t signedValues[] = {0, -1, 1, -2, 2, -64, 64, std::numeric_limits<int32_t>::min(),
                                    std::numeric_limits<int32_t>::max(), std::numeric_limits<int64_t>::min(),
                                    std::numeric_limits<int64_t>::max()};
    // 127/128 and 16383/16384 are the last and first values around the steps from one to two and
    // from two to three bytes.
    const uint64_t unsignedValues[] = {0, 127, 128, 16383, 16384, 1ull << 32, 1ull << 63,
                                       std::numeric_limits<uint64_t>::max()};
    ProtoWriter writer;
    for (int64_t v : signedValues)
        writer.WriteVarIntZ(v);
    for (uint64_t v : unsignedValues)
        writer.WriteVarInt(v);
    // The signed values go out a second time without zigzag. A negative number then takes ten
    // bytes, and ReadVarInt has to restore its sign from the full 64 bits.
    for (int64_t v : signedValues)
        writer.WriteVarInt(v);
    // The values carry no tags or separators, so the three reading loops must follow the order of
    // the writing loops exactly. A writer used directly puts no magic in front, which is why
    // reading from 0 works.
    Cursor cursor(writer.GetData());
    for (int64_t v : signedValues)
        EXPECT_EQ(cursor.reader.ReadVarIntZ(), v);
    for (uint64_t v : unsignedValues)
        EXPECT_EQ(cursor.reader.ReadVarUInt(), v);
    for (int64_t v : signedValues)
        EXPECT_EQ(cursor.reader.ReadVarInt(), v);
    // Catches a read that gave the right value but took too few or too many bytes at the very end.
    EXPECT_EQ(cursor.reader.GetPos(), cursor.reader.BufferLength());
}

TEST(ProtoReader, DoubleNarrowsToTheNearestFloat)
{
    ProtoWriter writer;
    writer.WriteFloat(static_cast<float>(0.1));
    Cursor cursor(writer.GetData());
    EXPECT_EQ(cursor.reader.ReadFloat(), 0.1f);
    // Shows that the narrowing really loses precision; if 0.1 were exact as a float, the check
    // above would prove nothing.
    EXPECT_NE(static_cast<double>(0.1f), 0.1);
}

TEST(ProtoReader, TextsDecodeAsUtf8WithReplacementForBadBytes)
{
    struct Case {
        std::vector<uint8_t> bytes;
        std::string expected;
    };
    // The first byte of each case is the text's length. A cut sequence gives one replacement
    // character for all its bytes: E2 82 becomes a single EF BF BD. In the overlong pair C0 80
    // neither byte is valid, so each gets its own.
    const Case cases[] = {
        {Bytes({0x00, 0x42}), ""},
        {Bytes({0x02, 'a', 'b'}), "ab"},
        {Bytes({0x04, 0xC3, 0xA9, 0xE2, 0x82}), "\xC3\xA9\xEF\xBF\xBD"},             // é, then a cut sequence
        {Bytes({0x03, 'a', 0xFF, 'b'}), "a\xEF\xBF\xBD" "b"},                       // a byte that starts nothing
        {Bytes({0x03, 0xEF, 0xBF, 0xBD}), "\xEF\xBF\xBD"},                          // a real U+FFFD stays
        {Bytes({0x03, 0xEF, 0xBB, 0xBF}), "\xEF\xBB\xBF"},                          // a BOM is kept as a character
        {Bytes({0x02, 0xC0, 0x80}), "\xEF\xBF\xBD\xEF\xBF\xBD"},                    // overlong
    };
    for (const Case& c : cases) {
        Cursor cursor(c.bytes);
        EXPECT_EQ(cursor.reader.ReadString(), c.expected);
        // The position moves by the stored length, not by the decoded one: 03 'a' FF 'b' ends at 4
        // although the result has five bytes. Adding 1 for the length holds only while lengths
        // stay below 128, where the varint is one byte.
        EXPECT_EQ(cursor.reader.GetPos(), static_cast<int32_t>(c.bytes[0]) + 1);
    }

    // A length past the end fails before anything is sized from it.
    Cursor huge(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 'a'}));
    EXPECT_THROW(huge.reader.ReadString(), ProtoReadError);
}

TEST(ProtoReader, MagicAndValidation)
{
    const std::vector<uint8_t> magic = Bytes({0x50, 0x42, 0x4C, 0xAA});
    EXPECT_TRUE(ProtoReader::ValidatePBLData(magic));
    EXPECT_TRUE(ProtoReader::IsProtoData(magic));
    EXPECT_FALSE(ProtoReader::ValidatePBLData({}));
    EXPECT_FALSE(ProtoReader::ValidatePBLData(Bytes({0x50, 0x42, 0x4C})));
    // Length alone is not enough: here the fourth byte differs from the magic.
    EXPECT_FALSE(ProtoReader::ValidatePBLData(Bytes({0x50, 0x42, 0x4C, 0xAB, 0x00})));

    const std::vector<uint8_t> shortBuffer = Bytes({0x50, 0x42, 0x4C});
    ProtoReader reader(shortBuffer);
    EXPECT_FALSE(reader.isValid());
    // The starting position is 4 even though the buffer has only three bytes, so the reader begins
    // past the end and the next read must notice that.
    EXPECT_EQ(reader.GetPos(), 4);
    EXPECT_THROW(reader.ReadVarUInt(), ProtoReadError);

    // Exactly the magic is PBL, and reading the root's size then fails for want of data.
    ProtoReader magicOnly(magic);
    EXPECT_TRUE(magicOnly.isValid());
    EXPECT_THROW(magicOnly.ReadSize(), ProtoReadError);

    // A reader without data must survive Validate and simply stay invalid.
    ProtoReader empty;
    empty.Validate();
    EXPECT_FALSE(empty.isValid());
}

TEST(ProtoReader, CreateFromFileOwnsTheBytesAndReportsAMissingFile)
{
    BrimorTest::TempFolder folder;
    const std::string path = folder.Path("data.pbl");
    // The magic, a size of 1 and the one byte it covers. ReadSize rejects a size that runs past
    // the end, so the last byte is needed for the check below.
    ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllBytes(path, Bytes({0x50, 0x42, 0x4C, 0xAA, 0x01, 0x00})));
    auto reader = ProtoReader::CreateFromFile(path);
    ASSERT_NE(reader, nullptr);
    EXPECT_TRUE(reader->isValid());
    EXPECT_EQ(reader->ReadSize(), 1);

    BrimorTest::CaptureOutput output;
    // A failed open is reported by a null result and a logged error, not by an exception, so
    // callers have to test the pointer.
    EXPECT_EQ(ProtoReader::CreateFromFile(folder.Path("missing.pbl")), nullptr);
    EXPECT_TRUE(output.HasError("Error creating ProtoReader from file " + folder.Path("missing.pbl")));
}

TEST(ProtoReader, SkippingLandsExactlyAfterTheValue)
{
    // A 200-byte text behind a two-byte length.
    std::vector<uint8_t> text = Bytes({0xC8, 0x01});
    // C8 01 decodes to 72 + 128 = 200, hence 200 characters and an end position of 2 + 200 = 202.
    text.insert(text.end(), 200, 'x');
    // A byte after the value, so that skipping too far does not merely hit the end of the data.
    text.push_back(0x42);
    Cursor skipText(text);
    EXPECT_TRUE(skipText.reader.SkipProperty(WireType::kVarLen));
    EXPECT_EQ(skipText.reader.GetPos(), 202);

    // Size, two-byte class id 200, one varint property, end of section, end of object, then a marker.
    const std::vector<uint8_t> sized = Bytes({0x06, 0xC8, 0x01, 0x08, 0x05, 0x00, 0x00, 0x42});
    Cursor skipSized(sized);
    // The size of 6 counts from the first byte of the class id, so the object ends at 7.
    // SkipObject is called with the id already read, at position 3; simply adding the size there
    // would give 9, beyond the marker.
    const int32_t size = skipSized.reader.ReadSize();
    EXPECT_EQ(skipSized.reader.ReadVarUInt(), 200u);
    skipSized.reader.SkipObject(size);
    EXPECT_EQ(skipSized.reader.GetPos(), 7);

    // Three class sections with one value of each passable kind, skipped from just after the first id.
    const std::vector<uint8_t> chain = Bytes({0x05, 0x08, 0x01, 0x13, 0x02, 'a', 'b', 0x00,  // class 5
                                              0x04, 0x14, 0, 0, 0x80, 0x3F, 0x00,            // class 4
                                              0x03, 0x12, 1, 2, 3, 4, 5, 6, 7, 8, 0x09, 0x03, 0x00,
                                              0x00, 0x42});
    // No size is available here, so SkipClass has to walk tag by tag. A tag is the property id
    // times 8 plus the wire kind: 13 is property 2 of kind 3. A zero ends each section, and a zero
    // where the next class id would stand ends the object.
    Cursor skipChain(chain);
    EXPECT_EQ(skipChain.reader.ReadVarUInt(), 5u);
    skipChain.reader.SkipClass();
    // The last byte is the marker, so the position must be on it, with the object's closing zero
    // consumed.
    EXPECT_EQ(skipChain.reader.GetPos(), static_cast<int32_t>(chain.size()) - 1);
}

TEST(ProtoReader, NestingBeyondTheLimitEndsTheRead)
{
    Cursor cursor(Bytes({0x00}));
    // A level counts for as long as its guard lives, so the guards are kept on the heap and
    // released one at a time.
    std::vector<std::unique_ptr<ProtoReader::NestingGuard>> levels;
    for (int i = 0; i < ProtoBufLike::PBLFormat::c_maxNestingDepth; ++i)
        levels.push_back(std::make_unique<ProtoReader::NestingGuard>(cursor.reader));
    // Exactly c_maxNestingDepth guards are accepted; the next one throws from its constructor.
    EXPECT_THROW(ProtoReader::NestingGuard tooDeep(cursor.reader), ProtoReadError);
    levels.pop_back();
    // One freed level makes room for one guard. This also shows that the rejected guard left no
    // level behind: its destructor never ran, so a count it had raised would still block this one.
    EXPECT_NO_THROW(ProtoReader::NestingGuard again(cursor.reader));
}

// Given to the host as its way to find an object's id: Nodes have one, and an object of another
// class gives an empty string.
std::string NodeIdOf(const QuorvEngine::Reflected& object)
{
    const auto* node = dynamic_cast<const PBLTest::Node*>(&object);
    return node != nullptr ? node->m_id : std::string();
}

TEST(ProtoReader, PointerHitsTheRegistryOrQueuesOneFixup)
{
    BrimorTest::FakeObjectHost host;
    host.idOf = &NodeIdOf;
    PBLTest::Node target("known");
    PBLTest::Node holder("holder");
    // Only "known" is registered, so the other ids in the data miss the lookup.
    host.objects["known"] = &target;
    const QuorvEngine::MemberInfo* link = PBLTest::Node::StaticType().FindMember("link");
    ASSERT_NE(link, nullptr);

    // Five ids, each behind its length: "known", "later", the empty one, "x" and "y". Each
    // ReadPointer call below takes the next, so the calls cannot be reordered.
    Cursor cursor(Bytes({0x05, 'k', 'n', 'o', 'w', 'n', 0x05, 'l', 'a', 't', 'e', 'r', 0x00, 0x01, 'x', 0x01, 'y'}));
    cursor.reader.SetObjectHost(&host);
    EXPECT_EQ(cursor.reader.ReadPointer(link, &holder, -1, -1), &target);
    EXPECT_TRUE(cursor.reader.pendingFixups().empty());

    // The indexes 3 and 4 are only recorded, to tell a later fix-up which element to fill; -1 is
    // passed where the member is a single pointer.
    EXPECT_EQ(cursor.reader.ReadPointer(link, &holder, 3, 4), nullptr);
    ASSERT_EQ(cursor.reader.pendingFixups().size(), 1u);
    // Refers into the reader's pending list, so it is used only before the next ReadPointer, which
    // may add an entry and move the others.
    const ProtoBufLike::PBLFixupEntry& entry = cursor.reader.pendingFixups()[0];
    EXPECT_EQ(entry.m_objectId, "later");
    EXPECT_EQ(entry.m_objTofixup, &holder);
    EXPECT_EQ(entry.m_pi, link);
    EXPECT_EQ(entry.m_rank1Index, 3);
    EXPECT_EQ(entry.m_rank2Index, 4);
    EXPECT_EQ(entry.m_owner, nullptr);  // the holder is a data object itself

    // The empty id is looked up like any other; the member can also be named.
    EXPECT_EQ(cursor.reader.ReadPointer(PBLTest::Node::StaticType(), "link", &holder, -1, -1), nullptr);
    ASSERT_EQ(cursor.reader.pendingFixups().size(), 2u);
    EXPECT_EQ(cursor.reader.pendingFixups()[1].m_objectId, "");
    EXPECT_EQ(cursor.reader.pendingFixups()[1].m_pi, link);

    // Without an object to store the target in there is nothing to fix up later.
    EXPECT_EQ(cursor.reader.ReadPointer(link, nullptr, -1, -1), nullptr);
    // The id "x" is still consumed although nothing is queued; otherwise the next call would read
    // it instead of "y".
    EXPECT_EQ(cursor.reader.pendingFixups().size(), 2u);

    // A plain object inside a data object: its fix-up belongs to the data object around it.
    PBLTest::Node plain;  // no id: not a data object here
    {
        // The scopes nest like the objects being read. The plain node is innermost but has no id,
        // so the owner found is the holder outside it; both scopes end with the block.
        ProtoBufLike::ProtoReader::EnclosingObject outer(cursor.reader, &holder);
        ProtoBufLike::ProtoReader::EnclosingObject inner(cursor.reader, &plain);
        EXPECT_EQ(cursor.reader.ReadPointer(link, &plain, -1, -1), nullptr);
    }
    ASSERT_EQ(cursor.reader.pendingFixups().size(), 3u);
    EXPECT_EQ(cursor.reader.pendingFixups()[2].m_owner, &holder);
    // Hits, misses and the call without a holder together consumed all five ids.
    EXPECT_EQ(cursor.reader.GetPos(), cursor.reader.BufferLength());

    // Only a read that succeeded hands its fix-ups over.
    EXPECT_TRUE(host.fixups.empty());
    // Moves the entries rather than copying them: the host receives all three and the reader's
    // list is empty afterwards, so a second commit would not deliver them again.
    cursor.reader.CommitPendingFixups();
    EXPECT_EQ(host.fixups.size(), 3u);
    EXPECT_TRUE(cursor.reader.pendingFixups().empty());
}
