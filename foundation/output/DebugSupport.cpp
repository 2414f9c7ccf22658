/*
 * Reports a failed assertion and stops in the debugger, if one is attached. The condition is
 * tested first, so the process status is read only for an assertion that failed.
 */
#include "foundation/output/DebugSupport.h"

#include "foundation/output/Output.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>

namespace CommonTools {

void DebugSupport::Assert(bool condition, std::string_view msg)
{
    if (!condition && IsDebuggerAttached()) {
        Fail(std::string("Assert: ").append(msg));
    }
}

void DebugSupport::Assert(bool condition)
{
    if (!condition && IsDebuggerAttached()) {
        Fail("Assert failed");
    }
}

void DebugSupport::Assert(const void* object, std::string_view msg)
{
    if (object == nullptr && IsDebuggerAttached()) {
        Fail(std::string("Assert: ").append(msg));
    }
}

void DebugSupport::Assert(const void* object)
{
    if (object == nullptr && IsDebuggerAttached()) {
        Fail("Assert - null object");
    }
}

// A tracing debugger shows up as a non-zero TracerPid of this process.
bool DebugSupport::IsDebuggerAttached()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("TracerPid:", 0) == 0) {
            // The prefix is 10 characters long and strtol skips the tab after it: "TracerPid:", a
            // tab and 4321 give 4321, so a debugger is attached.
            return std::strtol(line.c_str() + 10, nullptr, 10) != 0;
        }
    }
    return false;
}

void DebugSupport::Fail(std::string_view text)
{
    // The message goes out before the signal halts the process.
    Output::ErrorMsg(text);
    std::raise(SIGTRAP);
}

} // namespace CommonTools
