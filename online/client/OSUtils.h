#pragma once

#include <optional>
#include <string>

namespace Kelvane {

class OSUtils
{
public:
    // The cached locale; absent until first asked, then kept for the life of the process.
    static std::optional<std::string> g_Locale;

    // The configuration's locale, lower-cased, or "xx" when there is none.
    static std::string GetLocale();
};

}  // namespace Kelvane
