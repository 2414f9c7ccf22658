/*
 * Answers which culture the process runs under, as a hyphenated name, a language code and a
 * country code. Both codes are cut from whatever name() returns, so a name fixed with SetName
 * changes all three answers until Reset. Nothing read from the environment is stored.
 */
#include "engine/platform/CurrentCulture.h"
#include "engine/core/InvariantText.h"

#include <cstdlib>

namespace QuorvEngine {

std::optional<std::string> CurrentCulture::s_name;

std::string CurrentCulture::NameFromLocale(std::string_view locale)
{
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale.empty() || locale == "C" || locale == "POSIX")
        return {};
    std::string out(locale);
    for (char& c : out)
        if (c == '_')
            c = '-';
    return out;
}

std::string CurrentCulture::name()
{
    if (s_name)
        return *s_name;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(variable);
        // The first variable that is set and not empty decides, even when it maps to the invariant
        // culture: LC_ALL=C with LANG=es_MX gives "", not "es-MX".
        if (value != nullptr && value[0] != '\0')
            return NameFromLocale(value);
    }
    return {};
}

std::string CurrentCulture::twoLetterISOLanguageName()
{
    std::string culture = name();
    std::string language = culture.substr(0, culture.find('-'));
    if (language.empty())
        return "iv";
    return ToLowerInvariant(language);
}

std::optional<std::string> CurrentCulture::countryCode()
{
    const std::string culture = name();
    // "zh-Hans-CN": the region is the last part of two letters; a script part alone ("zh-Hans") is none.
    const size_t dash = culture.rfind('-');
    // For "zh-Hans-CN" the last dash is at 7 and the size is 10, so 10 - 7 - 1 = 2 passes.
    // "es-419" leaves three characters and has no country code.
    if (dash == std::string::npos || culture.size() - dash - 1 != 2)
        return std::nullopt;
    std::string region = culture.substr(dash + 1);
    for (char& c : region)
    {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return std::nullopt;
        c = static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c);
    }
    return region;
}

void CurrentCulture::SetName(std::string_view name) { s_name = std::string(name); }

void CurrentCulture::Reset() { s_name.reset(); }

}  // namespace QuorvEngine
