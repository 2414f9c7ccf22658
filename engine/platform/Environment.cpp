#include "engine/platform/Environment.h"

namespace QuorvEngine {

namespace {
std::vector<std::string> s_args;
}

const std::vector<std::string>& Environment::GetCommandLineArgs() { return s_args; }

void Environment::SetCommandLineArgs(std::vector<std::string> args) { s_args = std::move(args); }

void Environment::SetCommandLineArgs(int argc, const char* const* argv) {
    s_args.clear();
    for (int i = 0; i < argc; ++i) {
        if (argv[i] != nullptr) s_args.emplace_back(argv[i]);
    }
}

void Environment::Reset() { s_args.clear(); }

}  // namespace QuorvEngine
