#include "app/content/JsonPblConverter.h"

#include <fstream>

#include <gtest/gtest.h>

#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/json/JsonSerializer.h"
#include "foundation/json/JsonFormTestSupport.h"
#include "foundation/pbl/PBLTestSupport.h"
#include "foundation/pbl/PBLTestTypes.h"
#include "support/CaptureOutput.h"

namespace {

TEST(JsonPblConverter, AJsonFileGoesToPblAndBackUnchanged)
{
    BrimorTest::TempFolder folder;
    BrimorTest::CaptureOutput output;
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
    const std::string json = folder.Path("in.json");
    ASSERT_TRUE(DataEditor::JsonSerializer::SerializeObject(object, json, false));

    std::string error;
    ASSERT_TRUE(BrimorContent::JsonToPbl(json, folder.Path("data.pbl"), folder.Path("schema.pbl"), error)) << error;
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

TEST(JsonPblConverter, InputsThatCannotBeReadLeaveNoOutput)
{
    BrimorTest::TempFolder folder;
    BrimorTest::CaptureOutput output;
    {
        std::ofstream damaged(folder.Path("bad.json"));
        damaged << R"({"$type":"PBLTest.Everything",)";
    }
    std::string error;
    EXPECT_FALSE(BrimorContent::JsonToPbl(folder.Path("bad.json"), folder.Path("x.pbl"), folder.Path("s.pbl"), error));
    EXPECT_NE(error.find("bad.json"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder.Path("x.pbl")));
    EXPECT_FALSE(BrimorContent::PblToJson(folder.Path("none.pbl"), folder.Path("none-schema.pbl"), folder.Path("y.json"),
                                          error));
    EXPECT_FALSE(std::filesystem::exists(folder.Path("y.json")));
}

}  // namespace
