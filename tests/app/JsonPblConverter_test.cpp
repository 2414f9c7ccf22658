#include "app/content/JsonPblConverter.h"

#include <filesystem>
#include <fstream>
#include <initializer_list>

#include <gtest/gtest.h>

#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/json/JsonSerializer.h"
#include "foundation/json/JsonFormTestSupport.h"
#include "foundation/pbl/PBLTestSupport.h"
#include "foundation/pbl/PBLClassDesc.h"
#include "foundation/pbl/PBLPropertyDesc.h"
#include "foundation/pbl/PBLSchema.h"
#include "foundation/pbl/PBLTestTypes.h"
#include "foundation/pbl/ProtoWriter.h"
#include "support/CaptureOutput.h"

namespace {

// A schema file numbering the given classes (and the classes their members hold), as a tool that knows
// them would write it; an older one may lack a property of the first class.
void WriteSchema(const std::string& file, std::initializer_list<const QuorvEngine::TypeInfo*> types,
                 const std::string& droppedProperty = {})
{
    ProtoBufLike::PBLSchema schema;
    for (const QuorvEngine::TypeInfo* type : types)
        schema.AddClass(*type);
    if (!droppedProperty.empty())
        std::erase_if(schema.GetClassDesc(**types.begin())->properties,
                      [&](const auto& property) { return property != nullptr && property->name == droppedProperty; });
    ProtoBufLike::ProtoWriter::SerializeToFile(ProtoBufLike::PBLSchema::MakeSchemaSchema(), schema,
                                               ProtoBufLike::PBLSchema::StaticType(), file);
}

// An object with a child, written as the JSON form to in.json.
void WriteTree(const BrimorTest::TempFolder& folder)
{
    PBLTest::Everything object;
    object.flag = true;
    object.i32 = -5;
    object.u64 = 1ull << 40;
    object.text = "caf\xc3\xa9";
    object.mood = PBLTest::eMood::kSleepy;
    object.span = PBLTest::Span{1.5f, 3};
    object.child = std::make_unique<PBLTest::Node>("child-id");
    object.child->name = "child";
    object.numbers = {4, 5};
    object.words = {"a", "b"};
    object.weights = {{"w", 0.5f}};
    ASSERT_TRUE(DataEditor::JsonSerializer::SerializeObject(object, folder.Path("in.json"), false));
}

TEST(JsonPblConverter, AJsonFileGoesToPblUnderItsSchemaAndBackUnchanged)
{
    BrimorTest::TempFolder folder;
    BrimorTest::CaptureOutput output;
    WriteTree(folder);
    DataEditor::EditableDataObjectManager::Clear();
    WriteSchema(folder.Path("schema.pbl"), {&PBLTest::Everything::StaticType(), &PBLTest::Node::StaticType()});
    const std::string schemaBytes = folder.ReadAll("schema.pbl");

    // The schema comes in the same place in both directions and is only read.
    std::string error;
    ASSERT_TRUE(BrimorContent::JsonToPbl(folder.Path("in.json"), folder.Path("schema.pbl"), folder.Path("data.pbl"), error)) << error;
    EXPECT_EQ(folder.ReadAll("schema.pbl"), schemaBytes);
    DataEditor::EditableDataObjectManager::Clear();
    ASSERT_TRUE(BrimorContent::PblToJson(folder.Path("data.pbl"), folder.Path("schema.pbl"), folder.Path("out.json"), error))
        << error;
    EXPECT_TRUE(JsonTest::SameJsonText(folder.ReadAll("in.json"), folder.ReadAll("out.json")))
        << folder.ReadAll("in.json") << "\n----\n" << folder.ReadAll("out.json");
    // The PBL side has its own limits (it stores no 8-bit signed numbers and reads no doubles) and says
    // so; the JSON side has nothing to report.
    for (const std::string& message : output.Errors())
        EXPECT_EQ(message.find("Json"), std::string::npos) << message;
    DataEditor::EditableDataObjectManager::Clear();
}

// What would destroy an input, or write a file that does not hold the tree read, writes nothing and
// says why.
TEST(JsonPblConverter, AnOutputOverAnInputOrShortOfTheTreeIsRefused)
{
    BrimorTest::TempFolder folder;
    BrimorTest::CaptureOutput output;
    WriteTree(folder);
    DataEditor::EditableDataObjectManager::Clear();
    WriteSchema(folder.Path("schema.pbl"), {&PBLTest::Everything::StaticType(), &PBLTest::Node::StaticType()});
    // A schema from before the text was stored cannot keep it.
    WriteSchema(folder.Path("short.pbl"), {&PBLTest::Everything::StaticType()}, "text");
    const std::string json = folder.ReadAll("in.json");
    const std::string schema = folder.ReadAll("schema.pbl");
    struct Case
    {
        const char* schema;
        const char* out;
        const char* expected;
    };
    for (const Case& c : {Case{"schema.pbl", "in.json", "is the input"}, Case{"schema.pbl", "schema.pbl", "is the input"},
                          Case{"short.pbl", "data.pbl", "does not hold the tree"}})
    {
        SCOPED_TRACE(std::string(c.schema) + " -> " + c.out);
        std::string error;
        EXPECT_FALSE(BrimorContent::JsonToPbl(folder.Path("in.json"), folder.Path(c.schema), folder.Path(c.out), error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_EQ(folder.ReadAll("in.json"), json);
        EXPECT_EQ(folder.ReadAll("schema.pbl"), schema);
        EXPECT_FALSE(std::filesystem::exists(folder.Path("data.pbl")));
        DataEditor::EditableDataObjectManager::Clear();
    }
    std::string error;
    EXPECT_FALSE(BrimorContent::PblToJson(folder.Path("in.json"), folder.Path("schema.pbl"), folder.Path("in.json"), error));
    EXPECT_EQ(folder.ReadAll("in.json"), json);
}

TEST(JsonPblConverter, InputsThatCannotBeReadLeaveNoOutput)
{
    BrimorTest::TempFolder folder;
    BrimorTest::CaptureOutput output;
    {
        std::ofstream damaged(folder.Path("bad.json"));
        damaged << R"({"$type":"PBLTest.Everything",)";
    }
    std::string error;
    WriteSchema(folder.Path("s.pbl"), {&PBLTest::Everything::StaticType()});
    EXPECT_FALSE(BrimorContent::JsonToPbl(folder.Path("bad.json"), folder.Path("s.pbl"), folder.Path("x.pbl"), error));
    EXPECT_NE(error.find("bad.json"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder.Path("x.pbl")));
    EXPECT_FALSE(BrimorContent::PblToJson(folder.Path("none.pbl"), folder.Path("none-schema.pbl"), folder.Path("y.json"),
                                          error));
    EXPECT_FALSE(std::filesystem::exists(folder.Path("y.json")));
}

}  // namespace
