/*
 * Holds the program's arguments and an optional machine name for the whole process. The arguments
 * stay empty until a setter stores them, while the name is asked of the system on each call unless
 * one was set.
 */
#include "engine/platform/Environment.h"

#include <unistd.h>

namespace QuorvEngine {

namespace {
std::vector<std::string> s_args;
std::optional<std::string> s_machineName;
}

const std::vector<std::string>& Environment::GetCommandLineArgs() { return s_args; }

void Environment::SetCommandLineArgs(std::vector<std::string> args) { s_args = std::move(args); }

void Environment::SetCommandLineArgs(int argc, const char* const* argv) {
    s_args.clear();
    for (int i = 0; i < argc; ++i) {
        if (argv[i] != nullptr) s_args.emplace_back(argv[i]);
    }
}

std::string Environment::MachineName() {
    if (s_machineName) return *s_machineName;
    char name[256] = {};
    // One byte is held back so the zeroed buffer still ends in a terminator if the name fills it.
    if (::gethostname(name, sizeof(name) - 1) != 0) return {};
    return name;
}

void Environment::SetMachineName(std::string_view name) { s_machineName = std::string(name); }

void Environment::Reset() {
    s_args.clear();
    s_machineName.reset();
}

}  // namespace QuorvEngine
