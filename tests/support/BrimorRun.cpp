/*
 * Joins command lines for the game and runs them through the shell, reading output until the pipe
 * closes and only then collecting the exit status. The pieces go in unquoted, so paths and
 * arguments must need no shell quoting.
 */
#include "tests/support/BrimorRun.h"

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include "support/BuildPaths.h"

namespace BrimorTest {

RunResult RunCommand(const std::string& command)
{
    RunResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return result;
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        result.output.append(buffer, n);
    const int status = ::pclose(pipe);
    // pclose returns a wait status, not an exit code: exit 3 unpacks to 3, while a shell ended by
    // a signal becomes -1.
    result.exitCode = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string BrimorExecutable() { return std::string(BRIMOR_BINARY_DIR) + "/brimor"; }

std::string RoadScript(const std::string& name) { return std::string(BRIMOR_SOURCE_DIR) + "/scripts/input/" + name; }

std::string HarbourRoadCommand(const std::string& seconds, const std::string& persistent, const std::string& input)
{
    return BrimorExecutable() + " --seconds " + seconds + " --log -playLevel E1_S01_A --content " + BRIMOR_BINARY_DIR +
           "/content --persistent " + persistent + " --input " + input;
}

bool BrimorBuilt() { return std::filesystem::exists(BrimorExecutable()); }

}  // namespace BrimorTest
