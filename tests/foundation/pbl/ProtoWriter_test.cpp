/*
 * Checks the bytes ProtoWriter produces for reflected objects against hand-written byte lists, and
 * feeds several of them back through ProtoReflectingReader. Write runs the serializer, and
 * RootProperties takes the result apart with the low-level ProtoReader so that single properties
 * can be compared by id. The schema comes from MakeTestSchema, except where a test builds its own
 * or needs an empty one. The last two tests cover failure, where a write either reports errors yet
 * still gives bytes, or gives no value.
 */
#include "foundation/pbl/ProtoWriter.h"

#include "foundation/pbl/PBLTestSupport.h"
#include "foundation/pbl/PBLTestTypes.h"
#include "foundation/pbl/ProtoReader.h"
#include "foundation/pbl/ProtoReflectingReader.h"
#include "support/CaptureOutput.h"

#include <gtest/gtest.h>

#include <bit>
#include <map>

using namespace ProtoBufLike;
using BrimorTest::CaptureOutput;
using QuorvEngine::Value;

namespace {

// Takes ints so that hex, small numbers and characters such as 'n' can be mixed in one list; the
// cast keeps the low eight bits of each.
std::vector<uint8_t> Bytes(std::initializer_list<int> values)
{
    std::vector<uint8_t> out;
    for (int v : values)
        out.push_back(static_cast<uint8_t>(v));
    return out;
}

// A write that yields no value becomes an empty vector here, so it shows up as a mismatch with a
// non-empty expectation. A test that has to tell the two apart calls SerializeToBytes itself.
std::vector<uint8_t> Write(const PBLSchema& schema, const QuorvEngine::Reflected& object)
{
    std::optional<std::vector<uint8_t>> bytes = ProtoWriter::SerializeToBytes(schema, object, object.GetType());
    return bytes ? *bytes : std::vector<uint8_t>();
}

struct Property {
    WireType wireType;
    std::vector<uint8_t> payload;  // kind 3: what follows the length; others: the value's bytes
};

// The properties of the root object's first class section, by id, straight from the bytes.
std::map<int32_t, Property> RootProperties(const std::vector<uint8_t>& bytes)
{
    std::map<int32_t, Property> out;
    ProtoReader reader(bytes);
    // After this call both the magic and the size are behind the reader, because the next varint
    // is taken as the class id.
    reader.ReadSize();
    reader.ReadVarUInt();  // class id
    for (;;) {
        int32_t id = 0;
        WireType wireType = WireType::kNone;
        reader.ReadHeaderOrZero(id, wireType);
        // Id 0 closes the section, so properties in later sections of the same object do not reach
        // the map.
        if (id == 0)
            break;
        int32_t start = reader.GetPos();
        if (wireType == WireType::kVarLen) {
            // The length is read first and start moved past it, so the payload is the content
            // alone: "unset" gives five bytes, not six.
            const auto length = static_cast<int32_t>(reader.ReadVarUInt());
            start = reader.GetPos();
            reader.SetPos(start + length);
        } else {
            reader.SkipProperty(wireType);
        }
        out[id] = {wireType, std::vector<uint8_t>(bytes.begin() + start, bytes.begin() + reader.GetPos())};
    }
    return out;
}

} // namespace

// After the four magic bytes, 0x0B says that 11 bytes follow. 0x05 is the class id; the next 0x0B
// is property 1 with wire type 3 (1 << 3 | 3), then come length 2 and "ab", and 0x00 closes the
// section. A second section starts with class id 4: 0x19 is property 3 with wire type 1, and 0x05
// is -3 in zigzag. One 0x00 closes that section and the last one the object.
TEST(ProtoWriter, WorkedExampleIsExactlySixteenBytes)
{
    auto schema = PBLTest::MakeTestSchema();
    PBLTest::WorkedChild object;
    object.text = "ab";
    object.number = -3;
    const std::vector<uint8_t> expected = Bytes({0x50, 0x42, 0x4C, 0xAA, 0x0B, 0x05, 0x0B, 0x02, 0x61, 0x62, 0x00, 0x04,
                                                 0x19, 0x05, 0x00, 0x00});
    EXPECT_EQ(Write(*schema, object), expected);

    // Reads the literal bytes instead of the writer's output, so the reader is held to this layout
    // independently of the writer.
    std::unique_ptr<PBLTest::WorkedChild> read =
        ProtoReflectingReader::DeserializeFromBytes<PBLTest::WorkedChild>(schema.get(), expected);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->text, "ab");
    EXPECT_EQ(read->number, -3);
}

// Class ids are varints: 200 becomes 0xC8 (its low seven bits, 0x48, plus the continuation bit)
// and 0x01. The size 0x07 counts both bytes. 0x13 is then property 2 with wire type 3.
TEST(ProtoWriter, ClassId200TakesTwoBytes)
{
    // A schema as read from a file, with the node class numbered 200.
    PBLSchema schema;
    auto desc = std::make_unique<PBLClassDesc>();
    desc->className = "PBLTest.Node";
    desc->classId = 200;
    auto name = std::make_unique<PBLPropertyDesc>();
    name->protoId = 2;
    name->name = "name";
    desc->properties.push_back(std::move(name));
    schema.classDescriptionsDict.emplace(desc->className, std::move(desc));
    schema.nextClassIndex = 201;
    schema.PostLoad();

    PBLTest::Node node;
    node.name = "n";
    EXPECT_EQ(Write(schema, node), Bytes({0x50, 0x42, 0x4C, 0xAA, 0x07, 0xC8, 0x01, 0x13, 0x01, 'n', 0x00, 0x00}));
}

// An integer property picks its wire type by sign: 1 and -1 both have the payload 0x01 and differ
// only in kVarint against kVarintZ. List elements carry no header that could say which it is, so
// {-1, 1} is written in zigzag throughout, as 0x01, 0x02.
TEST(ProtoWriter, PropertyAndElementEncodings)
{
    auto schema = PBLTest::MakeTestSchema();
    PBLTest::Everything object;
    object.i32 = -1;
    object.i16 = 1;
    object.i64 = -64;
    object.u64 = 1ull << 40;
    object.flag = true;
    object.c = u'A';
    object.d = 0.1;
    object.mood = PBLTest::eMood::kSleepy;
    object.numbers = {-1, 1};
    object.nodes.push_back(nullptr);
    object.targets.push_back(nullptr);
    object.span = {1.5f, 7};
    object.samples = {2.0f};
    // The map below stores the address of this node, so it has to stay alive until the write has
    // taken its id.
    PBLTest::Node key("key-id");
    object.byNode[&key] = 9;

    // Must exist before the write, since the error checked at the end is raised while the bytes
    // are made.
    CaptureOutput output;
    std::map<int32_t, Property> p = RootProperties(Write(*schema, object));
    const auto floatBytes = [](float f) {
        // Splits the bit pattern low byte first: 2.0f is 0x40000000 and gives 00 00 00 40.
        const auto bits = std::bit_cast<uint32_t>(f);
        return Bytes({int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF), int(bits >> 24)});
    };
    struct Case {
        int32_t id;
        WireType wireType;
        std::vector<uint8_t> payload;
    };
    // 2^40 takes six varint bytes: five groups of seven zero bits, then 2^5 = 0x20. In the record,
    // 0x0C is field 1 as 32 bits (1.5f) and 0x10 is field 2 as a varint (7). The keyed entry is a
    // count of 1, the key's length 6 and its letters, then 9 in zigzag, 0x12.
    const Case cases[] = {
        {1, WireType::kVarint, Bytes({0x01})},                               // flag
        {2, WireType::kVarint, Bytes({0x00})},                               // u8 0 is still written
        {5, WireType::kVarint, Bytes({0x80, 0x80, 0x80, 0x80, 0x80, 0x20})}, // 2^40
        {6, WireType::kVarint, Bytes({0x01})},                               // 1 as a property
        {7, WireType::kVarintZ, Bytes({0x01})},                              // -1 as a property
        {8, WireType::kVarintZ, Bytes({0x7F})},                              // -64
        {9, WireType::kVarint, Bytes({0x41})},                               // 'A'
        {11, WireType::k32bit, floatBytes(0.1f)},                            // a double, narrowed
        {12, WireType::kVarLen, Bytes({'u', 'n', 's', 'e', 't'})},
        {13, WireType::kVarint, Bytes({0x05})},
        {14, WireType::kVarLen, Bytes({0x02, 0x0C, 0x00, 0x00, 0xC0, 0x3F, 0x10, 0x07, 0x00, 0x00})},  // record, class 2
        {16, WireType::kVarLen, Bytes({0x02, 0x01, 0x02})},  // elements are zigzag whatever the sign
        {17, WireType::kVarLen, Bytes({0x00})},              // an empty list: count 0
        {18, WireType::kVarLen, Bytes({0x01, 0x00})},        // an absent object element
        {20, WireType::kVarLen, Bytes({0x01, 0x01, 0x00, 0x00, 0x00, 0x40})},  // rank 1, length 1, 2.0f
        {21, WireType::kVarLen, Bytes({0x02, 0x00, 0x00})},                    // rank 2, 0 by 0
        {25, WireType::kVarLen, Bytes({0x01, 0x00})},        // an absent target in a list: the empty id
        {26, WireType::kVarLen, Bytes({0x01, 0x06, 'k', 'e', 'y', '-', 'i', 'd', 0x12})},  // keyed by id
    };
    for (const Case& c : cases) {
        // Stops the test if the id is absent, because p[c.id] below would insert an empty entry
        // and compare against that.
        ASSERT_TRUE(p.count(c.id)) << c.id;
        EXPECT_EQ(p[c.id].wireType, c.wireType) << c.id;
        EXPECT_EQ(p[c.id].payload, c.payload) << c.id;
    }
    // Absent values leave no bytes at all: an absent object, an absent pointer, a value of no type.
    EXPECT_EQ(p.count(15), 0u);
    EXPECT_EQ(p.count(23), 0u);
    EXPECT_EQ(p.count(24), 0u);
    // An 8-bit signed member is no storable type.
    EXPECT_EQ(p.count(28), 0u);
    EXPECT_TRUE(output.HasError("Error, I don't know how to serialize System.SByte for Everything.tiny")) << output.Dump();
}

// Generic values are written the way the readers take them back.
TEST(ProtoWriter, GenericValuesAgreeWithTheReaders)
{
    auto schema = PBLTest::MakeTestSchema();
    struct Case {
        const char* name;
        Value value;
        std::vector<uint8_t> payload;  // tag and payload
        Value readBack;
    };
    PBLTest::Node node("generic-node");
    // The null pointer carries nothing but its static type, which is what selects the type
    // description.
    Value record = Value::DefaultRecord(PBLTest::QuorvTypeOf(static_cast<PBLTest::Span*>(nullptr)));
    // The cast holds because the record was created for Span just above. The float field keeps its
    // zero, seen in the table as four 0 bytes after 0x0C.
    static_cast<PBLTest::Span*>(record.MutableRecordData())->count = 3;
    // The first payload byte is a tag for the kind of value. Negative numbers are not zigzagged
    // here: -1 is extended to 64 bits and gives nine 0xFF and a 0x01. An enumeration and a text
    // leave only a tag, so they read back as an empty Value. The double is 0.5 because it survives
    // the narrowing to a float exactly and can be compared for equality.
    const Case cases[] = {
        {"colour: red, green, blue, alpha", Value(QuorvEngine::Color32(1, 2, 3, 4)), Bytes({0x09, 1, 2, 3, 4}),
         Value(QuorvEngine::Color32(1, 2, 3, 4))},
        {"int32 -1: plain varint", Value(int32_t{-1}),
         Bytes({0x10, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}), Value(int32_t{-1})},
        {"int64 5", Value(int64_t{5}), Bytes({0x0F, 0x05}), Value(int64_t{5})},
        {"int16 -2", Value(int16_t{-2}), Bytes({0x11, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}),
         Value(int16_t{-2})},
        {"char", Value(u'z'), Bytes({0x12, 0x7A}), Value(u'z')},
        {"enumeration: tag 0 alone", Value::Enum(PBLTest::QuorvTypeOf(static_cast<PBLTest::eMood*>(nullptr)), 2),
         Bytes({0x00}), Value()},
        {"uint64", Value(uint64_t{300}), Bytes({0x0A, 0xAC, 0x02}), Value(uint64_t{300})},
        {"bool", Value(true), Bytes({0x0D, 0x01}), Value(true)},
        {"byte", Value(uint8_t{7}), Bytes({0x0E, 0x07}), Value(uint8_t{7})},
        {"double", Value(0.5), Bytes({0x03, 0x00, 0x00, 0x00, 0x3F}), Value(0.5)},
        {"vector3", Value(QuorvEngine::Vector3(1, 2, 3)),
         Bytes({0x06, 0, 0, 0x80, 0x3F, 0, 0, 0, 0x40, 0, 0, 0x40, 0x40}), Value(QuorvEngine::Vector3(1, 2, 3))},
        {"described record: tag 1", record, Bytes({0x01, 0x02, 0x0C, 0, 0, 0, 0, 0x10, 0x03, 0x00, 0x00}), record},
        {"text is not storable", Value("x"), Bytes({0x02}), Value()},
    };
    for (const Case& c : cases) {
        PBLTest::Everything object;
        object.anything = c.value;
        CaptureOutput output;
        const std::vector<uint8_t> bytes = Write(*schema, object);
        std::map<int32_t, Property> p = RootProperties(bytes);
        ASSERT_TRUE(p.count(23)) << c.name;
        EXPECT_EQ(p[23].payload, c.payload) << c.name;

        std::unique_ptr<PBLTest::Everything> read =
            ProtoReflectingReader::DeserializeFromBytes<PBLTest::Everything>(schema.get(), bytes);
        ASSERT_NE(read, nullptr) << c.name << output.Dump();
        EXPECT_TRUE(read->anything == c.readBack) << c.name << ": " << read->anything.ToText();
    }

    // An object of a described class comes back as an object of that class.
    PBLTest::Everything holder;
    // The reader builds a new Node, so the check goes by class and unique id and not by the
    // address of the original.
    holder.anything = Value(&node);
    std::unique_ptr<PBLTest::Everything> read =
        ProtoReflectingReader::DeserializeFromBytes<PBLTest::Everything>(schema.get(), Write(*schema, holder));
    ASSERT_NE(read, nullptr);
    const auto* copy = dynamic_cast<const PBLTest::Node*>(read->anything.AsObject());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->uniqueId(), "generic-node");
}

// This failure still returns the four magic bytes as a value. Whether SerializeToBytes returned
// something therefore does not tell if the write succeeded; hadErrors on the result of Serialize
// does.
TEST(ProtoWriter, RootTypeMissingFromTheSchemaGivesTheMagicAlone)
{
    PBLSchema empty;
    PBLTest::Node node;
    CaptureOutput output;
    EXPECT_EQ(Write(empty, node), Bytes({0x50, 0x42, 0x4C, 0xAA}));
    EXPECT_TRUE(ProtoWriter::Serialize(empty, node, node.GetType()).hadErrors());
    EXPECT_TRUE(output.HasError("Error, root type not in schema Node"));
}

// Following the value leads back to the same object, so the recursion has no end of its own and a
// depth limit stops it. Unlike a missing root type, this gives no value at all.
TEST(ProtoWriter, ObjectCycleThroughGenericValuesEndsTheWrite)
{
    auto schema = PBLTest::MakeTestSchema();
    PBLTest::Everything a;
    a.anything = Value(&a);  // points at itself through a value of any type
    CaptureOutput output;
    EXPECT_FALSE(ProtoWriter::SerializeToBytes(*schema, a, a.GetType()).has_value());
    EXPECT_TRUE(output.HasError("Error serializing to bytes"));
    EXPECT_TRUE(output.HasError("nested deeper than"));
}
