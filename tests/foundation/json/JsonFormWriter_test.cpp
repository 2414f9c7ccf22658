#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "bench/StoryProject.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/json/JsonSerializer.h"
#include "support/BuildPaths.h"

namespace {

using DataEditor::JsonFormat;

std::string ReadExpected(const std::string& name)
{
    std::ifstream file(std::string(BRIMOR_SOURCE_DIR) + "/tests/foundation/json/expected/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The writer's text of a small story project of the benchmarks' shape, in each layout, is what it was
// before the writer was made faster: speed work must not move a byte.
TEST(JsonFormWriterTest, StoryProjectTextUnchanged)
{
    int64_t objects = 0;
    const std::unique_ptr<DataEditor::ProjectObject> project = BrimorBench::MakeStoryProject(objects, 2, 3);
    const struct
    {
        JsonFormat format;
        const char* file;
    } layouts[] = {
        {JsonFormat::kMinimal, "StoryProject.minimal.json"},
        {JsonFormat::kStreamlined, "StoryProject.streamlined.json"},
        {JsonFormat::kPretty, "StoryProject.pretty.json"},
    };
    for (const auto& layout : layouts)
    {
        const std::string expected = ReadExpected(layout.file);
        ASSERT_FALSE(expected.empty()) << layout.file;
        EXPECT_EQ(DataEditor::JsonSerializer::SerializeObject(*project, layout.format), expected) << layout.file;
    }
    DataEditor::EditableDataObjectManager::Clear();
}

}  // namespace
