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
    // A random (version 4) GUID in its 36-character hyphenated lower-case form.
    static std::string NewGuid();
    // A real number as the service reads it back, whatever the device's number format: the general
    // format with at most seven significant digits (all a 32-bit float holds), "." as the decimal mark.
    static std::string InvariantFloat(float value);
};

}  // namespace Kelvane
