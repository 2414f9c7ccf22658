#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace CommonTools {

// A log file that this game never writes: its writing operations do nothing and nothing formats
// for it, so callers may pass it text freely. The switches are kept for tools that set them.
class LogFile {
public:
    static inline bool EchoToConsole = false;
    static inline bool EchoToQuorv = false;
    static inline bool EchoToCommonTools = false;
    static inline bool LogMessageTime = false;
    static inline bool LogFileTime = false;
    static inline bool AutoFlush = false;
    static inline int32_t HideBeyondIndentationLevel = 0;
    static inline std::string BaseFileName;  // empty counts as absent

    static LogFile& Singleton();

    static void Log(std::string_view msg, int32_t indentLevel = 0, char indentChar = '\t');
    void _Log(std::string_view msg, int32_t indentLevel, char indentChar);

    // The user's application-data folder as the platform reports it; empty until it is set.
    static void SetApplicationDataFolder(std::string folder);
    static const std::string& ApplicationDataFolder();

    // The application-data folder followed by "\Quillmoss\Fablewick\logs\", backslashes as written.
    static std::string GetLogOutputPath();
    // The output path; creates that folder when it does not exist. Nothing is created while the
    // application-data folder is unknown, so no stray folder appears below the working folder.
    static std::string BuildFilePath();
    // Base name ("log" when none), an optional local-time stamp, then the extension.
    static std::string BuildFileName(std::string_view extension = ".txt");

private:
    LogFile() = default;

    static inline std::string s_applicationDataFolder;
};

} // namespace CommonTools
