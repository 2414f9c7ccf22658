/*
 * Reads a checkpoint from JSON, writes it out and reads the result again, comparing the named
 * float values and flags after the round trip.
 */
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/json/JsonSerializer.h"
#include "story/CheckpointModel.h"
#include "tests/support/CaptureOutput.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using DataEditor::JsonSerializer;
using Registry = DataEditor::EditableDataObjectManager;

// A saved checkpoint keeps the model's named real values through a load and a save, as the other
// parts of its snapshot do.
TEST(CheckpointModelSave, NamedRealValuesSurviveReadAndWrite)
{
    Registry::Clear();
    BrimorTest::CaptureOutput output;
    const std::string saved = R"({"$type":"CheckpointModel","uniqueId":"cp-1","pointIdentifier":"harbour",)"
                              R"("floatValuesDict":{"trust":1.5,"Trust":-2},"flags":["met_mara"],"nodeUID":"node-7"})";
    std::unique_ptr<CheckpointModel> read = JsonSerializer::DeserializeJsonObject<CheckpointModel>(saved);
    ASSERT_NE(read, nullptr) << output.Dump();
    EXPECT_EQ(output.Count(), 0u) << output.Dump();
    EXPECT_EQ(read->pointIdentifier, "harbour");
    EXPECT_EQ(read->m_nodeUID, "node-7");
    ASSERT_EQ(read->floatValuesDict.size(), 2u);  // keys are told apart exactly
    // Both numbers have an exact float form, so plain equality is enough here.
    EXPECT_EQ(read->floatValuesDict.at("trust"), 1.5f);
    EXPECT_EQ(read->floatValuesDict.at("Trust"), -2.0f);

    const std::string written = JsonSerializer::SerializeObject(*read, DataEditor::JsonFormat::kStreamlined);
    // The first model is destroyed and the registry emptied before the second read. Both models
    // carry the id cp-1, and the second must come from the written text alone, without meeting an
    // entry left by the first.
    read.reset();
    Registry::Clear();
    std::unique_ptr<CheckpointModel> again = JsonSerializer::DeserializeJsonObject<CheckpointModel>(written);
    ASSERT_NE(again, nullptr) << output.Dump() << written;
    // The map sorts its keys by character code, which puts "Trust" before "trust"; the order in
    // the JSON text plays no part.
    EXPECT_EQ(again->floatValuesDict, (std::map<std::string, float>{{"Trust", -2.0f}, {"trust", 1.5f}}));
    EXPECT_EQ(again->flags, std::vector<std::string>{"met_mara"});
    again.reset();
    Registry::Clear();
}

}  // namespace
