/*
 * These tests serialize objects to temporary files, dump them as indented text lines and look for
 * the lines expected. A schema file is dumped with no schema path, while a data file needs the
 * path of the schema it was written under. The last part dumps a truncated buffer against a loaded
 * schema and expects an error.
 */
#include "app/content/PblDump.h"

#include "foundation/pbl/PBLTestSupport.h"
#include "foundation/pbl/PBLTestTypes.h"
#include "foundation/pbl/ProtoWriter.h"
#include "support/CaptureOutput.h"

#include "engine/platform/FileSystem.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ProtoBufLike;

namespace {

bool HasLine(const std::vector<std::string>& lines, const std::string& line)
{
    // Matches whole lines, leading spaces included, so a field found at the wrong nesting depth
    // counts as missing.
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::string Joined(const std::vector<std::string>& lines)
{
    // Used as the failure message, to show the whole dump when an expected line is absent.
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n";
    return out;
}

} // namespace

TEST(PblDump, SchemaFileDumpsWithoutASchemaGiven)
{
    BrimorTest::TempFolder folder;
    auto schema = PBLTest::MakeTestSchema();
    const std::string path = folder.Path("schema.pbl");
    ProtoWriter::SerializeToFile(PBLSchema::MakeSchemaSchema(), *schema, PBLSchema::StaticType(), path);

    std::vector<std::string> lines;
    std::string error;
    ASSERT_TRUE(BrimorContent::DumpPblFile(path, "", lines, error)) << error;
    EXPECT_EQ(lines[0], "ProtoBufLike.PBLSchema (class 1)");
    EXPECT_TRUE(HasLine(lines, "  classDescriptionsDict = dictionary of 6")) << Joined(lines);
    // The number after "key" is not the class number: under this same test schema, Node is dumped
    // as class 3 in the next test.
    EXPECT_TRUE(HasLine(lines, "    key 1 = \"PBLTest.Node\"")) << Joined(lines);
    EXPECT_TRUE(HasLine(lines, "    value 1 = ProtoBufLike.PBLClassDesc (class 2)")) << Joined(lines);
    EXPECT_TRUE(HasLine(lines, "  nextClassIndex = 7")) << Joined(lines);
}

TEST(PblDump, DataFileDumpsUnderItsSchemaWithPointersAsIds)
{
    BrimorTest::TempFolder folder;
    auto schema = PBLTest::MakeTestSchema();
    const std::string schemaPath = folder.Path("schema.pbl");
    ProtoWriter::SerializeToFile(PBLSchema::MakeSchemaSchema(), *schema, PBLSchema::StaticType(), schemaPath);

    PBLTest::Node target("target-id");
    PBLTest::Everything object;
    object.i32 = -5;
    object.mood = PBLTest::eMood::kSleepy;
    // A plain pointer to a local declared before the object, so it outlives it; the dump shows
    // just the target's id, whereas the owned child is written out with its fields.
    object.target = &target;
    object.anything = QuorvEngine::Value(QuorvEngine::Vector3(1, 2, 3));
    object.child = std::make_unique<PBLTest::Node>("child-id");
    object.numbers = {4, 5};
    const std::string dataPath = folder.Path("data.pbl");
    ProtoWriter::SerializeToFile(*schema, object, object.GetType(), dataPath);

    std::vector<std::string> lines;
    std::string error;
    ASSERT_TRUE(BrimorContent::DumpPblFile(dataPath, schemaPath, lines, error)) << error;
    const std::string text = Joined(lines);
    EXPECT_EQ(lines[0], "PBLTest.Everything (class 1)");
    EXPECT_TRUE(HasLine(lines, "  i32 = -5")) << text;
    EXPECT_TRUE(HasLine(lines, "  mood = kSleepy")) << text;
    // The test leaves this field unassigned, so the line shows that a default value reaches the
    // dump too.
    EXPECT_TRUE(HasLine(lines, "  text = \"unset\"")) << text;
    EXPECT_TRUE(HasLine(lines, "  target = -> \"target-id\"")) << text;
    EXPECT_TRUE(HasLine(lines, "  anything = Vector3 (1, 2, 3)")) << text;
    EXPECT_TRUE(HasLine(lines, "  child = PBLTest.Node (class 3)")) << text;
    EXPECT_TRUE(HasLine(lines, "    uniqueId = \"child-id\"")) << text;
    EXPECT_TRUE(HasLine(lines, "  numbers = list of 2")) << text;
    // List positions count from 0: of {4, 5}, the entry at [1] is 5.
    EXPECT_TRUE(HasLine(lines, "    [1] = 5")) << text;

    // Cut short: the lines so far and the reason.
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(QuorvEngine::FileSystem::ReadAllBytes(dataPath, bytes));
    // Half the bytes keep the start of the data intact, so reading begins normally and then runs
    // out.
    bytes.resize(bytes.size() / 2);
    lines.clear();
    // DumpPbl takes bytes and a schema already in memory, unlike DumpPblFile with its two paths,
    // so the schema is loaded here and must outlive the call.
    std::unique_ptr<PBLSchema> loaded = PBLSchema::LoadSchema(schemaPath);
    EXPECT_FALSE(BrimorContent::DumpPbl(bytes, *loaded, lines, error));
    EXPECT_NE(error.find("past the end"), std::string::npos) << error;
}
