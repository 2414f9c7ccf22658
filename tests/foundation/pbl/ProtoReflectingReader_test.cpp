#include "foundation/pbl/ProtoReflectingReader.h"

#include "foundation/pbl/PBLTestSupport.h"
#include "foundation/pbl/PBLTestTypes.h"
#include "foundation/pbl/ProtoWriter.h"
#include "support/CaptureOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace ProtoBufLike;
using BrimorTest::CaptureOutput;
using QuorvEngine::Value;

namespace {

std::string NodeId(const QuorvEngine::Reflected& object)
{
    const auto* node = dynamic_cast<const PBLTest::Node*>(&object);
    return node != nullptr ? node->m_id : std::string();
}

// Installs a recording registry as the readers' default for the test's duration.
class ReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.idOf = &NodeId;
        m_previous = IPBLObjectHost::SetCurrent(&host);
        schema = PBLTest::MakeTestSchema();
    }
    void TearDown() override { IPBLObjectHost::SetCurrent(m_previous); }

    std::unique_ptr<PBLTest::Everything> Read(const std::vector<uint8_t>& bytes)
    {
        return ProtoReflectingReader::DeserializeFromBytes<PBLTest::Everything>(schema.get(), bytes);
    }
    std::vector<uint8_t> Write(const QuorvEngine::Reflected& object)
    {
        return ProtoWriter::SerializeToBytes(*schema, object, object.GetType()).value();
    }

    BrimorTest::FakeObjectHost host;
    std::unique_ptr<PBLSchema> schema;

private:
    IPBLObjectHost* m_previous = nullptr;
};

std::unique_ptr<PBLTest::Node> MakeNode(const std::string& id, const std::string& name)
{
    auto node = std::make_unique<PBLTest::Node>(id);
    node->name = name;
    return node;
}

// An Everything with every member set to something other than its default.
std::unique_ptr<PBLTest::Everything> MakeFull(PBLTest::Node& registered, PBLTest::Node& later)
{
    auto e = std::make_unique<PBLTest::Everything>();
    e->flag = true;
    e->u8 = 200;
    e->u16 = 65535;
    e->u32 = 4000000000u;
    e->u64 = 1ull << 63;
    e->i16 = -32768;
    e->i32 = -123456;
    e->i64 = std::numeric_limits<int64_t>::min();
    e->c = u'\u00E9';
    e->f = 3.25f;
    e->text = "h\xC3\xA9llo";
    e->mood = PBLTest::eMood::kAngry;
    e->span = {2.5f, -4};
    e->child = MakeNode("child", "c");
    e->child->m_children.push_back(MakeNode("grandchild", "g"));
    e->child->others.push_back(MakeNode("other", "o"));
    e->child->link = &registered;
    e->numbers = {0, -1, 1, std::numeric_limits<int32_t>::max()};
    e->words = {"", "two"};
    e->nodes.push_back(MakeNode("n1", "first"));
    e->nodes.push_back(nullptr);
    e->nested = {{1, 2}, {}, {3}};
    e->samples = {0.5f, -1.0f};
    e->grid = QuorvEngine::Array2D<int32_t>(2, 3);
    for (int32_t i = 0; i < 6; ++i)
        e->grid(i / 3, i % 3) = i * 10;
    e->weights = {{"a", 1.5f}, {"b", -2.0f}};
    e->anything = Value(QuorvEngine::Vector3(1, 2, 3));
    e->target = &registered;
    e->targets = {&registered, &later};
    e->byNode = {{&registered, 7}, {&later, 8}};
    e->spans = {{1, 1}, {2, 2}};
    return e;
}

} // namespace

TEST_F(ReaderTest, EveryMemberKindRoundTrips)
{
    PBLTest::Node registered("reg");
    PBLTest::Node later("later");
    host.objects["reg"] = &registered;
    auto original = MakeFull(registered, later);
    CaptureOutput output;
    const std::vector<uint8_t> bytes = Write(*original);
    std::unique_ptr<PBLTest::Everything> e = Read(bytes);
    ASSERT_NE(e, nullptr) << output.Dump();

    EXPECT_EQ(e->flag, true);
    EXPECT_EQ(e->u8, 200);
    EXPECT_EQ(e->u16, 65535);
    EXPECT_EQ(e->u32, 4000000000u);
    EXPECT_EQ(e->u64, 1ull << 63);
    EXPECT_EQ(e->i16, -32768);
    EXPECT_EQ(e->i32, -123456);
    EXPECT_EQ(e->i64, std::numeric_limits<int64_t>::min());
    EXPECT_EQ(e->c, u'\u00E9');
    EXPECT_EQ(e->f, 3.25f);
    EXPECT_EQ(e->text, "h\xC3\xA9llo");
    EXPECT_EQ(e->mood, PBLTest::eMood::kAngry);
    EXPECT_EQ(e->span, (PBLTest::Span{2.5f, -4}));
    ASSERT_NE(e->child, nullptr);
    EXPECT_EQ(e->child->name, "c");
    ASSERT_EQ(e->child->m_children.size(), 1u);
    EXPECT_EQ(e->child->m_children[0]->uniqueId(), "grandchild");
    EXPECT_EQ(e->child->link, &registered);
    EXPECT_EQ(e->numbers, original->numbers);
    EXPECT_EQ(e->words, original->words);
    ASSERT_EQ(e->nodes.size(), 2u);
    EXPECT_EQ(e->nodes[0]->name, "first");
    EXPECT_EQ(e->nodes[1], nullptr);
    EXPECT_EQ(e->nested, original->nested);
    EXPECT_EQ(e->samples, original->samples);
    EXPECT_EQ(e->grid, original->grid);
    EXPECT_EQ(e->weights, original->weights);
    EXPECT_TRUE(e->anything == Value(QuorvEngine::Vector3(1, 2, 3)));
    EXPECT_EQ(e->target, &registered);
    EXPECT_EQ(e->spans, original->spans);
    // The pointer whose target is not registered yet waits for the fix-up pass, at its position.
    ASSERT_EQ(e->targets.size(), 2u);
    EXPECT_EQ(e->targets[0], &registered);
    EXPECT_EQ(e->targets[1], nullptr);
    ASSERT_EQ(e->byNode.size(), 1u);
    EXPECT_EQ(e->byNode[&registered], 7);

    ASSERT_EQ(host.fixups.size(), 2u);
    EXPECT_EQ(host.fixups[0].m_objectId, "later");
    EXPECT_EQ(host.fixups[0].m_objTofixup, e.get());
    EXPECT_EQ(host.fixups[0].m_pi, PBLTest::Everything::StaticType().FindMember("targets"));
    EXPECT_EQ(host.fixups[0].m_rank1Index, 1);
    EXPECT_EQ(host.fixups[1].m_objectId, "later");
    EXPECT_EQ(host.fixups[1].m_pi, PBLTest::Everything::StaticType().FindMember("byNode"));
    EXPECT_TRUE(host.fixups[1].m_linkedObject == Value(int32_t{8}));

    // Data objects register as they complete, children first. Only asset references are reported once
    // the whole read is in (none in this tree): anything else could have been dropped meanwhile.
    EXPECT_EQ(host.objects.count("grandchild"), 1u);
    EXPECT_EQ(host.objects["child"], e->child.get());
    EXPECT_TRUE(host.read.empty());

    // Tree parents: the direct member and the children, not the elements of other lists.
    const auto hasParent = [&](const QuorvEngine::Reflected* child, const QuorvEngine::Reflected* parent) {
        return std::count(host.parents.begin(), host.parents.end(), std::make_pair(const_cast<QuorvEngine::Reflected*>(child),
                                                                                   const_cast<QuorvEngine::Reflected*>(parent))) == 1;
    };
    EXPECT_TRUE(hasParent(e->child.get(), e.get()));
    EXPECT_TRUE(hasParent(e->child->m_children[0].get(), e->child.get()));
    EXPECT_FALSE(hasParent(e->child->others[0].get(), e->child.get()));
    EXPECT_FALSE(hasParent(e->nodes[0].get(), e.get()));

    // Only the unreadable members were reported: the double and the 8-bit signed member.
    EXPECT_TRUE(output.HasError("Error, I don't know how to deserialize System.Double for Everything.d"));
}

TEST_F(ReaderTest, ValueThatDoesNotFitFailsTheWholeRead)
{
    CaptureOutput output;
    // Everything, u8 (property 2, kind 0) = 300.
    EXPECT_EQ(Read(PBLTest::Pbl({0x01, 0x10, 0xAC, 0x02, 0x00, 0x00})), nullptr);
    ASSERT_EQ(output.Errors().size(), 2u) << output.Dump();
    EXPECT_EQ(output.Errors()[0], "Error deserializing from bytes");
    EXPECT_TRUE(output.Errors()[1].starts_with("Value for PBLTest.Everything.u8 does not fit the member"))
        << output.Errors()[1];

    // A flag stored as 2 is true; a byte of 255 fits.
    output.Clear();
    std::unique_ptr<PBLTest::Everything> e = Read(PBLTest::Pbl({0x01, 0x08, 0x02, 0x10, 0xFF, 0x01, 0x00, 0x00}));
    ASSERT_NE(e, nullptr) << output.Dump();
    EXPECT_TRUE(e->flag);
    EXPECT_EQ(e->u8, 255);
}

TEST_F(ReaderTest, UnknownClassesAndPropertiesArePassedOver)
{
    CaptureOutput output;
    // A root of an undescribed class, with its size.
    EXPECT_EQ(Read(PBLTest::Pbl({0x63, 0x08, 0x01, 0x00, 0x00})), nullptr);
    EXPECT_TRUE(output.HasMsg("Error creating object of type 99"));
    EXPECT_TRUE(output.HasError("This should only happen if your data description is out of sync with the data you are loading"));

    // A described class the code lacks, as a list element without size: passed over section by section;
    // the list keeps an empty element and the next element and property read normally.
    auto ghost = std::make_unique<PBLClassDesc>();
    ghost->className = "PBLTest.Ghost";
    ghost->classId = 7;
    schema->classDescriptions.push_back(ghost.get());
    schema->classDescriptionsDict.emplace(ghost->className, std::move(ghost));
    schema->nextClassIndex = 8;
    output.Clear();
    std::unique_ptr<PBLTest::Everything> e = Read(PBLTest::Pbl({
        0x01,                                           // Everything
        0x93, 0x01, 0x0A, 0x02,                         // nodes (18, kind 3): size 10, count 2
        0x07, 0x08, 0x05, 0x13, 0x01, 'x', 0x00, 0x00,  // a Ghost with two properties
        0x00,                                           // an absent node
        0xC3, 0x02, 0x03, 'x', 'y', 'z',                // property 40 (kind 3), not in the schema
        0x38, 0x0A,                                     // i32 (7, kind 0) = 10
        0x00, 0x00,
    }));
    ASSERT_NE(e, nullptr) << output.Dump();
    ASSERT_EQ(e->nodes.size(), 2u);
    EXPECT_EQ(e->nodes[0], nullptr);
    EXPECT_EQ(e->i32, 10);
    EXPECT_TRUE(output.HasMsg("Error creating object of type PBLTest.Ghost"));
    EXPECT_TRUE(output.HasError("This should only happen if your tool namespaces are different from your game namespaces"));
}

TEST_F(ReaderTest, SectionsOutsideTheObjectsClassChainAreNotApplied)
{
    CaptureOutput output;
    // An Everything whose second section claims to be an Unrelated: its text must not be written
    // through the Unrelated member into the Everything.
    std::unique_ptr<PBLTest::Everything> e = Read(PBLTest::Pbl({
        0x01, 0x38, 0x02, 0x00,            // Everything, i32 = 2
        0x06, 0x0B, 0x02, 'h', 'i', 0x00,  // Unrelated, other = "hi"
        0x00,
    }));
    ASSERT_NE(e, nullptr) << output.Dump();
    EXPECT_EQ(e->i32, 2);
    EXPECT_EQ(e->text, "unset");
    EXPECT_TRUE(output.HasError("Error, class section PBLTest.Unrelated in an object of class PBLTest.Everything"));
}

TEST_F(ReaderTest, TwoDimensionalArrayFillsTheLastIndexFastest)
{
    CaptureOutput output;
    // grid (21, kind 3): size 9, rank 2, lengths 2 and 3, elements 0..5 as zigzag.
    std::unique_ptr<PBLTest::Everything> e =
        Read(PBLTest::Pbl({0x01, 0xAB, 0x01, 0x09, 0x02, 0x02, 0x03, 0x00, 0x02, 0x04, 0x06, 0x08, 0x0A, 0x00, 0x00}));
    ASSERT_NE(e, nullptr) << output.Dump();
    ASSERT_EQ(e->grid.rows(), 2);
    ASSERT_EQ(e->grid.columns(), 3);
    EXPECT_EQ(e->grid(0, 0), 0);
    EXPECT_EQ(e->grid(0, 2), 2);
    EXPECT_EQ(e->grid(1, 0), 3);
    EXPECT_EQ(e->grid(1, 2), 5);

    // A rank the member does not have fails the read.
    output.Clear();
    EXPECT_EQ(Read(PBLTest::Pbl({0x01, 0xAB, 0x01, 0x03, 0x01, 0x01, 0x00, 0x00, 0x00})), nullptr);
    EXPECT_TRUE(output.HasError("Array of rank 1 where the member has rank 2"));
}

TEST_F(ReaderTest, OlderGenericEnumerationFormReadsAsNoValueAndStaysInStep)
{
    CaptureOutput output;
    // anything (23, kind 3): size 2, tag 0, and the varint an older writer put behind it; then i32 = 4.
    std::unique_ptr<PBLTest::Everything> e = Read(PBLTest::Pbl({0x01, 0xBB, 0x01, 0x02, 0x00, 0x05, 0x38, 0x04, 0x00, 0x00}));
    ASSERT_NE(e, nullptr) << output.Dump();
    EXPECT_TRUE(e->anything.IsNone());
    EXPECT_EQ(e->i32, 4);

    // A payload longer than its size is damage.
    output.Clear();
    EXPECT_EQ(Read(PBLTest::Pbl({0x01, 0xBB, 0x01, 0x02, 0x0B, 0xAC, 0x02, 0x00, 0x00})), nullptr);
    EXPECT_TRUE(output.HasError("Generic value runs past its own size"));
}

TEST_F(ReaderTest, PropertyMetTwiceFailsTheRead)
{
    CaptureOutput output;
    EXPECT_EQ(Read(PBLTest::Pbl({0x01, 0x38, 0x02, 0x38, 0x04, 0x00, 0x00})), nullptr);
    EXPECT_TRUE(output.HasError("Property PBLTest.Everything.i32 appears twice in one object"));
}

TEST_F(ReaderTest, WrongRootClassGivesNothingAndLeavesNothingRegistered)
{
    PBLTest::Node holder("holder");
    holder.m_children.push_back(MakeNode("inner", "i"));
    holder.link = nullptr;
    CaptureOutput output;
    const std::vector<uint8_t> bytes = Write(holder);
    EXPECT_EQ(Read(bytes), nullptr);
    EXPECT_TRUE(output.Errors().empty()) << output.Dump();
    EXPECT_TRUE(host.objects.empty());
    EXPECT_TRUE(host.read.empty());

    // The same bytes as a node: both register.
    std::unique_ptr<PBLTest::Node> node = ProtoReflectingReader::DeserializeFromBytes<PBLTest::Node>(schema.get(), bytes);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(host.objects.size(), 2u);
}

TEST_F(ReaderTest, MissingSchemaOrNonPblDataIsReported)
{
    CaptureOutput output;
    PBLSchema::s_globalSchema.reset();
    EXPECT_EQ(ProtoReflectingReader::DeserializeFromBytes(PBLTest::Pbl({0x00})), nullptr);
    EXPECT_TRUE(output.HasError("Error deserializing from bytes"));

    output.Clear();
    const std::vector<uint8_t> json = {'{', '}'};
    EXPECT_EQ(ProtoReflectingReader::DeserializeFromBytes(schema.get(), json), nullptr);
    EXPECT_TRUE(output.HasError("Error, this is not a protobuflike file"));

    output.Clear();
    BrimorTest::TempFolder folder;
    EXPECT_EQ(ProtoReflectingReader::DeserializeFromFile(schema.get(), folder.Path("none.pbl")), nullptr);
    EXPECT_TRUE(output.HasError("Error deserializing from file " + folder.Path("none.pbl")));
}

// Cut short at every length, with the root's size left as it was and with it shrunk to fit, so that the
// cut lands inside every kind of value: each read fails with a message and takes back everything.
TEST_F(ReaderTest, TruncatedDataFailsAndRegistersNothing)
{
    PBLTest::Node registered("reg");
    PBLTest::Node later("later");
    host.objects["reg"] = &registered;
    const std::vector<uint8_t> full = Write(*MakeFull(registered, later));
    ASSERT_EQ(full[4] & 0x80, 0x80);  // a two-byte root size
    for (std::size_t length = 0; length < full.size(); ++length) {
        for (bool fitSize : {false, true}) {
            std::vector<uint8_t> cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
            if (fitSize && length > 6) {
                const std::size_t body = length - 6;
                cut[4] = static_cast<uint8_t>(body | 0x80);
                cut[5] = static_cast<uint8_t>(body >> 7);
            }
            CaptureOutput output;
            EXPECT_EQ(Read(cut), nullptr) << length;
            EXPECT_FALSE(output.Errors().empty()) << length;
            EXPECT_EQ(host.objects.size(), 1u) << length;
            EXPECT_TRUE(host.fixups.empty()) << length;
            EXPECT_TRUE(host.read.empty()) << length;
        }
    }
}

// Random bytes behind the magic, and random damage to a good file: never a crash (the sanitizer build
// checks the memory), and a failed read leaves the registry as it found it.
TEST_F(ReaderTest, RandomAndDamagedDataNeverLeavesEntriesBehind)
{
    PBLTest::Node registered("reg");
    PBLTest::Node later("later");
    host.objects["reg"] = &registered;
    const std::vector<uint8_t> full = Write(*MakeFull(registered, later));
    std::mt19937 random(12345);
    CaptureOutput output;
    for (int round = 0; round < 3000; ++round) {
        std::vector<uint8_t> bytes;
        if (round % 2 == 0) {
            bytes = {0x50, 0x42, 0x4C, 0xAA};
            const std::size_t length = random() % 64;
            for (std::size_t i = 0; i < length; ++i)
                bytes.push_back(static_cast<uint8_t>(random() % 4 == 0 ? random() % 8 : random()));
        } else {
            bytes = full;
            const int flips = 1 + static_cast<int>(random() % 4);
            for (int i = 0; i < flips; ++i)
                bytes[4 + random() % (bytes.size() - 4)] = static_cast<uint8_t>(random());
        }
        std::unique_ptr<PBLTest::Everything> e = Read(bytes);
        if (e == nullptr) {
            EXPECT_EQ(host.objects.size(), 1u) << round;
            EXPECT_TRUE(host.fixups.empty()) << round;
        }
        // Whatever a successful read registered goes with its objects.
        e.reset();
        for (auto it = host.objects.begin(); it != host.objects.end();)
            it = it->first == "reg" ? std::next(it) : host.objects.erase(it);
        host.fixups.clear();
        host.read.clear();
        host.parents.clear();
    }
}

TEST_F(ReaderTest, HostileShapesFailWithAMessage)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    // A node whose children nest 2000 deep: 3 (node) 1A (m_children) size... built inside out.
    std::vector<uint8_t> deep = {0x00};
    for (int i = 0; i < 2000; ++i) {
        std::vector<uint8_t> list = {0x01};  // count 1
        list.insert(list.end(), deep.begin(), deep.end());
        std::vector<uint8_t> node = {0x03, 0x1B};
        uint64_t size = list.size();
        while (size >= 0x80) {
            node.push_back(static_cast<uint8_t>(size | 0x80));
            size >>= 7;
        }
        node.push_back(static_cast<uint8_t>(size));
        node.insert(node.end(), list.begin(), list.end());
        node.push_back(0x00);
        node.push_back(0x00);
        deep = node;
    }
    std::vector<uint8_t> deepFile = {0x50, 0x42, 0x4C, 0xAA};
    uint64_t size = deep.size();
    while (size >= 0x80) {
        deepFile.push_back(static_cast<uint8_t>(size | 0x80));
        size >>= 7;
    }
    deepFile.push_back(static_cast<uint8_t>(size));
    deepFile.insert(deepFile.end(), deep.begin(), deep.end());

    const Case cases[] = {
        {"nesting", deepFile, "nested deeper than 256 levels"},
        {"huge list count", PBLTest::Pbl({0x01, 0x83, 0x01, 0x05, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 0x00, 0x00}),
         "is more than the remaining"},
        {"text longer than the data", PBLTest::Pbl({0x01, 0x63, 0xFF, 0xFF, 0xFF, 0x0F, 'a', 0x00, 0x00}),
         "runs past the end"},
        {"size longer than the data", PBLTest::Pbl({0x01, 0x7B, 0xF0, 0x01, 0x00, 0x00}), "runs past the end"},
        {"array too large", PBLTest::Pbl({0x01, 0xAB, 0x01, 0x07, 0x02, 0xFF, 0xFF, 0x03, 0xFF, 0xFF, 0x03, 0x00, 0x00}),
         "is more than the remaining"},
        {"dictionary count", PBLTest::Pbl({0x01, 0xB3, 0x01, 0x03, 0x80, 0x80, 0x04, 0x00, 0x00}),
         "is more than the remaining"},
    };
    for (const Case& c : cases) {
        CaptureOutput output;
        EXPECT_EQ(ProtoReflectingReader::DeserializeFromBytes(schema.get(), c.bytes), nullptr) << c.name;
        EXPECT_TRUE(output.HasError("Error deserializing from bytes")) << c.name;
        EXPECT_TRUE(output.HasError(c.message)) << c.name << ": " << output.Dump();
        EXPECT_TRUE(host.objects.empty()) << c.name;
    }
}

TEST_F(ReaderTest, IncIndexesRunsTheLastDimensionFastest)
{
    std::vector<int32_t> indexes = {0, 0, 0};
    const std::vector<int32_t> lengths = {2, 3, 4};
    std::vector<std::vector<int32_t>> seen;
    for (int i = 0; i < 24; ++i) {
        seen.push_back(indexes);
        ProtoReflectingReader::IncIndexes(indexes, lengths);
    }
    EXPECT_EQ(seen[1], (std::vector<int32_t>{0, 0, 1}));
    EXPECT_EQ(seen[4], (std::vector<int32_t>{0, 1, 0}));
    EXPECT_EQ(seen[12], (std::vector<int32_t>{1, 0, 0}));
    EXPECT_EQ(seen[23], (std::vector<int32_t>{1, 2, 3}));
}
