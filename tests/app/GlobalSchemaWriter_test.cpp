/*
 * Round trip through real files: the global schema is written and dumped by itself, then an object
 * group is serialised and dumped with that schema file as the key to its classes. The dumps are
 * compared as text, line by line.
 */
#include "app/content/GlobalSchemaWriter.h"

#include "app/content/PblDump.h"
#include "foundation/data/ObjectGroup.h"
#include "storydata/SceneObject.h"
#include "foundation/pbl/PBLGameSchema.h"
#include "foundation/pbl/PBLTestSupport.h"
#include "foundation/pbl/ProtoWriter.h"
#include "support/CaptureOutput.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ProtoBufLike;

namespace {

// Matches the whole line, leading spaces included, so a change in the dump's indentation fails the
// test too.
bool HasLine(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n";
    return out;
}

} // namespace

// What the content tool writes, the dump shows: the global schema file on its own, and story data
// written with the game's schema under that file.
TEST(GlobalSchemaWriter, ToolWrittenFilesDump)
{
    BrimorTest::TempFolder folder;
    std::string error;
    ASSERT_TRUE(BrimorContent::WriteGlobalSchema(folder.Path(""), error)) << error;
    const std::string schemaPath = folder.Path(PBLSchema::c_globalSchemaFileName);

    std::vector<std::string> lines;
    ASSERT_TRUE(BrimorContent::DumpPblFile(schemaPath, "", lines, error)) << error;
    EXPECT_EQ(lines[0], "ProtoBufLike.PBLSchema (class 1)");
    EXPECT_TRUE(HasLine(lines, "      className = \"DataEditor.SceneObject\"")) << Joined(lines);
    // Found anywhere in the dump, so this alone does not tie 17 to SceneObject; the child's line
    // in the second dump does.
    EXPECT_TRUE(HasLine(lines, "      classId = 17")) << Joined(lines);
    EXPECT_TRUE(HasLine(lines, "  nextClassIndex = 391")) << Joined(lines);

    EngineData::ObjectGroup group;
    group.uniqueId = "ab";
    auto child = std::make_unique<DataEditor::SceneObject>();
    child->uniqueId = "child";
    group.m_children.push_back(std::move(child));
    // The data is written with a schema built in memory but dumped with the one on disk, so the
    // two must agree on class numbers.
    const std::unique_ptr<PBLSchema> schema = PBLGameSchema::Build();
    const std::string dataPath = folder.Path("group.pbl");
    ProtoWriter::SerializeToFile(*schema, group, group.GetType(), dataPath);
    // Emptied so that the checks below see only the second dump.
    lines.clear();
    ASSERT_TRUE(BrimorContent::DumpPblFile(dataPath, schemaPath, lines, error)) << error;
    EXPECT_EQ(lines[0], "EngineData.ObjectGroup (class 33)");
    EXPECT_TRUE(HasLine(lines, "    [0] = DataEditor.SceneObject (class 17)")) << Joined(lines);
    EXPECT_TRUE(HasLine(lines, "  uniqueId = \"ab\"")) << Joined(lines);
}
