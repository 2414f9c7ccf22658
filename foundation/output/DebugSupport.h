#pragma once

#include <string_view>

namespace CommonTools {

// Assertions for a developer at a debugger. Without an attached debugger they do nothing at all,
// so they never change how the player build behaves.
class DebugSupport {
public:
    DebugSupport() = delete;

    static void Assert(bool condition, std::string_view msg);
    static void Assert(bool condition);
    // Fails when the object is absent.
    static void Assert(const void* object, std::string_view msg);
    static void Assert(const void* object);

    static bool IsDebuggerAttached();

private:
    static void Fail(std::string_view text);
};

} // namespace CommonTools
