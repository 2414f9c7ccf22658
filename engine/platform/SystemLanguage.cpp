/*
 * Turns a locale name into a SystemLanguage value and a value back into its English name.
 * Detection takes the first environment variable that holds text and hands it to the locale
 * parser, which strips the suffixes, splits language from region and looks the language up in a
 * fixed table. Chinese takes one more step, since its script has to be read from the rest of the
 * name. No state is kept, so each detection reads the environment again.
 */
#include "engine/platform/SystemLanguage.h"
#include "engine/core/InvariantText.h"

#include <cstdlib>
#include <string>

namespace QuorvEngine {

namespace {

// Codes are written in lower case because the lookup lowers its input first and then compares
// exactly. Several codes may share one language, as "he" and "iw" do.
struct LanguageCode {
    const char* code;
    SystemLanguage language;
};

// ISO 639 codes (two- and three-letter forms where both occur in locale names).
constexpr LanguageCode c_languageCodes[] = {
    {"af", SystemLanguage::Afrikaans},   {"ar", SystemLanguage::Arabic},      {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian},  {"bg", SystemLanguage::Bulgarian},   {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},       {"da", SystemLanguage::Danish},      {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},     {"et", SystemLanguage::Estonian},    {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},     {"fr", SystemLanguage::French},      {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},       {"he", SystemLanguage::Hebrew},      {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},   {"is", SystemLanguage::Icelandic},   {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian},  {"it", SystemLanguage::Italian},     {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},      {"lv", SystemLanguage::Latvian},     {"lt", SystemLanguage::Lithuanian},
    {"no", SystemLanguage::Norwegian},   {"nb", SystemLanguage::Norwegian},   {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},      {"pt", SystemLanguage::Portuguese},  {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},     {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian}, {"sh", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},   {"es", SystemLanguage::Spanish},     {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},        {"tr", SystemLanguage::Turkish},     {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},  {"zh", SystemLanguage::Chinese},
};

std::string Lower(std::string_view text) { return ToLowerInvariant(text); }

// Chinese locales name the script ("zh_Hant", "zh-Hans") or a region whose script is known.
SystemLanguage ChineseFromRest(std::string_view rest) {
    const std::string lower = Lower(rest);
    // A named script is tested before the region, so "Hans_HK" gives ChineseSimplified although HK
    // alone would give ChineseTraditional.
    if (lower.find("hant") != std::string::npos) return SystemLanguage::ChineseTraditional;
    if (lower.find("hans") != std::string::npos) return SystemLanguage::ChineseSimplified;
    const std::string region = lower.substr(0, lower.find_first_of("_-"));
    if (region == "tw" || region == "hk" || region == "mo") return SystemLanguage::ChineseTraditional;
    if (region == "cn" || region == "sg" || region == "my") return SystemLanguage::ChineseSimplified;
    // Reached by plain "zh", whose rest is empty, and by a region not listed above.
    return SystemLanguage::Chinese;
}

}  // namespace

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    // Drop the code set and modifier: "de_DE.UTF-8@euro" -> "de_DE".
    locale = locale.substr(0, locale.find_first_of(".@"));
    const size_t split = locale.find_first_of("_-");
    const std::string language = Lower(locale.substr(0, split));
    // Without a separator the rest must be set empty by hand: npos + 1 wraps to 0, and "zh" would
    // then be its own rest.
    const std::string_view rest = split == std::string_view::npos ? std::string_view() : locale.substr(split + 1);
    if (language.empty()) return SystemLanguage::Unknown;
    for (const LanguageCode& entry : c_languageCodes) {
        // The whole code must match, so "fil" is not taken for Finnish "fi".
        if (language != entry.code) continue;
        if (entry.language == SystemLanguage::Chinese) return ChineseFromRest(rest);
        return entry.language;
    }
    return SystemLanguage::Unknown;
}

SystemLanguage DetectSystemLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable set to empty text counts as unset. The first one with text decides even if it
        // maps to Unknown: LC_ALL=C hides LANG=de_DE.
        if (value != nullptr && value[0] != '\0') return SystemLanguageFromLocale(value);
    }
    return SystemLanguage::Unknown;
}

std::string_view SystemLanguageName(SystemLanguage language) {
    // Indexed by the enumeration's value, so the names must stay in its order: English is 10 in
    // both. A new language needs its name at the same place here.
    static constexpr std::string_view c_names[] = {"Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech", "Danish", "Dutch", "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek", "Hebrew", "Hungarian", "Icelandic", "Indonesian", "Italian", "Japanese", "Korean", "Latvian", "Lithuanian", "Norwegian", "Polish", "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak", "Slovenian", "Spanish", "Swedish", "Thai", "Turkish", "Ukrainian", "Vietnamese", "ChineseSimplified", "ChineseTraditional", "Unknown"};
    const auto index = static_cast<size_t>(language);
    // A value outside the enumeration, including a negative one that the cast makes huge, reads as
    // "Unknown".
    return index < std::size(c_names) ? c_names[index] : std::string_view("Unknown");
}

}  // namespace QuorvEngine
