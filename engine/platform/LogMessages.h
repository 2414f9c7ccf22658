#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace QuorvEngine {

// The kinds of a log message as listeners see them; the numbers are fixed (log files name them).
enum class LogMessageType : int32_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// The engine's log-message notifications: every message written through Debug reaches them, whether
// or not Debug's own output is switched on, so that a collector can keep what a player build hides.
// Listeners are called one message at a time, on the thread that logged; a listener may log again
// (its message is delivered inside the outer one).
class LogMessages {
public:
    using Handler = std::function<void(std::string_view message, std::string_view stackTrace, LogMessageType type)>;

    // The type's name as the engine writes it ("Error", "Assert", "Warning", "Log", "Exception").
    static const char* TypeName(LogMessageType type);

    // Adds a listener under key (one listener per key: a second Subscribe with the same key replaces it).
    static void Subscribe(const void* key, Handler handler);
    // False when key had no listener.
    static bool Unsubscribe(const void* key);
    static bool IsSubscribed(const void* key);

    static void Raise(std::string_view message, std::string_view stackTrace, LogMessageType type);

    static void Reset();
};

// The memory figures the profiler would give; headless, the process's resident memory.
class Profiler {
public:
    // Bytes in use by the process: its resident set as /proc/self/status reports it, 0 when unknown.
    static int64_t GetTotalAllocatedMemoryLong();
    // Replaces the figure (tests, tools); a negative value goes back to reading the process.
    static void SetTotalAllocatedMemoryForTesting(int64_t bytes);
};

}  // namespace QuorvEngine
