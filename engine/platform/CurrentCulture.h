#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace QuorvEngine {

// The user's culture as the runtime would give it: a name such as "es-MX" and its two-letter language
// code ("es"). Read from the process's locale (LC_ALL, then LC_MESSAGES, then LANG) on every call
// unless set; the "C" and "POSIX" locales, or none, are the invariant culture (name "", code "iv").
class CurrentCulture
{
public:
    static std::string name();
    static std::string twoLetterISOLanguageName();
    // The two-letter country (region) code of the culture in upper case ("es-MX" -> "MX"); none for
    // the invariant culture or a culture without a region.
    static std::optional<std::string> countryCode();

    // Fixes the culture by name ("" is the invariant culture), for tests and tools.
    static void SetName(std::string_view name);
    static void Reset();

    // "es_MX.UTF-8@euro" -> "es-MX"; "C", "POSIX" and "" -> "".
    static std::string NameFromLocale(std::string_view locale);

private:
    static std::optional<std::string> s_name;
};

}  // namespace QuorvEngine
