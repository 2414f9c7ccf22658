/*
 * Builds the folder and file names for a log while both logging calls discard their text. The
 * names derive from the static application-data folder, so that must be set before BuildFilePath
 * can create anything; the folder is joined with backslashes.
 */
#include "foundation/output/LogFile.h"

#include "foundation/output/Output.h"

#include <fmt/format.h>

#include <ctime>
#include <filesystem>
#include <system_error>

namespace CommonTools {

LogFile& LogFile::Singleton()
{
    static LogFile m_instance;
    return m_instance;
}

void LogFile::Log(std::string_view /*msg*/, int32_t /*indentLevel*/, char /*indentChar*/) {}

void LogFile::_Log(std::string_view /*msg*/, int32_t /*indentLevel*/, char /*indentChar*/) {}

void LogFile::SetApplicationDataFolder(std::string folder) { s_applicationDataFolder = std::move(folder); }

const std::string& LogFile::ApplicationDataFolder() { return s_applicationDataFolder; }

std::string LogFile::GetLogOutputPath() { return s_applicationDataFolder + "\\Quillmoss\\Fablewick\\logs\\"; }

std::string LogFile::BuildFilePath()
{
    std::string path = GetLogOutputPath();
    if (s_applicationDataFolder.empty()) {
        return path;
    }
    // The error_code overloads report a failure in error instead of throwing. A folder that cannot
    // be created costs only a warning, and the path is still returned.
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        std::filesystem::create_directories(path, error);
        if (error) {
            Output::WarningMsg("LogFile.BuildFilePath: cannot create {0}: {1}", path, error.message());
        }
    }
    return path;
}

std::string LogFile::BuildFileName(std::string_view extension)
{
    std::string name = BaseFileName.empty() ? std::string("log") : BaseFileName;
    if (LogFileTime) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        // The parts are not zero-padded: a time of 9 hours, 7 minutes and 2 seconds ends the stamp
        // in ".9.7.2", so sorting by name does not sort by time.
        name += fmt::format(".{}.{}.{}.{}.{}.{}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                            local.tm_min, local.tm_sec);
    }
    name.append(extension);
    return name;
}

} // namespace CommonTools
