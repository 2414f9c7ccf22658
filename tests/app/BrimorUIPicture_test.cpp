// The headless game's picture of its UI, written after the last frame.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "support/PlatformTestFolder.h"

namespace {

class BrimorUIPictureTest : public PlatformTestFolder
{
protected:
    void SetUp() override
    {
        PlatformTestFolder::SetUp();
        if (!std::filesystem::exists(std::string(BRIMOR_BINARY_DIR) + "/brimor"))
            GTEST_SKIP() << "the brimor executable is not built";
    }

    // Runs the sample for a few frames; the exit code, with the output in output.
    int Run(const std::string& picture, std::string& output)
    {
        const std::string command = std::string(BRIMOR_BINARY_DIR) + "/brimor --frames 12 --content " + BRIMOR_BINARY_DIR +
                                    "/content --persistent " + m_folder + "/persistent --ui-picture " + picture + " 2>&1";
        FILE* pipe = ::popen(command.c_str(), "r");
        if (pipe == nullptr)
            return -1;
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0)
            output.append(buffer, n);
        const int status = ::pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(BrimorUIPictureTest, TheSampleBootsWithAUICameraAndWritesTheSamePictureEachRun)
{
    std::string output;
    ASSERT_EQ(Run(m_folder + "/first.png", output), 0) << output;
    EXPECT_NE(output.find("ui picture " + m_folder + "/first.png written"), std::string::npos) << output;
    ASSERT_EQ(Run(m_folder + "/second.png", output), 0) << output;
    std::vector<uint8_t> first, second;
    ASSERT_TRUE(QuorvEngine::FileSystem::ReadAllBytes(m_folder + "/first.png", first));
    ASSERT_TRUE(QuorvEngine::FileSystem::ReadAllBytes(m_folder + "/second.png", second));
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}

}  // namespace
