/*
 * Registers reflection data for the PBLTest types and checks the schemas built from it: numbering,
 * lookups, a round trip through a file, binding of stored names to members, and the reports for
 * damaged input. A registration gives each member the name and id that a schema description later
 * repeats, so the expected values in the tests follow from the tables at the top. ExpectNumbering
 * compares descriptions with such values, and WriteAndLoad sends a schema through ProtoWriter and
 * back through LoadSchema. The tests share the static schemas of PBLSchema, and a CaptureOutput
 * has to exist before the call whose messages it checks.
 */
#include "foundation/pbl/PBLSchema.h"

#include "foundation/pbl/PBLTestSupport.h"
#include "foundation/pbl/PBLTestTypes.h"
#include "foundation/pbl/ProtoAttributes.h"
#include "foundation/pbl/ProtoHelpers.h"
#include "foundation/pbl/ProtoReflectingReader.h"
#include "foundation/pbl/ProtoWriter.h"
#include "support/CaptureOutput.h"

#include "engine/platform/FileSystem.h"
#include "engine/reflect/TypeRegistry.h"

#include <gtest/gtest.h>

using namespace ProtoBufLike;
using BrimorTest::CaptureOutput;

namespace PBLTest {

// Key of the mark that holds a member's property id. A changed id here changes the numbering that
// the tests expect.
constexpr const char* c_tag = ProtoMemberAttribute::c_name;

QUORV_REGISTER_ENUM(eMood, "PBLTest.eMood")
{
    type.Add("kCalm", eMood::kCalm).Add("kAngry", eMood::kAngry).Add("kSleepy", eMood::kSleepy);
}

QUORV_REGISTER_RECORD(Span, "PBLTest.Span")
{
    type.Field("start", &Span::start).Mark(c_tag, 1);
    type.Field("count", &Span::count).Mark(c_tag, 2);
}

// The registered name, not the C++ name, ends up in the schema: m_id is described as "uniqueId".
// Binding looks members up by that same name.
QUORV_REGISTER_TYPE(Node, "PBLTest.Node", QuorvEngine::Reflected)
{
    type.Field("uniqueId", &Node::m_id).Mark(c_tag, 1);
    type.Field("name", &Node::name).Mark(c_tag, 2);
    type.Field("m_children", &Node::m_children).Mark(c_tag, 3);
    type.Field("others", &Node::others).Mark(c_tag, 4);
    type.Field("link", &Node::link).Mark(c_tag, 5).Mark(ProtoRefAttribute::c_name);
}

// The ids run from 1 to 28 without a gap and in order, so the property with id n sits at index n -
// 1 of the description. AddClassNumbersAncestorsAndMemberClassesFirst uses fixed indexes and
// counts that depend on this.
QUORV_REGISTER_TYPE(Everything, "PBLTest.Everything", QuorvEngine::Reflected)
{
    type.Field("flag", &Everything::flag).Mark(c_tag, 1);
    type.Field("u8", &Everything::u8).Mark(c_tag, 2);
    type.Field("u16", &Everything::u16).Mark(c_tag, 3);
    type.Field("u32", &Everything::u32).Mark(c_tag, 4);
    type.Field("u64", &Everything::u64).Mark(c_tag, 5);
    type.Field("i16", &Everything::i16).Mark(c_tag, 6);
    type.Field("i32", &Everything::i32).Mark(c_tag, 7);
    type.Field("i64", &Everything::i64).Mark(c_tag, 8);
    type.Field("c", &Everything::c).Mark(c_tag, 9);
    type.Field("f", &Everything::f).Mark(c_tag, 10);
    type.Field("d", &Everything::d).Mark(c_tag, 11);
    // The value of the second mark becomes gameSidePrefix in the property's description.
    type.Field("text", &Everything::text).Mark(c_tag, 12).Mark(ProtoGamePrefixAttribute::c_name, "game_");
    type.Field("mood", &Everything::mood).Mark(c_tag, 13);
    type.Field("span", &Everything::span).Mark(c_tag, 14);
    type.Field("child", &Everything::child).Mark(c_tag, 15);
    type.Field("numbers", &Everything::numbers).Mark(c_tag, 16);
    type.Field("words", &Everything::words).Mark(c_tag, 17);
    type.Field("nodes", &Everything::nodes).Mark(c_tag, 18);
    type.Field("nested", &Everything::nested).Mark(c_tag, 19);
    type.Array("samples", &Everything::samples).Mark(c_tag, 20);
    type.Field("grid", &Everything::grid).Mark(c_tag, 21);
    type.Field("weights", &Everything::weights).Mark(c_tag, 22);
    type.Field("anything", &Everything::anything).Mark(c_tag, 23);
    // With the reference mark, the description also records the declared type as text in
    // referenceType. Without it, as for flag, that text stays empty.
    type.Field("target", &Everything::target).Mark(c_tag, 24).Mark(ProtoRefAttribute::c_name);
    type.Field("targets", &Everything::targets).Mark(c_tag, 25).Mark(ProtoRefAttribute::c_name);
    type.Field("byNode", &Everything::byNode).Mark(c_tag, 26);
    type.Field("spans", &Everything::spans).Mark(c_tag, 27);
    type.Field("tiny", &Everything::tiny).Mark(c_tag, 28);
}

// The id 3 on a lone property shows that ids come from the marks and not from the position in the
// class.
QUORV_REGISTER_TYPE(WorkedBase, "PBLTest.WorkedBase", QuorvEngine::Reflected)
{
    type.Field("number", &WorkedBase::number).Mark(c_tag, 3);
}

// Names WorkedBase as its base, so the description of this class lists "text" alone and reaches
// "number" through its parent link.
QUORV_REGISTER_TYPE(WorkedChild, "PBLTest.WorkedChild", WorkedBase)
{
    type.Field("text", &WorkedChild::text).Mark(c_tag, 1);
}

// Has no id marks, because PostLoadBindsByNameWithTheFallbacks writes its description by hand. The
// field "weight" and the property "m_weight" both exist so that the order of the name fallbacks
// can be seen.
QUORV_REGISTER_TYPE(Bindings, "PBLTest.Bindings", QuorvEngine::Reflected)
{
    type.Field("m_count", &Bindings::m_count);
    type.Field("weight", &Bindings::weight);
    type.Property("m_weight", &Bindings::GetWeight, &Bindings::SetWeight);
}

// Its one property has id 1, the id that the duplicate test gives to a second property.
QUORV_REGISTER_TYPE(Unrelated, "PBLTest.Unrelated", QuorvEngine::Reflected)
{
    type.Field("other", &Unrelated::other).Mark(c_tag, 1);
}

} // namespace PBLTest

namespace {

// One expected class description; the pairs are property id and name, in the order in which the
// description holds them.
struct Expected {
    uint32_t classId;
    const char* className;
    std::vector<std::pair<int32_t, std::string>> properties;
};

// Checks the listed classes and ignores others in the schema, which is why the callers also check
// nextClassIndex. A failed ASSERT leaves this function but not the calling test, so the remaining
// classes go unchecked while the test runs on.
void ExpectNumbering(const PBLSchema& schema, const std::vector<Expected>& expected)
{
    for (const Expected& e : expected) {
        const PBLClassDesc* desc = schema.GetClassDesc(e.classId);
        ASSERT_NE(desc, nullptr) << e.className;
        EXPECT_EQ(desc->className, e.className);
        EXPECT_EQ(desc->type(), QuorvEngine::TypeRegistry::Instance().Find(e.className));
        // Has to stop here on a mismatch: the loop below indexes the description with the expected
        // count and could run past its end.
        ASSERT_EQ(desc->properties.size(), e.properties.size()) << e.className;
        for (std::size_t i = 0; i < e.properties.size(); ++i) {
            EXPECT_EQ(desc->properties[i]->protoId, e.properties[i].first) << e.className;
            EXPECT_EQ(desc->properties[i]->name, e.properties[i].second) << e.className;
            ASSERT_NE(desc->properties[i]->m_memberInfo, nullptr) << e.className << "." << e.properties[i].second;
            // Compares addresses, so the property must be bound to the registry's own member entry
            // and not just to one with an equal name.
            EXPECT_EQ(desc->properties[i]->m_memberInfo->m_mi, desc->type()->FindMember(e.properties[i].second));
        }
    }
}

// Writes schema (under the schema of schema files) to a file and loads it back.
std::unique_ptr<PBLSchema> WriteAndLoad(const PBLSchema& schema, const BrimorTest::TempFolder& folder)
{
    const std::string path = folder.Path("schema.pbl");
    // Reuses the schema of schema files when it has been built already; otherwise MakeSchemaSchema
    // builds it, so the helper works whichever test runs first.
    ProtoWriter::SerializeToFile(PBLSchema::s_schemaSchema ? *PBLSchema::s_schemaSchema : PBLSchema::MakeSchemaSchema(),
                                 schema, PBLSchema::StaticType(), path);
    // Can be null, and a non-null schema may still have been loaded with errors, so callers check
    // both the pointer and the captured output.
    return PBLSchema::LoadSchema(path);
}

} // namespace

TEST(PBLSchema, SchemaOfSchemaFilesNumbersItsThreeClasses)
{
    const PBLSchema& schema = PBLSchema::MakeSchemaSchema();
    // Ids start at 1 and nextClassIndex is the next free one: three classes give 4.
    EXPECT_EQ(schema.nextClassIndex, 4u);
    // The returned reference is to the object that s_schemaSchema owns, the same one that
    // WriteAndLoad uses.
    EXPECT_EQ(PBLSchema::s_schemaSchema.get(), &schema);
    ExpectNumbering(schema, {
                                {1, "ProtoBufLike.PBLSchema", {{1, "classDescriptionsDict"}, {2, "nextClassIndex"}}},
                                {2,
                                 "ProtoBufLike.PBLClassDesc",
                                 {{1, "className"}, {2, "classId"}, {3, "properties"}, {4, "nextPropertyIndex"}}},
                                {3,
                                 "ProtoBufLike.PBLPropertyDesc",
                                 {{1, "protoId"}, {2, "name"}, {3, "referenceType"}, {4, "gameSidePrefix"}}},
                            });
    // None of them has a described ancestor, so every object in a schema file is one section.
    for (uint32_t id = 1; id <= 3; ++id)
        EXPECT_EQ(schema.GetClassDesc(id)->m_parent, nullptr);
}

TEST(PBLSchema, AddClassNumbersAncestorsAndMemberClassesFirst)
{
    // Created before the schema, since the messages checked below are written while MakeTestSchema
    // adds the classes.
    CaptureOutput output;
    auto schema = PBLTest::MakeTestSchema();
    // Six classes take the ids 1 to 6: Everything, Node, Span, Unrelated, WorkedBase and
    // WorkedChild.
    EXPECT_EQ(schema->nextClassIndex, 7u);
    EXPECT_TRUE(schema->dirty());
    ExpectNumbering(*schema, {
                                 {PBLTest::c_spanId, "PBLTest.Span", {{1, "start"}, {2, "count"}}},
                                 {PBLTest::c_workedBaseId, "PBLTest.WorkedBase", {{3, "number"}}},
                                 {PBLTest::c_workedChildId, "PBLTest.WorkedChild", {{1, "text"}}},
                             });
    EXPECT_EQ(schema->GetClassDesc(PBLTest::c_workedChildId)->m_parent,
              schema->GetClassDesc(PBLTest::c_workedBaseId));
    // Span is registered as a record, unlike the other classes here, and its description carries
    // this text.
    EXPECT_EQ(schema->GetClassDesc(PBLTest::c_spanId)->m_refString, "ref ");
    // These messages show that the classes of span and child were added while the members of
    // Everything were being described.
    EXPECT_TRUE(output.HasMsg("    Member adding class PBLTest.Everything.span"));
    EXPECT_TRUE(output.HasMsg("    Member adding class PBLTest.Everything.child"));

    const PBLClassDesc& everything = *schema->GetClassDesc(PBLTest::c_everythingId);
    ASSERT_EQ(everything.properties.size(), 28u);
    // One above the highest property id, in the same way as nextClassIndex: 28 properties give 29.
    EXPECT_EQ(everything.nextPropertyIndex, 29);
    // Index 11 is id 12, "text"; below, 23 and 24 are the ids 24 and 25, "target" and "targets".
    EXPECT_EQ(everything.properties[11]->gameSidePrefix, "game_");
    EXPECT_EQ(everything.properties[23]->referenceType, "PBLTest.Node");
    // For a container the whole declared type is recorded, with the element type in brackets, not
    // the element type alone.
    EXPECT_EQ(everything.properties[24]->referenceType, "System.Collections.Generic.List`1[PBLTest.Node]");
    EXPECT_EQ(everything.properties[0]->referenceType, "");

    // Adding a described class again changes nothing.
    schema->AddClass(PBLTest::Everything::StaticType());
    EXPECT_EQ(schema->nextClassIndex, 7u);
}

// A class can be looked up by id, by type or by name, and the three must agree on one description.
// An unknown key gives null and not an error.
TEST(PBLSchema, ClassDescriptionLookups)
{
    auto schema = PBLTest::MakeTestSchema();
    EXPECT_EQ(schema->GetClassDesc(0u), nullptr);
    // The first id past the valid range: with nextClassIndex at 7, the ids 1 to 6 have a class.
    EXPECT_EQ(schema->GetClassDesc(schema->nextClassIndex), nullptr);
    EXPECT_EQ(schema->GetClassDesc(PBLTest::c_nodeId)->className, "PBLTest.Node");
    EXPECT_EQ(schema->GetClassDesc(PBLTest::Node::StaticType()), schema->GetClassDesc(PBLTest::c_nodeId));
    EXPECT_EQ(schema->GetClassDesc("PBLTest.Node"), schema->GetClassDesc(PBLTest::c_nodeId));
    EXPECT_EQ(schema->GetClassDesc("PBLTest.Missing"), nullptr);
    EXPECT_EQ(PBLSchema::GetPropertyDesc(*schema->GetClassDesc(PBLTest::c_nodeId), 2)->name, "name");
    EXPECT_EQ(PBLSchema::GetPropertyDesc(*schema->GetClassDesc(PBLTest::c_nodeId), 9), nullptr);
}

// The file holds just the properties listed in the schema of schema files, so types, member
// bindings and parent links are not in it. Loading has to find the types and members again by
// name, and this test compares the result with the original.
TEST(PBLSchema, WrittenSchemaReloadsEqualAndBound)
{
    BrimorTest::TempFolder folder;
    auto original = PBLTest::MakeTestSchema();
    // Starts after the original was built, so the captured errors can come from writing and
    // loading alone.
    CaptureOutput output;
    std::unique_ptr<PBLSchema> loaded = WriteAndLoad(*original, folder);
    ASSERT_NE(loaded, nullptr) << output.Dump();
    EXPECT_TRUE(output.Errors().empty()) << output.Dump();

    EXPECT_EQ(loaded->nextClassIndex, original->nextClassIndex);
    ASSERT_EQ(loaded->classDescriptionsDict.size(), original->classDescriptionsDict.size());
    for (const auto& [name, desc] : original->classDescriptionsDict) {
        const PBLClassDesc* copy = loaded->GetClassDesc(name);
        ASSERT_NE(copy, nullptr) << name;
        EXPECT_EQ(copy->classId, desc->classId);
        // The lookup by id is separate from the one by name; both must lead to the same loaded
        // object.
        EXPECT_EQ(loaded->GetClassDesc(desc->classId), copy);
        EXPECT_EQ(copy->nextPropertyIndex, desc->nextPropertyIndex);
        EXPECT_EQ(copy->type(), desc->type()) << name;
        EXPECT_EQ(copy->m_parent, nullptr);  // a schema from a file has no parent links
        ASSERT_EQ(copy->properties.size(), desc->properties.size());
        for (std::size_t i = 0; i < desc->properties.size(); ++i) {
            const PBLPropertyDesc& a = *desc->properties[i];
            const PBLPropertyDesc& b = *copy->properties[i];
            EXPECT_EQ(b.protoId, a.protoId);
            EXPECT_EQ(b.name, a.name);
            EXPECT_EQ(b.referenceType, a.referenceType);
            EXPECT_EQ(b.gameSidePrefix, a.gameSidePrefix);
            ASSERT_NE(b.m_memberInfo, nullptr) << name << "." << b.name;
            // Both schemas bind to the same registry entry, so equal addresses prove that the name
            // was resolved again correctly.
            EXPECT_EQ(b.m_memberInfo->m_mi, a.m_memberInfo->m_mi) << name << "." << b.name;
            EXPECT_EQ(PBLSchema::GetPropertyDesc(*copy, b.protoId), &b);
        }
    }
}

// A schema as a file would give it: descriptions by name and id, no parent links.
TEST(PBLSchema, PostLoadBindsByNameWithTheFallbacks)
{
    PBLSchema schema;
    auto desc = std::make_unique<PBLClassDesc>();
    // No type is registered under this full name. It binds because leading namespace parts may be
    // dropped, which leaves "PBLTest.Bindings".
    desc->className = "Tools.PBLTest.Bindings";  // a tool namespace the code does not use
    desc->classId = 1;
    // One name for each outcome: "count" reaches the field m_count, "weight" has two candidates,
    // and "gone" has none.
    for (auto [id, name] : {std::pair{1, "count"}, std::pair{2, "weight"}, std::pair{3, "gone"}}) {
        auto property = std::make_unique<PBLPropertyDesc>();
        property->protoId = id;
        property->name = name;
        desc->properties.push_back(std::move(property));
    }
    // The name lives in the object that desc points to and std::move is only a cast, so className
    // can still be read in the call that hands over ownership.
    schema.classDescriptionsDict.emplace(desc->className, std::move(desc));
    schema.nextClassIndex = 2;

    CaptureOutput output;
    // Called directly, as no file is involved; until then the descriptions have neither types nor
    // members.
    schema.PostLoad();
    const PBLClassDesc& bound = *schema.GetClassDesc(1u);
    EXPECT_EQ(bound.type(), &PBLTest::Bindings::StaticType());
    EXPECT_EQ(bound.properties[0]->m_memberInfo->m_name, "m_count");
    // A binding to a field sets m_fi, and one to a property with getter and setter sets m_pi.
    EXPECT_NE(bound.properties[0]->m_memberInfo->m_fi, nullptr);
    // The property "m_weight" is tried before the field "weight".
    EXPECT_EQ(bound.properties[1]->m_memberInfo->m_name, "m_weight");
    EXPECT_NE(bound.properties[1]->m_memberInfo->m_pi, nullptr);
    // A stored name without a member leaves the binding null and gives a warning, so code that
    // uses m_memberInfo has to allow for null.
    EXPECT_EQ(bound.properties[2]->m_memberInfo, nullptr);
    EXPECT_TRUE(output.HasWarning("Property Tools.PBLTest.Bindings.gone present in data but not in code"));

    EXPECT_EQ(PBLClassDesc::GetProtobufType("A.B.PBLTest.Node"), &PBLTest::Node::StaticType());
    EXPECT_EQ(PBLClassDesc::GetProtobufType("Nothing.Here"), nullptr);
}

TEST(PBLSchema, DuplicatePropertyIdFailsTheLoadButKeepsWhatWasBound)
{
    BrimorTest::TempFolder folder;
    auto schema = PBLTest::MakeTestSchema();
    // Give the last class by name (Unrelated) a second property with id 1; the classes before it in
    // name order stay bound.
    PBLClassDesc& unrelated = *schema->GetClassDesc(PBLTest::c_unrelatedId);
    auto twin = std::make_unique<PBLPropertyDesc>();
    twin->protoId = 1;
    twin->name = "twin";
    // The writer accepts the duplicate; it is the load that reports it.
    unrelated.properties.push_back(std::move(twin));

    CaptureOutput output;
    std::unique_ptr<PBLSchema> loaded = WriteAndLoad(*schema, folder);
    // Asserts the count because the next lines index the list. The message with the file comes
    // first, then the reason.
    ASSERT_EQ(output.Errors().size(), 2u) << output.Dump();
    EXPECT_EQ(output.Errors()[0], "Error reading schema " + folder.Path("schema.pbl"));
    EXPECT_EQ(output.Errors()[1], "Class PBLTest.Unrelated has two properties with id 1");
    // A failed load can still return a schema, so a non-null result alone does not mean that the
    // file was sound.
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetClassDesc("PBLTest.Node")->type(), &PBLTest::Node::StaticType());
}

TEST(PBLSchema, MissingOrBrokenSchemaFilesAreReported)
{
    BrimorTest::TempFolder folder;
    CaptureOutput output;
    // Filled first so that the null below proves that a failed load clears the old global schema.
    PBLSchema::s_globalSchema = std::make_unique<PBLSchema>();
    PBLSchema::LoadGlobalSchema(folder.Path(PBLSchema::c_globalSchemaFileName));
    EXPECT_EQ(PBLSchema::s_globalSchema, nullptr);
    EXPECT_TRUE(output.HasError(std::string("Unable to reading schema ") + folder.Path("FablewickData.pbl")));

    // Not PBL at all.
    output.Clear();
    ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllText(folder.Path("text.pbl"), "hello"));
    // Here the result is null, unlike for the damaged schema below, which can be read but not
    // indexed.
    EXPECT_EQ(PBLSchema::LoadSchema(folder.Path("text.pbl")), nullptr);
    EXPECT_TRUE(output.HasError("Error, this is not a protobuflike file"));

    // A schema that numbers far more classes than it holds is damage, not a reason to allocate.
    output.Clear();
    PBLSchema damaged;
    // Still fits in 32 bits, so it is written and read back unchanged. A table of that many 8-byte
    // pointers would take 32 GB.
    damaged.nextClassIndex = 4000000000u;
    ProtoWriter::SerializeToFile(PBLSchema::MakeSchemaSchema(), damaged, PBLSchema::StaticType(), folder.Path("big.pbl"));
    std::unique_ptr<PBLSchema> big = PBLSchema::LoadSchema(folder.Path("big.pbl"));
    EXPECT_TRUE(output.HasError("Error reading schema"));
    ASSERT_NE(big, nullptr);
    // The count was refused before the table by id grew.
    EXPECT_TRUE(big->classDescriptions.empty());
}

TEST(PBLSchema, ProtoHelpersClassifyDeclaredTypes)
{
    using QuorvEngine::TypeRefOf;
    EXPECT_TRUE(ProtoHelpers::IsClassOrStruct(TypeRefOf<std::string>()));
    EXPECT_TRUE(ProtoHelpers::IsClassOrStruct(TypeRefOf<PBLTest::Span>()));
    EXPECT_FALSE(ProtoHelpers::IsClassOrStruct(TypeRefOf<std::vector<int32_t>>()));
    EXPECT_FALSE(ProtoHelpers::IsClassOrStruct(TypeRefOf<PBLTest::eMood>()));
    // A string counts as a class but not as a custom one, whereas a unique_ptr is judged by the
    // class it points to.
    EXPECT_FALSE(ProtoHelpers::IsCustomClassOrStruct(TypeRefOf<std::string>()));
    EXPECT_TRUE(ProtoHelpers::IsCustomClassOrStruct(TypeRefOf<std::unique_ptr<PBLTest::Node>>()));
    // Goes through both vector levels to the innermost element. Addresses can be compared because
    // TypeRefOf gives one object per type.
    EXPECT_EQ(&ProtoHelpers::GetElementType(TypeRefOf<std::vector<std::vector<PBLTest::Node*>>>()),
              &TypeRefOf<PBLTest::Node*>());
    // Signed and unsigned integers have different wire types, so a change of signedness in a
    // member changes how it is stored.
    EXPECT_EQ(ProtoHelpers::GetWireType(TypeRefOf<int32_t>()), WireType::kVarintZ);
    EXPECT_EQ(ProtoHelpers::GetWireType(TypeRefOf<uint32_t>()), WireType::kVarint);
    EXPECT_EQ(ProtoHelpers::GetWireType(TypeRefOf<float>()), WireType::k32bit);
    EXPECT_EQ(ProtoHelpers::GetWireType(TypeRefOf<std::string>()), WireType::kVarLen);
    EXPECT_EQ(ProtoHelpers::ShortName("A.B.C"), "C");
    EXPECT_EQ(ProtoHelpers::ShortName("C"), "C");
    EXPECT_EQ(ProtoHelpers::CleanTypeName("A.Outer+Inner"), "A.Outer.Inner");

    const ProtoMemberAttribute low(1);
    const ProtoMemberAttribute high(2);
    // A lower id sorts first, and an attribute sorts before null.
    EXPECT_EQ(low.CompareTo(&high), -1);
    EXPECT_EQ(high.CompareTo(&low), 1);
    EXPECT_EQ(low.CompareTo(&low), 0);
    EXPECT_EQ(low.CompareTo(nullptr), -1);
}
