// How OmbrelLanguage picks the language at start: the saved choice, else the device's language.

#include <fmt/format.h>
#include "engine/core/InvariantText.h"

#include <array>
#include <exception>

#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/CurrentCulture.h"
#include "foundation/text/OmbrelLanguage.h"
#include "save/OmbrelPrefs.h"

using QuorvEngine::Application;
using QuorvEngine::Debug;
using QuorvEngine::SystemLanguage;

namespace {

// One row of the table that maps the platform's language to a LanguageCode. Rows are found by
// position, so a new row has to go at the index equal to its enum value.
struct SystemLanguageEntry
{
    // Repeats what the row's position already says, so that FindSystemLanguage can confirm it
    // landed on the right row.
    SystemLanguage language;
    const char* name;  // the platform's name of the language, as the start-up line shows it
    // N means the table gives no code, and DetermineLanguage then asks the culture instead.
    LanguageCode code;
};

// In the platform's order, so that an entry sits at its language's value.
constexpr std::array<SystemLanguageEntry, 43> c_systemLanguages = {{
    {SystemLanguage::Afrikaans, "Afrikaans", LanguageCode::AF},
    {SystemLanguage::Arabic, "Arabic", LanguageCode::AR},
    {SystemLanguage::Basque, "Basque", LanguageCode::EU},
    {SystemLanguage::Belarusian, "Belarusian", LanguageCode::BE},
    {SystemLanguage::Bulgarian, "Bulgarian", LanguageCode::BG},
    {SystemLanguage::Catalan, "Catalan", LanguageCode::CA},
    {SystemLanguage::Chinese, "Chinese", LanguageCode::ZH},
    {SystemLanguage::Czech, "Czech", LanguageCode::CS},
    {SystemLanguage::Danish, "Danish", LanguageCode::DA},
    {SystemLanguage::Dutch, "Dutch", LanguageCode::NL},
    {SystemLanguage::English, "English", LanguageCode::EN},
    {SystemLanguage::Estonian, "Estonian", LanguageCode::ET},
    {SystemLanguage::Faroese, "Faroese", LanguageCode::FO},
    {SystemLanguage::Finnish, "Finnish", LanguageCode::FI},
    {SystemLanguage::French, "French", LanguageCode::FR},
    {SystemLanguage::German, "German", LanguageCode::DE},
    {SystemLanguage::Greek, "Greek", LanguageCode::EL},
    {SystemLanguage::Hebrew, "Hebrew", LanguageCode::HE},
    {SystemLanguage::Hungarian, "Hungarian", LanguageCode::HU},
    {SystemLanguage::Icelandic, "Icelandic", LanguageCode::IS},
    {SystemLanguage::Indonesian, "Indonesian", LanguageCode::ID},
    {SystemLanguage::Italian, "Italian", LanguageCode::IT},
    {SystemLanguage::Japanese, "Japanese", LanguageCode::JA},
    {SystemLanguage::Korean, "Korean", LanguageCode::KO},
    {SystemLanguage::Latvian, "Latvian", LanguageCode::LV},
    {SystemLanguage::Lithuanian, "Lithuanian", LanguageCode::LT},
    {SystemLanguage::Norwegian, "Norwegian", LanguageCode::NO},
    {SystemLanguage::Polish, "Polish", LanguageCode::PL},
    {SystemLanguage::Portuguese, "Portuguese", LanguageCode::PT},
    {SystemLanguage::Romanian, "Romanian", LanguageCode::RO},
    {SystemLanguage::Russian, "Russian", LanguageCode::RU},
    {SystemLanguage::SerboCroatian, "SerboCroatian", LanguageCode::SH},
    {SystemLanguage::Slovak, "Slovak", LanguageCode::SK},
    {SystemLanguage::Slovenian, "Slovenian", LanguageCode::SL},
    {SystemLanguage::Spanish, "Spanish", LanguageCode::ES},
    {SystemLanguage::Swedish, "Swedish", LanguageCode::SV},
    {SystemLanguage::Thai, "Thai", LanguageCode::TH},
    {SystemLanguage::Turkish, "Turkish", LanguageCode::TR},
    {SystemLanguage::Ukrainian, "Ukrainian", LanguageCode::UK},
    {SystemLanguage::Vietnamese, "Vietnamese", LanguageCode::VI},
    // Detection falls back to the culture for these: the platform did not settle on one language code.
    {SystemLanguage::ChineseSimplified, "ChineseSimplified", LanguageCode::N},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional", LanguageCode::N},
    {SystemLanguage::Unknown, "Unknown", LanguageCode::N},
}};

// Uses the enum value as the index instead of searching. A value past the end, or a row whose
// language differs from the one asked for, gives null, so a misplaced row acts as a missing
// language and never as a wrong one.
const SystemLanguageEntry* FindSystemLanguage(SystemLanguage language)
{
    const size_t index = static_cast<size_t>(language);
    if (index < c_systemLanguages.size() && c_systemLanguages[index].language == language)
        return &c_systemLanguages[index];
    return nullptr;
}

// Strips spaces, tabs and line ends from both ends. For two spaces, "es-MX" and a newline, first
// is 2 and last is 6, so 5 characters are kept.
std::string Trim(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    // Blank or empty text has no first character to keep, and substr would throw if it were given
    // npos.
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// Both uses in DetermineLanguage need upper case: the comparison with "ES-MX" and the member names
// that GetLanguageEnum looks up.
std::string Upper(std::string_view text) { return QuorvEngine::ToUpperInvariant(text); }

}  // namespace

// A language without a row and a row that holds N both come back as N, so the caller handles them
// alike.
LanguageCode OmbrelLanguage::LanguageNameToCode(SystemLanguage language)
{
    const SystemLanguageEntry* entry = FindSystemLanguage(language);
    return entry == nullptr ? LanguageCode::N : entry->code;
}

// The result can be a language without support, so DetermineLanguage still passes it through
// GetSupportedLanguage.
LanguageCode OmbrelLanguage::GetLanguageEnum(std::string_view code)
{
    if (std::optional<LanguageCode> parsed = ParseLanguageCode(code))
        return *parsed;
    Debug::LogError("ERORR: There is no language: [" + std::string(code) + "]");
    return LanguageCode::EN;
}

LanguageCode OmbrelLanguage::GetSupportedLanguage(LanguageCode code)
{
    // Tested before the list, because plain ZH does not say which script is meant and has to
    // become a code that does.
    if (code == LanguageCode::ZH)
        return LanguageCode::ZH_HANS;
    for (LanguageCode valid : GetValidLanguages())
        if (valid == code)
            return code;
    return LanguageCode::EN;
}

// A saved choice that parses wins and ends the search; otherwise the device's language decides.
// The method only reads the preference and does not store what it picked.
LanguageCode OmbrelLanguage::DetermineLanguage()
{
    // Until the preferences are initialized the saved choice is not consulted, so a call made
    // earlier returns the device's language even for a player who has chosen another.
    if (OmbrelPrefs::s_prefsInitialized)
    {
        const std::string saved = OmbrelPrefs::ReadString(c_languagePrefKey, "");
        if (!saved.empty())
        {
            if (std::optional<LanguageCode> code = ParseLanguageCode(saved))
            {
                // Only the supported languages have sheets: a saved code of any other (an older build's
                // choice, a hand-edited file) would leave every text empty.
                const LanguageCode supported = GetSupportedLanguage(*code);
                // Warns only when the code was replaced. A saved ZH, for example, returns ZH_HANS
                // with this warning.
                if (supported != *code)
                    Debug::LogWarning(fmt::format("OmbrelLanguage.DetermineLanguage: saved language {0} is not supported, using {1}",
                                                  LanguageCodeName(*code), LanguageCodeName(supported)));
                return supported;
            }
            // Text that names no language is not fatal: after these two errors control falls
            // through to the device's language, as if nothing had been saved.
            Debug::LogError("Requested value '" + saved + "' was not found.");
            Debug::LogError("Unable to parse saved language in OmbrelLanguage to LanguageCode enum: " + saved);
        }
    }
    // The try covers the device queries only; an exception thrown while reading the saved choice
    // above goes on to the caller.
    try
    {
        const SystemLanguage system = Application::systemLanguage();
        LanguageCode code = LanguageNameToCode(system);
        // The table has a single Spanish row, so the region has to come from the culture's name.
        // That name is read only when the code is ES, and any region other than Mexico keeps plain
        // ES.
        if (code == LanguageCode::ES && Upper(Trim(QuorvEngine::CurrentCulture::name())) == "ES-MX")
            code = LanguageCode::ES_MX;
        // Reached for the rows marked N and for values outside the table. With ChineseSimplified
        // and the culture "zh", GetLanguageEnum receives "ZH" and the support step below turns the
        // result into ZH_HANS.
        if (code == LanguageCode::N)
        {
            Debug::LogWarning("LocalLang is null!");
            const std::string culture = QuorvEngine::CurrentCulture::twoLetterISOLanguageName();
            // "iv" stands for the invariant culture and names no language, so it is not looked up
            // and code stays N for the support step.
            if (culture != "iv")
                code = GetLanguageEnum(Upper(culture));
        }
        // The table holds more languages than the game may support, so every code found on the
        // device path passes through here before it is returned.
        code = GetSupportedLanguage(code);
        // Looked up a second time just for the display name; the entry is null when the platform
        // reports a value outside the table.
        const SystemLanguageEntry* entry = FindSystemLanguage(system);
        Debug::Log(fmt::format("SystemLanguage : {0}    localLang: {1}", entry != nullptr ? entry->name : "Unknown",
                               LanguageCodeName(code)));
        return code;
    }
    catch (const std::exception& e)
    {
        // A failing platform query must not stop the start-up, so English is used.
        Debug::LogWarning(std::string("Exception: ") + e.what());
        return LanguageCode::EN;
    }
}
