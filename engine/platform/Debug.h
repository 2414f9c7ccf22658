#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace QuorvEngine {

enum class LogType { Log, Warning, Error };

// The engine's own log. The game switches it off at start-up so that messages cost only their
// formatting; tests install a sink to capture what was written. Safe to call from any thread.
class Debug {
public:
    using Sink = std::function<void(LogType type, std::string_view message)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void Write(LogType type, std::string_view message);

    static void SetLogEnabled(bool enabled);
    static bool IsLogEnabled();

    // Replaces where messages go; an empty sink restores the default (standard error).
    static void SetSink(Sink sink);

    static void Reset();
};

}  // namespace QuorvEngine
