#pragma once

#include <string>
#include <vector>

namespace QuorvEngine {

class Environment {
public:
    // The program's arguments, the program name first (as main received them).
    static const std::vector<std::string>& GetCommandLineArgs();
    static void SetCommandLineArgs(std::vector<std::string> args);
    static void SetCommandLineArgs(int argc, const char* const* argv);
    static void Reset();
};

}  // namespace QuorvEngine
