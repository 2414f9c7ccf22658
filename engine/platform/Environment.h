#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QuorvEngine {

class Environment {
public:
    // The program's arguments, the program name first (as main received them).
    static const std::vector<std::string>& GetCommandLineArgs();
    static void SetCommandLineArgs(std::vector<std::string> args);
    static void SetCommandLineArgs(int argc, const char* const* argv);
    // The machine's host name; empty when the system does not say. Can be set (tests, tools).
    static std::string MachineName();
    static void SetMachineName(std::string_view name);
    static void Reset();
};

}  // namespace QuorvEngine
