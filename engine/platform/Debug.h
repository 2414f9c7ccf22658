#pragma once

#include <string>

namespace QuorvEngine {

// Minimal engine log used by the core until the platform services land.
struct Debug
{
    static void Log(const std::string& text);
    static void LogWarning(const std::string& text);
    static void LogError(const std::string& text);
};

}  // namespace QuorvEngine
