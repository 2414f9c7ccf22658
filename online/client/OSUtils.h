#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace Kelvane {

class OSUtils
{
public:
    // The longest identifier, key or token a reply may hand over to be kept (a device id, an access key,
    // a session token). The transport's cap holds a whole reply to 4 MB; one text is held to far less, and
    // a longer one is refused as a damaged reply, never stored in the preferences.
    static constexpr size_t c_maxServerTextBytes = 4096;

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
