// The headless game run with a scripted input file, as a player of the sample would run it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/PlatformTestFolder.h"

namespace {

struct RunResult
{
    int exitCode = -1;
    std::string output;
};

class BrimorInputTest : public PlatformTestFolder
{
protected:
    std::string WriteScript(const std::string& name, const std::string& text)
    {
        std::string path = m_folder + "/" + name;
        std::ofstream(path) << text;
        return path;
    }

    RunResult Run(const std::string& script)
    {
        std::string command = std::string(BRIMOR_BINARY_DIR) + "/brimor --frames 12 --log --content " + BRIMOR_BINARY_DIR +
                              "/content --persistent " + m_folder + "/persistent --input " + script + " 2>&1";
        RunResult result;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (pipe == nullptr)
            return result;
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0)
            result.output.append(buffer, n);
        int status = ::pclose(pipe);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result;
    }

    // The lines the scripted input wrote, in order.
    static std::string InputLines(const std::string& output)
    {
        std::string out;
        size_t start = 0;
        while (start < output.size())
        {
            size_t end = output.find('\n', start);
            if (end == std::string::npos)
                end = output.size();
            std::string line = output.substr(start, end - start);
            if (line.find("brimor: input") != std::string::npos)
                out += line + "\n";
            start = end + 1;
        }
        return out;
    }

    void SetUp() override
    {
        PlatformTestFolder::SetUp();
        if (!std::filesystem::exists(std::string(BRIMOR_BINARY_DIR) + "/brimor"))
            GTEST_SKIP() << "the brimor executable is not built";
    }
};

TEST_F(BrimorInputTest, TwoRunsOfOneScriptGiveTheSameLog)
{
    std::string script = WriteScript("taps.input",
                                     "# two taps and a held key\n"
                                     "2 touch 0 began 100 200\n"
                                     "3 touch 0 ended\n"
                                     "0.2s touch 0 began 800 450\n"
                                     "7 touch 0 ended\n"
                                     "4 key press W\n"
                                     "10 key release W\n");
    RunResult first = Run(script);
    RunResult second = Run(script);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(InputLines(first.output),
              "brimor: input frame 2: touch 0 began 100 200\n"
              "brimor: input frame 3: touch 0 ended\n"
              "brimor: input frame 4: key press W\n"
              "brimor: input frame 6: touch 0 began 800 450\n"
              "brimor: input frame 7: touch 0 ended\n"
              "brimor: input frame 10: key release W\n");
    EXPECT_EQ(InputLines(second.output), InputLines(first.output));
}

TEST_F(BrimorInputTest, ALineThatDoesNotParseStopsTheGameBeforeItsFirstFrame)
{
    RunResult run = Run(WriteScript("bad.input", "1 key press Space\n\n2 touch 0 begun 1 2\n"));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("bad.input: line 3: "), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("brimor: start"), std::string::npos) << run.output;
    EXPECT_EQ(Run(m_folder + "/missing.input").exitCode, 2);
}

}  // namespace
