// The content tool as a user runs it: its own failure line on standard error comes after the reasons
// the readers gave, and standard output holds only what a command prints.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/FileSystem.h"
#include "foundation/pbl/PBLBytes.h"
#include "foundation/pbl/PBLTestSupport.h"

namespace {

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(ContentTool, AFailedConversionPrintsTheReadersReasonBeforeItsOwnFailure)
{
    BrimorTest::TempFolder folder;
    // A tree node whose text property claims more bytes than the file holds.
    BrimorTest::PBLBytes b;
    b.Open().Section(5).EndSection().Section(4).String(1, "root").EndSection().EndObject().Close();
    std::vector<uint8_t> bytes = b.bytes();
    bytes.resize(bytes.size() - 4);
    ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllBytes(folder.Path("cut.pbl"), bytes));

    const std::string command = std::string("'") + BRIMOR_BINARY_DIR + "/brimor-content' pbl2json '" + folder.Path("cut.pbl") +
                                "' '" + folder.Path("out.json") + "' >'" + folder.Path("stdout.txt") + "' 2>'" +
                                folder.Path("stderr.txt") + "'";
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_EQ(folder.ReadAll("stdout.txt"), "");
    const std::vector<std::string> errors = Lines(folder.ReadAll("stderr.txt"));
    ASSERT_GE(errors.size(), 2u) << folder.ReadAll("stderr.txt");
    const auto reason = std::find_if(errors.begin(), errors.end(),
                                     [](const std::string& line) { return line.find("runs past the end of the PBL data") != std::string::npos; });
    EXPECT_LT(reason - errors.begin(), static_cast<std::ptrdiff_t>(errors.size()) - 1) << folder.ReadAll("stderr.txt");
    EXPECT_EQ(errors.back().rfind("brimor-content: ", 0), 0u) << errors.back();
    EXPECT_FALSE(std::filesystem::exists(folder.Path("out.json")));
}

}  // namespace
