#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Kelvane {

// Where a log call was written: file and method name, taken at the call site through the default
// arguments (Clang 14 with this standard library has no std::source_location).
struct CallSite
{
    const char* file = nullptr;
    const char* function = nullptr;

    static constexpr CallSite Current(const char* file = __builtin_FILE(), const char* function = __builtin_FUNCTION())
    {
        return CallSite{file, function};
    }
};

// The online client's only way to log: every line goes to the game's configuration (its LogMessage),
// and only while the configuration enables logging in a build that is not final.
class OSLogger
{
public:
    enum class LogType : int32_t
    {
        LOG_TRACE = 0,
        LOG_DEBUG = 1,
        LOG_INFO = 2,
        LOG_WARN = 3,
        LOG_ERROR = 4,
        LOG_FATAL = 5,
    };

    static void Log(std::string_view message, LogType level, CallSite where = CallSite::Current());
    // A refusal that guards the player's credentials (a redirect that would carry them to another
    // host, a session token past any real size): written in a final build too, while the
    // configuration enables logging, since the log must say why a sign-in failed.
    static void Notice(std::string_view message, CallSite where = CallSite::Current());
    // Whether a line would be written now; callers test it before building an expensive text.
    static bool IsEnabled();
    // The calling file's name without folder and extension, a full stop and the calling method's name
    // ("ZereroRuror.Initialize"); "Kelvane" when nothing is known of the caller.
    static std::string ComponentOf(const CallSite& where);
};

}  // namespace Kelvane
