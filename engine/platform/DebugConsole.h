#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Debug.h"

namespace QuorvEngine {

// The in-game developer console. In a player build its entry points do nothing; in a development
// build it keeps the most recent lines so a debug screen (or a test) can show them.
class DebugConsole {
public:
    struct Line {
        LogType type = LogType::Log;
        std::string text;
    };

    static constexpr size_t c_maxLines = 1000;

    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);

    // True (the default) makes the console inert.
    static void SetPlayerBuild(bool playerBuild);
    static bool IsPlayerBuild();

    static const std::vector<Line>& Lines();
    static void Clear();
    static void Reset();
};

}  // namespace QuorvEngine
